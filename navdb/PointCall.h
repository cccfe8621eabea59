#ifndef VANTREL_POINTCALL_H
#define VANTREL_POINTCALL_H

#include "ChartPosition.h"

#include <vector2d.h>

#include <cstdint>
#include <functional>
#include <list>
#include <set>
#include <string>
#include <utility>
#include <vector>

class IChartElementSource;
class IProcedure;
class ITerrainNode;
class ITerrainPointCallback;

// What the airspace fill reads: the navigation database and the user's list of airspace classes
// the profile leaves out.
struct AirspaceFillServices {
  IChartElementSource* chart = nullptr;
  std::function<bool(const std::string& className)> isIrrelevantAirspace;
};

// A height profile: the terrain heights at a list of positions (filled by the terrain thread), and
// the airspaces the positions lie in (found afterwards on the main thread, a slice at a time). The
// requester's own values per position and per profile are carried unchanged.
class PointCall {
 public:
  // A stretch of consecutive positions inside one airspace: from first up to, not including, end.
  struct Crossing {
    int element;
    uint32_t first;
    uint32_t end;
  };
  struct AltitudeHandle {
    int positionIndex;
    // Null once the procedure left the plan: the handle is no longer shown.
    IProcedure* procedure;
    double locationAltitude;
  };

  // The order of destination lists: (distance, element index) pairs by distance.
  static bool isFirstDestinationLess(const std::pair<double, int>& a, const std::pair<double, int>& b) {
    return a.first < b.first;
  }

  // sampleArea: the heights are sampled with 1 / sampleArea samples per square kilometre.
  PointCall(ITerrainPointCallback* callback, unsigned int count, double sampleArea, double profileLength);

  // Terrain thread: the heights (0 without terrain data) and their extremes.
  void serve(ITerrainNode* root);

  // The airspace fill, main thread only. prepare starts it (collecting the leaf areas of the
  // positions); continue examines airspaces until done (true) or until the budget in seconds is
  // used up (false), resuming exactly where it stopped; finish frees the working data and keeps
  // the crossings.
  void prepareAirspaceFill(const AirspaceFillServices& services);
  bool continueAirspaceFill(const AirspaceFillServices& services, double budgetSeconds);
  void finishAirspaceFill();
  // The whole fill at once, unless it was prepared before.
  void fillAirspaceList(const AirspaceFillServices& services);
  // Takes over the finished crossings of an earlier request of the same profile.
  void spliceFilledAirspaces(PointCall* other);
  // The leaf areas of the database's area tree that hold at least one position.
  std::set<int> findAreas(IChartElementSource* chart) const;

  bool isFilled() const { return filled; }
  bool isFilling() const { return filled && !fillFinished; }
  bool isFillingFinished() const { return filled && fillFinished; }
  bool isFilledFinished() const { return fillFinished; }

  ITerrainPointCallback* callback;
  const unsigned int count;
  std::vector<ChartPosition> positions;
  std::vector<uint8_t> markers;
  std::vector<float> routeAltitudes;
  std::vector<float> heights;
  const double sampleArea;
  float maxHeight = -10000;
  float minHeight = 10000;
  const double profileLength;
  std::list<AltitudeHandle> altitudeHandles;
  std::list<Crossing> crossings;
  std::list<std::pair<double, int>> destinations;

 private:
  enum class Step { NEXT, CHECKED, OUT_OF_TIME };
  struct Frame;

  Step examineElement(const AirspaceFillServices& services, int index, const unsigned char* summary);
  Step examineAirspace(int index, const Frame& frame, const std::vector<ChartPosition>& outline);
  bool inside(const irr::core::vector2d<double>& point, double diagonal) const;
  bool outOfTime() const;

  std::set<int> areas;
  std::set<int> examined;
  std::vector<irr::core::vector2d<double>> polygon;
  std::set<int>::iterator areaPosition;
  size_t elementPosition = 0;
  bool areaRestart = true;
  int currentAirspace = -1;
  uint32_t outlineCursor = 0;
  double outlineBox[4] = {0, 0, 0, 0};
  uint32_t pointCursor = 0;
  bool runOpen = false;
  bool fillFinished = false;
  bool filled = false;
  double fillStart = 0;
  double budget = 0;
};

#endif
