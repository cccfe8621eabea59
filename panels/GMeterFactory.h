#ifndef VANTREL_GMETERFACTORY_H
#define VANTREL_GMETERFACTORY_H

#include "APanelFactoryWithoutOptions.h"

// Makes g-meters.
class GMeterFactory : public APanelFactoryWithoutOptions {
 public:
  GMeterFactory(Context* context, const PanelServices* services, const FlightData* flight)
      : APanelFactoryWithoutOptions(context, services, flight) {}

  std::string getName() override { return "G-Meter"; }
  // No form; the section keeps no sensor slots.
  bool setup(IniFile* ini, std::string section) override;
  // A live g-meter without its value.
  void renderPreview(irr::core::rect<int> rect) override;

 protected:
  IPanel* makePanel() override;
};

#endif
