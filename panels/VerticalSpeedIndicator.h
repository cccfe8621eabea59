#ifndef VANTREL_VERTICALSPEEDINDICATOR_H
#define VANTREL_VERTICALSPEEDINDICATOR_H

#include "instrumentText.h"
#include "AGaugePanel.h"
#include "LazyTexture.h"

// The round vertical speed indicator: the hub's filtered vertical speed on an exponential scale,
// level flight at 9 o'clock, and the number right of the centre in the user's vertical speed unit
// (metres per second, else feet per minute). Its dial follows the unit at construction. Without a
// current value it shows its failure flag.
class VerticalSpeedIndicator : public AGaugePanel {
 public:
  // hideText: for the factory's previews, which leave the number out.
  VerticalSpeedIndicator(Context* context, const PanelServices* services, const FlightData* flight, bool hideText);

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override;
  bool processEvent(irr::SEvent event) override { return true; }
  std::string getName() override { return "VerticalSpeedIndicator"; }

  // The vertical speed in feet per minute and its number as written.
  double readFeetPerMinute() const;
  ShortText numberText(double feetPerMinute) const;
  bool hasMetricDial() const { return metricDial; }

 private:
  bool metricDial;
  LazyTexture faceTexture;
  LazyTexture needleTexture;
  bool hideText;
};

#endif
