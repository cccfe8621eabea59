#ifndef VANTREL_GPSEXTRAPOLATION_H
#define VANTREL_GPSEXTRAPOLATION_H

#include "ChartPosition.h"
#include "EfficientLowPassFilter.h"
#include "FIFOBuffer.h"

#include <vector3d.h>

class Altitude_Data;
class GPS_Data;
class GroundSpeed_Data;
class Position_Data;

// Predicts position, altitude and ground speed between GNSS fixes from the last measured velocity
// and an acceleration that decays by a factor 0.85 per second. A prediction is offered only after
// three consecutive good fixes; it keeps going from the last fix, however old, until the next one.
class GPSExtrapolation {
 public:
  GPSExtrapolation();

  // newFix: `gps` holds a new fix, which is taken in (the result is false and nothing is written).
  // Otherwise, after three good fixes, the state at the current time is written into `gps` (time
  // stamp, position, altitude) and into each of the other records that is given, and the result is
  // true; before that nothing is written and the result is false.
  bool update(bool newFix, GPS_Data* gps, Position_Data* position, GroundSpeed_Data* groundSpeed,
              Altitude_Data* altitude);

 private:
  static bool isGoodFix(const GPS_Data& fix);
  void takeFix(const GPS_Data& fix);
  void extrapolate(GPS_Data& gps, Position_Data* position, GroundSpeed_Data* groundSpeed,
                   Altitude_Data* altitude) const;

  double lastFixTime;
  int goodFixCount = 0;
  // Fixes taken so far, up to 2: rates need two fixes, not one fix and the empty history.
  int fixCount = 0;
  FIFOBuffer<ChartPosition> positions;
  FIFOBuffer<double> altitudes;
  FIFOBuffer<double> tracks;
  FIFOBuffer<double> speeds;
  FIFOBuffer<double> fixTimes;
  // East, vertical and north speed in m/s.
  FIFOBuffer<irr::core::vector3d<double>> velocities;
  FIFOBuffer<double> velocityTimes;
  irr::core::vector3d<double> acceleration{0, 0, 0};
  EfficientLowPassFilter<irr::core::vector3d<double>, double> velocityFilter;
};

#endif
