#ifndef VANTREL_PLACEHOLDERPANELFACTORY_H
#define VANTREL_PLACEHOLDERPANELFACTORY_H

#include "IPanelFactory.h"

#include <string>

namespace irr {
class IrrlichtDevice;
}

// Holds the stored position of a panel kind that is not part of this build: its panels are
// placeholder frames with the kind's name, and it has no options.
class PlaceholderPanelFactory : public IPanelFactory {
 public:
  // name: the kind's stored FactoryName.
  PlaceholderPanelFactory(irr::IrrlichtDevice* device, std::string name);

  void loadSetupFromIni(IniFile* ini, std::string section) override {}
  // A kind without options: no dialog; the section gets the empty sensor list and true is returned.
  bool setup(IniFile* ini, std::string section) override;
  IPanel* Create() override;
  std::string getName() override { return name; }
  void renderPreview(irr::core::rect<int> rect) override;

 private:
  irr::IrrlichtDevice* device;
  std::string name;
};

#endif
