#ifndef VANTREL_XPLANEPOSITIONSTACK_H
#define VANTREL_XPLANEPOSITIONSTACK_H

#include "ChartPosition.h"

// The last two positions of a moving object whose longitude and latitude arrive separately, for
// the bearing between them. A new value starts a new position once the current one is complete.
class XPlanePositionStack {
 public:
  // Marks a coordinate that has not arrived yet.
  static constexpr double EMPTY = 999;

  XPlanePositionStack();

  // A value equal to the current one changes nothing.
  void OnNewLongitude(double longitude);
  void OnNewLatitude(double latitude);
  // The bearing from the previous to the current position, when both are complete.
  bool calculateHeading(double& bearing) const;

 private:
  static bool isComplete(const ChartPosition& p) { return p.longitude != EMPTY && p.latitude != EMPTY; }
  void hlp_push();
  void setCoordinate(double ChartPosition::*coordinate, double value);

  ChartPosition positions[2];
  int index = 0;
};

#endif
