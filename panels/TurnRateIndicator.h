#ifndef VANTREL_TURNRATEINDICATOR_H
#define VANTREL_TURNRATEINDICATOR_H

#include "IPanel.h"
#include "LazyTexture.h"

class Context;
class FlightData;
namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// The round turn coordinator: an aircraft symbol banked by the turn rate, a ball moved sideways by
// the lateral part of the measured acceleration (left out without an acceleration record), and
// optionally the turn rate written above the centre. Without a current turn rate it shows its
// failure flag.
class TurnRateIndicator : public IPanel {
 public:
  TurnRateIndicator(Context* context, const FlightData* flight, bool drawText);

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override;
  bool processEvent(irr::SEvent event) override { return true; }
  std::string getName() override { return "TurnCoordinator"; }

  bool drawsText() const { return drawText; }

 private:
  Context* context;
  const FlightData* flight;  // null: no values
  LazyTexture alphaTexture;
  LazyTexture faceTexture;
  LazyTexture planeTexture;
  LazyTexture ballTexture;
  bool drawText;
};

#endif
