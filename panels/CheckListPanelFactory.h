#ifndef VANTREL_CHECKLISTPANELFACTORY_H
#define VANTREL_CHECKLISTPANELFACTORY_H

#include "IPanelFactory.h"
#include "LazyTexture.h"

class Context;
struct PanelServices;
namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// Makes checklist panels; the kind has no options and uses no sensors.
class CheckListPanelFactory : public IPanelFactory {
 public:
  CheckListPanelFactory(Context* context, const PanelServices* services);

  void loadSetupFromIni(IniFile* ini, std::string section) override {}
  // No dialog: the section gets no sensors.
  bool setup(IniFile* ini, std::string section) override;
  IPanel* Create() override;
  std::string getName() override { return "CheckListPanel"; }
  // The kind's picture stretched over the rectangle.
  void renderPreview(irr::core::rect<int> rect) override;

 private:
  Context* context;
  const PanelServices* services;
  LazyTexture preview;
};

#endif
