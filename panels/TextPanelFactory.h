#ifndef VANTREL_TEXTPANELFACTORY_H
#define VANTREL_TEXTPANELFACTORY_H

#include "IPanelFactory.h"

class Context;
struct PanelServices;

// Makes text value panels; its options are the label and the key of the value.
class TextPanelFactory : public IPanelFactory {
 public:
  TextPanelFactory(Context* context, const PanelServices* services) : context(context), services(services) {}

  void loadSetupFromIni(IniFile* ini, std::string section) override;
  bool setup(IniFile* ini, std::string section) override;
  IPanel* Create() override;
  std::string getName() override { return "TextPanel"; }
  // The label followed by "VALUE" in quotes.
  void renderPreview(irr::core::rect<int> rect) override;

 private:
  Context* context;
  const PanelServices* services;
  std::string label;
  std::string key;
};

#endif
