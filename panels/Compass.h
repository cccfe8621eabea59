#ifndef VANTREL_COMPASS_H
#define VANTREL_COMPASS_H

#include "AGaugePanel.h"
#include "LazyTexture.h"

#include <SColor.h>

// The heading indicator: a card turned by the displayed heading, a fixed aircraft, an orange marker
// the user places by touching the card and a pink one at the bearing the active procedure asks
// for. Without a current heading it shows its failure flag over the card. The panel manager's
// overlay gives it its own colours.
class Compass : public AGaugePanel {
 public:
  Compass(Context* context, const PanelServices* services, const FlightData* flight);

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override;
  // A release of the left button, or a move with it held, inside the last drawn rectangle places
  // the user's marker (consumed); everything else goes on.
  bool processEvent(irr::SEvent event) override;
  std::string getName() override { return "Compass"; }

  // The bezel's tint (null: no bezel) and the colour of an outline around the square (null: no
  // outline); a null pointer keeps the stored colour for later.
  void setStyle(irr::video::SColor* background, irr::video::SColor* frame);

  // The user's marker marks the bearing -markerOffset on the card.
  double getMarkerOffset() const { return markerOffset; }
  // The heading read by the last render.
  double getHeading() const { return heading; }
  bool hasBackground() const { return background; }
  bool hasFrame() const { return frame; }

 private:
  LazyTexture gaugeBackground;
  LazyTexture card;
  LazyTexture marker;
  LazyTexture aircraft;
  double markerOffset = 0.0;
  irr::core::rect<int> touchRect;
  // Touches count only once there is a drawn card to touch.
  bool rendered = false;
  double heading = 0.0;
  irr::video::SColor frameColor;
  bool frame = false;
  irr::video::SColor backgroundColor;
  bool background = false;
};

#endif
