#ifndef VANTREL_ICHARTELEMENTSOURCE_H
#define VANTREL_ICHARTELEMENTSOURCE_H

#include "ChartPosition.h"

#include <functional>
#include <list>
#include <map>
#include <vector>

class IArea;
class IChartElement;

// Elements by element index and areas by area index, and the spatial queries over the world-wide
// area tree built on them. Query corners may be given on any longitude scale; results use the
// tree's 0 to 360 scale.
class IChartElementSource {
 public:
  // Metres: along the corridor axis from its start, straight from the start, and off the axis.
  struct CorridorDistances {
    double alongTrack;
    double distance;
    double crossTrack;
  };

  virtual ~IChartElementSource() = default;

  // Null when there is none.
  virtual IChartElement* getChartElement(int index) = 0;
  // Null outside 0 to 431,575.
  virtual IArea* getArea(int index) = 0;

  // Element indexes whose position lies within the radius (nautical miles), once for each leaf
  // that lists them; airports only on request (never private heliports), nearest first on request.
  virtual std::list<int> findChartElementsInVicinity(ChartPosition position, double radius, bool airportsOnly,
                                                     bool sortByDistance);
  // Adds to the result the elements whose position lies in the corridor of the given width
  // (nautical miles) from one position to the other and that the filter accepts by index and
  // summary before they are loaded. A corridor without length or an empty filter adds nothing.
  virtual void findChartElementsInCartesianCorridor(std::map<int, CorridorDistances>& result,
                                                    const ChartPosition& from, const ChartPosition& to,
                                                    double width,
                                                    const std::function<bool(int, unsigned char*)>& filter);
  // Areas covering the rectangle: every area larger than factor times the rectangle (in square
  // degrees) is replaced by its overlapping children.
  virtual std::list<int> getBestFittingAreaList(ChartPosition northWest, ChartPosition southEast, double factor);
  // The leaves that overlap or touch the rectangle, in tree order.
  virtual std::list<int> getOverlappingLeafes(ChartPosition northWest, ChartPosition southEast);
  // The leaves below the given areas, depth first.
  virtual std::list<int> getLeafesFromAreaList(const std::list<int>& areas);
  virtual void getLeafesFromAreaList(std::list<int>& result, const std::vector<int>& areas);
};

#endif
