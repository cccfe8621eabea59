#ifndef VANTREL_SIDEVIEWPANELFACTORY_H
#define VANTREL_SIDEVIEWPANELFACTORY_H

#include "APanelFactoryWithoutOptions.h"
#include "LazyTexture.h"
#include "SideViewServices.h"

#include <functional>

namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// Makes side views over the flight plan manager's terrain profiles; they have no options.
class SideViewPanelFactory : public APanelFactoryWithoutOptions {
 public:
  // services: what every side view is made with.
  SideViewPanelFactory(Context* context, const SideViewServices& services);

  std::string getName() override { return "SideViewPanel"; }
  // No form, and unlike the instruments without options no sensor list: the section keeps only the
  // keys every panel has.
  bool setup(IniFile* ini, std::string section) override { return true; }
  void renderPreview(irr::core::rect<int> rect) override;

 protected:
  IPanel* makePanel() override;

 private:
  SideViewServices services;
  LazyTexture preview;
};

#endif
