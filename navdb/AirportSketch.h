#ifndef VANTREL_AIRPORTSKETCH_H
#define VANTREL_AIRPORTSKETCH_H

#include "ChartPosition.h"
#include "RunwaySketch.h"

#include <rect.h>

#include <vector>

class AirportElement;
struct Runway;

// The airport diagram: the drawable runways in metres around the airport's reference point, with
// their extent and the radius of the circle around the reference point that holds them. Short
// runways without stored thresholds are left out, and so are water runways without thresholds
// at airports of more than two runways of which some are on land. Also the ends of every runway, in
// the order of the airport's list, as the map draws them.
class AirportSketch {
 public:
  // Both ends of a runway as the map draws them: the thresholds selected and corrected (see
  // runwayThresholds.h) and the landing direction at each end. They depend only on the record, so
  // they are worked out once here rather than by the map in every frame. `runway` points into the
  // airport's list, like the runway sketches.
  struct RunwayEnds {
    const Runway* runway;
    ChartPosition threshold0{0, 0};
    ChartPosition threshold1{0, 0};
    double direction0 = 0;
    double direction1 = 0;
    // From threshold0 to threshold1 as placed: the line the 3D view lays the runway along.
    double bearing = 0;
    double length = 0;  // metres
  };

  explicit AirportSketch(const AirportElement* airport);

  // Appends the runway and widens the extent, the radius and the east point.
  void addRunwaySketch(const RunwaySketch& sketch);
  // Pixels per metre, so that the diagram centred on the reference point fills at most 70 % of the
  // rectangle; never above 1.
  float calculatePositionFactor(const irr::core::rect<int>& rect) const;

  ChartPosition getOrigin() const;
  float getBBMinX() const { return bbMinX; }
  float getBBMaxX() const { return bbMaxX; }
  float getBBMinZ() const { return bbMinZ; }
  float getBBMaxZ() const { return bbMaxZ; }
  float getBCRadius() const { return bcRadius; }
  ChartPosition getEastPoint() const { return eastPoint; }
  int getRunwaySketchCount() const { return static_cast<int>(runwaySketches.size()); }
  const RunwaySketch* getRunwaySketch(int i) const { return &runwaySketches[static_cast<size_t>(i)]; }
  const std::vector<RunwayEnds>& getRunwayEnds() const { return runwayEnds; }

 private:
  std::vector<RunwaySketch> runwaySketches;
  std::vector<RunwayEnds> runwayEnds;
  float bbMinX = 1e8f;
  float bbMaxX = -1e8f;
  float bbMinZ = 1e8f;
  float bbMaxZ = -1e8f;
  float bcRadius = 0;
  ChartPosition eastPoint;
  const AirportElement* airport;
};

#endif
