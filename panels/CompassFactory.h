#ifndef VANTREL_COMPASSFACTORY_H
#define VANTREL_COMPASSFACTORY_H

#include "APanelFactoryWithoutOptions.h"

// Makes compasses.
class CompassFactory : public APanelFactoryWithoutOptions {
 public:
  CompassFactory(Context* context, const PanelServices* services, const FlightData* flight)
      : APanelFactoryWithoutOptions(context, services, flight) {}

  std::string getName() override { return "Compass"; }
  // A live compass (default colours, marker at north) drawn into the rectangle.
  void renderPreview(irr::core::rect<int> rect) override;

 protected:
  IPanel* makePanel() override;
};

#endif
