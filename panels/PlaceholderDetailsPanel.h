#ifndef VANTREL_PLACEHOLDERDETAILSPANEL_H
#define VANTREL_PLACEHOLDERDETAILSPANEL_H

#include "IDetailsPanel.h"

namespace irr {
class IrrlichtDevice;
}

// Stands in for the details page until the details panel is part of the build: a plain frame named
// "Details" that a tap closes.
class PlaceholderDetailsPanel : public IDetailsPanel {
 public:
  explicit PlaceholderDetailsPanel(irr::IrrlichtDevice* device) : device(device) {}

  void setChartElement(bool backPressed, IChartElement* element, int elementIndex) override {
    this->backPressed = backPressed;
  }
  bool getBackPressedState() override { return backPressed; }
  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override;
  // A released left button closes the page.
  bool processEvent(irr::SEvent event) override;
  std::string getName() override { return "Details"; }

 private:
  irr::IrrlichtDevice* device;
  bool backPressed = true;
};

#endif
