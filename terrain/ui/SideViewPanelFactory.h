#ifndef VANTREL_SIDEVIEWPANELFACTORY_H
#define VANTREL_SIDEVIEWPANELFACTORY_H

#include "APanelFactoryWithoutOptions.h"

#include <functional>

class ChartElementKit;
class IChart;
class ProcedureManager;
namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// Makes side views over the flight plan manager's terrain profiles; they have no options.
class SideViewPanelFactory : public APanelFactoryWithoutOptions {
 public:
  // kit: what the side views draw the airspaces with.
  SideViewPanelFactory(Context* context, const FlightData* flight, ProcedureManager* plan,
                       std::function<IChart*()> chart, const ChartElementKit* kit);

  std::string getName() override { return "SideViewPanel"; }
  void renderPreview(irr::core::rect<int> rect) override;

 protected:
  IPanel* makePanel() override;

 private:
  ProcedureManager* plan;
  std::function<IChart*()> chart;
  const ChartElementKit* kit;
  irr::video::ITexture* preview;
};

#endif
