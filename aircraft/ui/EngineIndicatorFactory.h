#ifndef VANTREL_ENGINEINDICATORFACTORY_H
#define VANTREL_ENGINEINDICATORFACTORY_H

#include "EngineIndicator.h"
#include "EngineIndicatorSettings.h"
#include "IPanelFactory.h"

class Context;

// Makes engine gauges; their options name the current profile's channel by its input name, so a
// layout follows the profile that is current when it is loaded.
class EngineIndicatorFactory : public IPanelFactory {
 public:
  EngineIndicatorFactory(Context* context, const EngineIndicatorServices& services)
      : context(context), services(services) {}

  void loadSetupFromIni(IniFile* ini, std::string section) override;
  bool setup(IniFile* ini, std::string section) override;
  std::wstring settingsForm() override;
  IPanel* Create() override;
  std::string getName() override { return "EngineIndicator"; }
  // A gauge of the options read last, showing the live value.
  void renderPreview(irr::core::rect<int> rect) override;

  const EngineIndicatorSettings& getSettings() const { return settings; }

 private:
  Context* context;
  EngineIndicatorServices services;
  EngineIndicatorSettings settings;
};

#endif
