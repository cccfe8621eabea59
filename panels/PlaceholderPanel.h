#ifndef VANTREL_PLACEHOLDERPANEL_H
#define VANTREL_PLACEHOLDERPANEL_H

#include "IPanel.h"

#include <string>

namespace irr {
class IrrlichtDevice;
}

// Stands in for a panel whose kind is not part of this build: a plain frame with the kind's name,
// so a page shows where the panel lies. It takes no input.
class PlaceholderPanel : public IPanel {
 public:
  PlaceholderPanel(irr::IrrlichtDevice* device, std::string name);

  // The frame and name, in the skin's text colour and default font.
  static void drawFrame(irr::IrrlichtDevice* device, const irr::core::rect<int>& rect, const wchar_t* name);

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override { drawFrame(device, rect, shownName.c_str()); }
  bool processEvent(irr::SEvent event) override { return true; }
  std::string getName() override { return name; }

 private:
  irr::IrrlichtDevice* device;
  std::string name;
  // The name as drawn, made once.
  std::wstring shownName;
};

#endif
