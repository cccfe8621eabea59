#ifndef VANTREL_BARPANELFACTORY_H
#define VANTREL_BARPANELFACTORY_H

#include "IPanelFactory.h"

#include <string>
#include <vector>

class Context;
struct PanelServices;

// Makes bar value panels; its options are the labels (separated by commas) and the key of the
// values.
class BarPanelFactory : public IPanelFactory {
 public:
  BarPanelFactory(Context* context, const PanelServices* services) : context(context), services(services) {}

  void loadSetupFromIni(IniFile* ini, std::string section) override;
  bool setup(IniFile* ini, std::string section) override;
  IPanel* Create() override;
  std::string getName() override { return "BarPanel"; }
  // One full green bar marked "100%" above each label.
  void renderPreview(irr::core::rect<int> rect) override;

  const std::vector<std::wstring>& getLabels() const { return labels; }

 private:
  Context* context;
  const PanelServices* services;
  std::vector<std::wstring> labels;
  std::string key;
};

#endif
