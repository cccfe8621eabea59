#ifndef VANTREL_TURNRATEINDICATORFACTORY_H
#define VANTREL_TURNRATEINDICATORFACTORY_H

#include "IPanelFactory.h"

class Context;
struct PanelServices;
class FlightData;

// Makes turn coordinators; its one option, "DrawText?", writes the turn rate on the instrument.
class TurnRateIndicatorFactory : public IPanelFactory {
 public:
  TurnRateIndicatorFactory(Context* context, const PanelServices* services, const FlightData* flight)
      : context(context), services(services), flight(flight) {}

  // A missing key reads 0: no text.
  void loadSetupFromIni(IniFile* ini, std::string section) override;
  // The options form; on confirmation the section gets two free sensor slots.
  bool setup(IniFile* ini, std::string section) override;
  IPanel* Create() override;
  std::string getName() override { return "TurnCoordinator"; }
  // A live instrument without the text.
  void renderPreview(irr::core::rect<int> rect) override;

  bool getDrawText() const { return drawText; }

 private:
  Context* context;
  const PanelServices* services;
  const FlightData* flight;  // what the panels read; null: no values
  bool drawText = true;
};

#endif
