#ifndef VANTREL_ALTIMETERFACTORY_H
#define VANTREL_ALTIMETERFACTORY_H

#include "APanelFactoryWithoutOptions.h"

// Makes altimeters.
class AltimeterFactory : public APanelFactoryWithoutOptions {
 public:
  AltimeterFactory(Context* context, const PanelServices* services, const FlightData* flight)
      : APanelFactoryWithoutOptions(context, services, flight) {}

  std::string getName() override { return "Altimeter"; }
  // A live altimeter without the altimeter setting, drawn into the rectangle.
  void renderPreview(irr::core::rect<int> rect) override;

 protected:
  IPanel* makePanel() override;
};

#endif
