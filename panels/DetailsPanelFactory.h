#ifndef VANTREL_DETAILSPANELFACTORY_H
#define VANTREL_DETAILSPANELFACTORY_H

#include "IPanelFactory.h"
#include "LazyTexture.h"

#include <functional>

class Context;
struct PanelServices;
class IChart;
namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// Makes details panels for the pages, without the buttons of the full-screen details page; the kind
// has no options and its set-up changes nothing.
class DetailsPanelFactory : public IPanelFactory {
 public:
  DetailsPanelFactory(Context* context, const PanelServices* services, std::function<IChart*()> chart);

  void loadSetupFromIni(IniFile* ini, std::string section) override {}
  bool setup(IniFile* ini, std::string section) override { return true; }
  IPanel* Create() override;
  std::string getName() override { return "Details"; }
  // The kind's picture stretched over the rectangle.
  void renderPreview(irr::core::rect<int> rect) override;

 private:
  Context* context;
  const PanelServices* services;
  std::function<IChart*()> chart;
  LazyTexture preview;
};

#endif
