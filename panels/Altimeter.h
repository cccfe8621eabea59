#ifndef VANTREL_ALTIMETER_H
#define VANTREL_ALTIMETER_H

#include "AGaugePanel.h"
#include "LazyTexture.h"

// The three-pointer altimeter: the indicated altitude in the user's altitude unit, with the
// altimeter setting written on the dial. Without a current altitude it shows its failure flag over
// the dial. A tap on the drawn square opens the main menu's altimeter-setting dialog.
class Altimeter : public AGaugePanel {
 public:
  // preview: for the factory's previews, which leave the altimeter setting out.
  Altimeter(Context* context, const PanelServices* services, const FlightData* flight, bool preview);

  void OnPageChange() override { clickable = irr::core::rect<int>(0, 0, 0, 0); }
  void render(irr::core::rect<int> rect) override;
  // Always lets the event go on.
  bool processEvent(irr::SEvent event) override;
  std::string getName() override { return "Altimeter"; }

  // The square drawn last; all zero before the first drawing and after a page change.
  const irr::core::rect<int>& getClickable() const { return clickable; }
  // The indicated altitude in the user's altitude unit.
  double readAltitude() const;
  // Where the last drawing wrote the altimeter setting (or the altitude's source), in screen
  // pixels; empty when it wrote none.
  const irr::core::rect<int>& getSettingArea() const { return settingArea; }

 private:
  LazyTexture dial;
  LazyTexture needle10000;
  LazyTexture needle1000;
  LazyTexture needle100;
  irr::core::rect<int> clickable{0, 0, 0, 0};
  irr::core::rect<int> settingArea{0, 0, 0, 0};
  bool preview;
};

#endif
