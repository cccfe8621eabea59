#ifndef VANTREL_ATTITUDEINDICATOR_H
#define VANTREL_ATTITUDEINDICATOR_H

#include "AGaugePanel.h"
#include "LazyTexture.h"

#include <SColor.h>

// The artificial horizon: layers turned with the bank angle and a pitch scale that slides with the
// pitch, in the largest square of its rectangle, from the default attitude sensor. Without a current
// attitude it shows its failure flag over the horizon. It has no options and ignores input; the
// panel manager's overlay gives it its own colours.
class AttitudeIndicator : public AGaugePanel {
 public:
  AttitudeIndicator(Context* context, const PanelServices* services, const FlightData* flight);

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override;
  bool processEvent(irr::SEvent event) override { return true; }
  std::string getName() override { return "Attitude Indicator"; }

  // The bezel's tint, and the colour of an outline around the square (null: no outline; the
  // stored colour stays for a later outline).
  void setStyle(irr::video::SColor background, irr::video::SColor* frame);

  // Pitch and roll in degrees from the default attitude sensor (0 and 0 without one); true when
  // the attitude is current (and then a redraw is asked for the moment it stops being).
  bool readAttitude(double& pitch, double& roll) const;
  bool hasFrame() const { return frame; }
  irr::video::SColor getFrameColor() const { return frameColor; }
  irr::video::SColor getBackgroundColor() const { return backgroundColor; }

 private:
  LazyTexture gaugeBackground;
  LazyTexture horizonLayer;
  LazyTexture horizonBackground;
  LazyTexture pitchScale;
  LazyTexture topLayer;
  irr::video::SColor frameColor;
  bool frame = false;
  irr::video::SColor backgroundColor;
};

#endif
