#ifndef VANTREL_GPSFIXHISTORY_H
#define VANTREL_GPSFIXHISTORY_H

#include "ChartPosition.h"

#include <vector3d.h>

class GPS_Data;

// The two newest fixes a GPS subfilter accepted, with the fusion times they were accepted at, and
// the acceleration that a third fix implies with them.
class GPSFixHistory {
 public:
  // The intervals between a new fix at time t and the two stored fixes at t0 (newest) and t1.
  struct Intervals {
    double t, t0, t1;
    double tmt0;   // t - t0
    double t0mt1;  // t0 - t1
    double tmt;    // between the midpoints of the two velocity intervals
    double tmt1;   // t - t1
  };

  // The older stored fix is discarded.
  void store(const GPS_Data& fix, double now);
  void clear() { count = 0; }
  int size() const { return count; }
  // Needs two stored fixes.
  Intervals intervals(double now) const;
  // The second difference of position (x east, z north) and altitude (y) over the two stored fixes
  // and the new one: the change between the velocities over [t1, t0] and [t0, t], divided by tmt.
  irr::core::vector3d<double> acceleration(const GPS_Data& fix, const Intervals& times) const;
  double newestTime() const { return newest.time; }

 private:
  struct StoredFix {
    ChartPosition position;
    double altitude;
    double time;
  };

  StoredFix newest{}, previous{};
  int count = 0;
};

#endif
