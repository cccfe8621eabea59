/*
 * Pairs separately arriving coordinates into positions, held in two slots that take turns. A
 * changed value fills the current slot or, if that is complete, clears the older slot and starts
 * there.
 */
#include "XPlanePositionStack.h"

#include "mathUtils.h"

XPlanePositionStack::XPlanePositionStack() : positions{{EMPTY, EMPTY}, {EMPTY, EMPTY}} {}

void XPlanePositionStack::hlp_push() {
  index = 1 - index;
  positions[index] = {EMPTY, EMPTY};
}

void XPlanePositionStack::setCoordinate(double ChartPosition::*coordinate, double value) {
  // Only the current slot is compared. After a push it holds EMPTY, so on a flight due north the
  // unchanged longitude still completes the new position.
  if (value == positions[index].*coordinate) return;
  if (isComplete(positions[index])) hlp_push();
  positions[index].*coordinate = value;
}

void XPlanePositionStack::OnNewLongitude(double longitude) { setCoordinate(&ChartPosition::longitude, longitude); }

void XPlanePositionStack::OnNewLatitude(double latitude) { setCoordinate(&ChartPosition::latitude, latitude); }

bool XPlanePositionStack::calculateHeading(double& bearing) const {
  const ChartPosition& current = positions[index];
  const ChartPosition& previous = positions[1 - index];
  if (!isComplete(current) || !isComplete(previous)) return false;
  bearing = calcBearing2(previous, current);
  return true;
}
