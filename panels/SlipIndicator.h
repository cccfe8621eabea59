#ifndef VANTREL_SLIPINDICATOR_H
#define VANTREL_SLIPINDICATOR_H

#include "AGaugePanel.h"
#include "LazyTexture.h"

#include <SColor.h>

// The flat slip indicator: over a tube, a slip ball moved sideways by the lateral part of the
// measured acceleration and a turn-rate marker moved by the turn rate, optionally with the rate
// written in a black box at the marker. It keeps the aspect 747:142 inside its rectangle and fills
// that area with its background colour. Without a current turn rate it shows its failure flag.
class SlipIndicator : public AGaugePanel {
 public:
  SlipIndicator(Context* context, const PanelServices* services, const FlightData* flight, bool drawText,
                irr::video::SColor textColor, irr::video::SColor backgroundColor);

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override;
  bool processEvent(irr::SEvent event) override { return true; }
  std::string getName() override { return "Slip/Skid Indicator"; }

 private:
  LazyTexture tubeTexture;
  LazyTexture bottomTexture;
  LazyTexture topTexture;
  bool drawText;
  irr::video::SColor textColor;
  irr::video::SColor backgroundColor;
};

#endif
