#ifndef VANTREL_SPEEDINDICATOR_H
#define VANTREL_SPEEDINDICATOR_H

#include "AGaugePanel.h"
#include "instrumentScales.h"
#include "ISensorData.h"
#include "LazyTexture.h"

#include <SColor.h>

// The round airspeed gauge: a face with ticks every 5 units, numbers at the label step and the
// profile's white, green and yellow arcs with the red and blue lines, in the user's speed unit, and
// a needle at the airspeed, or at the ground speed (with "GroundSpeed" written across the gauge)
// while there is no airspeed. The face is drawn once into a render target of its own and then only
// copied; a driver without render targets gets it drawn afresh each frame. Without a current value
// it shows its failure flag.
class SpeedIndicator : public AGaugePanel {
 public:
  // The scale in knots; labelStep 0 becomes 20.
  SpeedIndicator(Context* context, const PanelServices* services, const FlightData* flight, const SpeedScale& knots,
                 double fallOff, int labelStep);
  ~SpeedIndicator() override;
  SpeedIndicator(const SpeedIndicator&) = delete;
  SpeedIndicator& operator=(const SpeedIndicator&) = delete;

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override;
  bool processEvent(irr::SEvent event) override { return true; }
  std::string getName() override { return "Ground/AirSpeedIndicator"; }

  // The scale in the speed unit of the panel's construction.
  const SpeedScale& getScale() const { return scale; }
  int getLabelStep() const { return labelStep; }
  // The gauge angle of a speed in that unit.
  double alpha(double speed) const { return speedAngle(speed, scale.scaleMin, scale.scaleMax, fallOff); }

  // The speed the needle shows, in knots, and where it comes from.
  struct Reading {
    double knots;
    // The ground speed stands in for a missing or blank airspeed, and for one that is not current
    // while the ground speed is.
    bool groundSpeed;
  };
  Reading readSpeed() const;

 private:
  // Draws the face into whatever target is current, over the rectangle (in that target's pixels).
  void renderGauge(const irr::core::rect<int>& rect);
  void drawTick(double speed, int radius, const irr::core::vector2d<int>& centre, double inner, int width);
  void drawArc(irr::video::SColor colour, int from, int to, int radius, int width);
  irr::video::ITexture* currentFace();

  LazyTexture backTexture;
  LazyTexture needleTexture;
  irr::video::ITexture* whiteTexture;
  irr::video::ITexture* tickTexture;
  irr::video::ITexture* faceTexture = nullptr;
  bool faceTried = false;
  SpeedScale scale;
  double fallOff;
  int labelStep;
  irr::video::SColor backColor;
};

#endif
