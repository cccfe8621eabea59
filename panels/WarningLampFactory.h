#ifndef VANTREL_WARNINGLAMPFACTORY_H
#define VANTREL_WARNINGLAMPFACTORY_H

#include "IPanelFactory.h"
#include "LazyTexture.h"
#include "WarningLamp.h"

class Context;
struct PanelServices;
class FlightData;

// Makes warning lamps; its options are the kind ("Type"), a background fill in Modern Dark
// ("fillBackground") and the circle instead of the aircraft for a sensor lamp there ("useCircle").
class WarningLampFactory : public IPanelFactory {
 public:
  WarningLampFactory(Context* context, const PanelServices* services, const FlightData* flight);

  // A "Type" that names no kind keeps the kind and its images.
  void loadSetupFromIni(IniFile* ini, std::string section) override;
  bool setup(IniFile* ini, std::string section) override;
  std::wstring settingsForm() override;
  IPanel* Create() override;
  std::string getName() override { return "WarningLamp"; }
  // The kind's lamp in green, without reading a sensor or procedure.
  void renderPreview(irr::core::rect<int> rect) override;

  WarningLamp::WarningType getType() const { return type; }

 private:
  Context* context;
  const PanelServices* services;
  const FlightData* flight;  // what the panels read; null: no values
  // The preview's pictures, loaded when the panel chooser first draws it.
  LazyTexture frameTexture;
  LazyTexture lampTexture;
  WarningLamp::WarningType type = WarningLamp::DEFAULTSENSORS;
  bool fillBackground = false;
  bool useCircle = false;
};

#endif
