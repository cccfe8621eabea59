/*
 * Declares a factory without options of its own: it supplies the name, the preview and the new
 * panel, and leaves the rest to its base class.
 */
#ifndef VANTREL_VERTICALSPEEDINDICATORFACTORY_H
#define VANTREL_VERTICALSPEEDINDICATORFACTORY_H

#include "APanelFactoryWithoutOptions.h"

// Makes vertical speed indicators.
class VerticalSpeedIndicatorFactory : public APanelFactoryWithoutOptions {
 public:
  VerticalSpeedIndicatorFactory(Context* context, const PanelServices* services, const FlightData* flight)
      : APanelFactoryWithoutOptions(context, services, flight) {}

  std::string getName() override { return "VerticalSpeedIndicator"; }
  // A live indicator without its number.
  void renderPreview(irr::core::rect<int> rect) override;

 protected:
  // The numbered variant of the indicator, handed over as a raw pointer from new.
  IPanel* makePanel() override;
};

#endif
