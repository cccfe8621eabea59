#ifndef VANTREL_APANELFACTORYWITHOUTOPTIONS_H
#define VANTREL_APANELFACTORYWITHOUTOPTIONS_H

#include "IPanelFactory.h"

class Context;
struct PanelServices;
class FlightData;
struct PanelServices;

// A factory of a panel kind without options: nothing to load, a set-up without a dialog that
// leaves the section an empty sensor list, and panels that know their factory.
class APanelFactoryWithoutOptions : public IPanelFactory {
 public:
  APanelFactoryWithoutOptions(Context* context, const PanelServices* services, const FlightData* flight)
      : context(context), services(services), flight(flight) {}

  void loadSetupFromIni(IniFile* ini, std::string section) override {}
  bool setup(IniFile* ini, std::string section) override;
  IPanel* Create() override;

 protected:
  // A new panel of the kind.
  virtual IPanel* makePanel() = 0;

  Context* context;
  const PanelServices* services;  // what the panels use of the subsystems around them
  const FlightData* flight;  // what the panels read; null: no values
};

#endif
