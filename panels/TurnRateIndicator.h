#ifndef VANTREL_TURNRATEINDICATOR_H
#define VANTREL_TURNRATEINDICATOR_H

#include "AGaugePanel.h"
#include "LazyTexture.h"

// The round turn coordinator: an aircraft symbol banked by the turn rate, a ball moved sideways by
// the lateral part of the measured acceleration (left out without an acceleration record), and
// optionally the turn rate written above the centre. Without a current turn rate it shows its
// failure flag.
class TurnRateIndicator : public AGaugePanel {
 public:
  TurnRateIndicator(Context* context, const PanelServices* services, const FlightData* flight, bool drawText);

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override;
  bool processEvent(irr::SEvent event) override { return true; }
  std::string getName() override { return "TurnCoordinator"; }

  bool drawsText() const { return drawText; }

 private:
  LazyTexture faceTexture;
  LazyTexture planeTexture;
  LazyTexture ballTexture;
  bool drawText;
};

#endif
