#ifndef VANTREL_ENGINEINDICATORFACTORY_H
#define VANTREL_ENGINEINDICATORFACTORY_H

#include "EngineIndicatorSettings.h"
#include "IPanelFactory.h"

class AircraftManager;
class Context;

// Makes engine gauges; their options name the current profile's channel by its input name, so a
// layout follows the profile that is current when it is loaded.
class EngineIndicatorFactory : public IPanelFactory {
 public:
  EngineIndicatorFactory(Context* context, AircraftManager* profiles) : context(context), profiles(profiles) {}

  void loadSetupFromIni(IniFile* ini, std::string section) override;
  bool setup(IniFile* ini, std::string section) override;
  IPanel* Create() override;
  std::string getName() override { return "EngineIndicator"; }
  // A gauge of the options read last, showing the live value.
  void renderPreview(irr::core::rect<int> rect) override;

  const EngineIndicatorSettings& getSettings() const { return settings; }

 private:
  Context* context;
  AircraftManager* profiles;
  EngineIndicatorSettings settings;
};

#endif
