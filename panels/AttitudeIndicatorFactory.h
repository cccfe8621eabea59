/*
 * Ties the attitude indicator to the option-free factory base, whose Create() calls makePanel()
 * and sets the new panel's factory.
 */
#ifndef VANTREL_ATTITUDEINDICATORFACTORY_H
#define VANTREL_ATTITUDEINDICATORFACTORY_H

#include "APanelFactoryWithoutOptions.h"

// Makes attitude indicators.
class AttitudeIndicatorFactory : public APanelFactoryWithoutOptions {
 public:
  AttitudeIndicatorFactory(Context* context, const PanelServices* services, const FlightData* flight)
      : APanelFactoryWithoutOptions(context, services, flight) {}

  // Written without a space, unlike the panel's own "Attitude Indicator", so the two names do not
  // compare equal.
  std::string getName() override { return "AttitudeIndicator"; }
  // A live indicator drawn into the rectangle.
  void renderPreview(irr::core::rect<int> rect) override;

 protected:
  IPanel* makePanel() override;
};

#endif
