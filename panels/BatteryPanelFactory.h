#ifndef VANTREL_BATTERYPANELFACTORY_H
#define VANTREL_BATTERYPANELFACTORY_H

#include "IPanelFactory.h"

class Context;
struct PanelServices;

// Makes battery panels; its one option, fillBackground, puts the skin's background under the
// symbol in the Modern Dark skin.
class BatteryPanelFactory : public IPanelFactory {
 public:
  BatteryPanelFactory(Context* context, const PanelServices* services) : context(context), services(services) {}

  void loadSetupFromIni(IniFile* ini, std::string section) override;
  // The options form, run modally; on confirmation the section's sensor list is emptied.
  bool setup(IniFile* ini, std::string section) override;
  std::wstring settingsForm() override;
  IPanel* Create() override;
  std::string getName() override { return "BatteryPanel"; }
  // A live panel with the loaded option.
  void renderPreview(irr::core::rect<int> rect) override;

  bool getFillBackground() const { return fillBackground; }

 private:
  Context* context;
  const PanelServices* services;
  bool fillBackground = false;
};

#endif
