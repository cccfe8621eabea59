#ifndef VANTREL_SIDEVIEWSCALE_H
#define VANTREL_SIDEVIEWSCALE_H

// The vertical scale of the side view: the altitude at the panel's upper edge over the lowest
// ground of the shown profile, which is always at the lower edge. Metres above mean sea level.
// The whole profile always fills the panel's width, so only the altitudes scale.
class SideViewScale {
 public:
  // The scale is taken anew at the next step, from the profile and the own altitude alone (keep:
  // the present top is kept as a lower bound, as after a page change).
  void requestReset(bool keepTop);
  // One frame's step for a profile with the ground between minGround and maxGround; hasAltitude:
  // the own altitude is known. A reset takes the larger of the terrain's top and a margin over the
  // own altitude; otherwise a top out of range is brought back by a factor of 1.5 per frame.
  void step(double minGround, double maxGround, bool hasAltitude, double ownAltitude);

  void zoomIn() { top /= 1.5; }
  void zoomOut() { top *= 1.5; }
  // A pinch: the distance of the two fingers when the second went down, and now. A start at one
  // point gives no scale and is ignored.
  void pinchStart(double distance);
  void pinchTo(double distance);

  double getTop() const { return top; }
  void setTop(double altitude) { top = altitude; }
  // The top over the lowest ground, after the last step; not positive when the profile cannot be
  // drawn (flat ground below or at the top).
  double getRange() const { return range; }
  bool isResetPending() const { return reset; }

 private:
  double top = 0.0;
  double range = 0.0;
  bool reset = true;
  double pinchDistance = 0.0;
  double pinchTop = 0.0;
};

#endif
