#ifndef VANTREL_ROUTEPROFILES_H
#define VANTREL_ROUTEPROFILES_H

#include "ChartPosition.h"
#include "ITerrainPointCallback.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IChartElementSource;
class IProcedure;
class ITerrainManager;
class FlightData;
class PointCall;

// The stretch of the heading a moving map shows, in metres from the aircraft (behind it negative),
// and whether a map shows IFR elements.
struct MapViewSpan {
  double start = 0.0;
  double end = 0.0;
  bool ifrShown = true;
};

// What the route's profiles read of the program.
struct RouteProfileServices {
  // The frame's flight data; null: no aircraft, so no profile along the heading.
  const FlightData* flight = nullptr;
  // Null while there is no chart (and so no terrain manager): no profile is asked for.
  std::function<ITerrainManager*()> terrain;
  std::function<IChartElementSource*()> chart;
  std::function<MapViewSpan()> mapView;
  std::function<uint64_t()> nowMs;
  // Samples of a profile.
  unsigned samples = 512;
};

// The terrain profiles the side view shows, kept for the flight plan manager: along the rest of the
// plan, or, without a plan (or when the pilot forces it), along the heading over what the map shows,
// with the navigation points along it. A profile goes to the terrain thread and comes back filled
// on the main thread; the newest and the one before it (shown while the newest one's airspaces are
// found) are kept. Main thread only.
class RouteProfiles : public ITerrainPointCallback {
 public:
  // Profiles along the heading show navigation aids and waypoints only on short ranges (metres).
  static constexpr double AIDS_RANGE = 170000.0;
  static constexpr double WAYPOINTS_RANGE = 113000.0;
  // Nautical miles.
  static constexpr double CORRIDOR_WIDTH_NM = 20.0;

  explicit RouteProfiles(RouteProfileServices services);
  ~RouteProfiles() override;
  RouteProfiles(const RouteProfiles&) = delete;
  RouteProfiles& operator=(const RouteProfiles&) = delete;

  // The profile along the procedures' courses, or null when they give fewer than two course points.
  std::unique_ptr<PointCall> createPointCallFromProcedures(const std::vector<IProcedure*>& procedures);
  // The courses were built anew: the profile along them is asked for, the newest one becoming the
  // one before; keepAirspaces takes the newest one's airspaces over when they are known.
  void requestRouteProfile(const std::vector<IProcedure*>& procedures, bool keepAirspaces);
  // Whether the profile along the heading is due now (remembering the situation when it is).
  bool shouldRecalculateNoFPLPointCall(bool hasPlan);
  // Asks for the profile along the heading of the remembered situation.
  void calcNoFPLPointCall();
  void OnPointCallResult(PointCall* call) override;
  // The plan now holds these procedures: a profile's altitude handle of one that left it loses its
  // procedure (it is deleted), in the kept profiles at once and in one the terrain thread still
  // fills when it comes back, so that no view shows or moves the target of a deleted procedure.
  void keepHandlesOf(const std::vector<IProcedure*>& planned);

  bool getForceNoFPLPC() const { return forceNoFPLPC; }
  void setForced(bool force) { forceNoFPLPC = force; }
  PointCall* getLastPointCall() const { return lastPointCall.get(); }
  PointCall* getPointCallBeforeLast() const { return pointCallBeforeLast.get(); }
  // Counts the profiles received, so that what is made of the newest is made once.
  uint64_t getGeneration() const { return generation; }

 private:
  double nowSecs() const;
  bool isSameSituation(const ChartPosition& position, double heading, const MapViewSpan& view) const;
  bool acceptsAlongHeading(int index, const unsigned char* summary, double length) const;
  void addHeadingDestinations(PointCall& call, const ChartPosition& from, const ChartPosition& to, double length);
  void rotate();
  void dropHandlesOfOthers(PointCall* call) const;

  RouteProfileServices services;
  std::unique_ptr<PointCall> lastPointCall;
  std::unique_ptr<PointCall> pointCallBeforeLast;
  uint64_t generation = 0;
  // The plan's procedures as last told; until then every handle is kept.
  std::vector<IProcedure*> plannedProcedures;
  bool planTold = false;
  bool forceNoFPLPC = false;
  bool lastIFRShown = true;
  ChartPosition lastProfilePosition{0, 0};
  double lastProfileHeading = 0.0;
  double lastRangeStart = 0.0;
  double lastRangeEnd = 0.0;
  double lastProfileCheck = 0.0;
};

#endif
