/*
 * Builds requests for terrain profiles, either along the courses of the plan or along the
 * aircraft's heading, and keeps the two newest results. A request is filled with sample positions
 * and handed to the terrain manager; the finished one comes back through OnPointCallResult, which
 * makes it the newest. For the heading profile, shouldRecalculateNoFPLPointCall stores the
 * position, heading and range that calcNoFPLPointCall then samples, so it has to run first. The
 * altitude handles in a profile are plain pointers to procedures, so keepHandlesOf must hear of
 * the current plan to clear those that left it.
 */
#include "RouteProfiles.h"

#include "AirportElement.h"
#include "FlightData.h"
#include "IChartElement.h"
#include "IChartElementSource.h"
#include "IProcedure.h"
#include "ITerrainManager.h"
#include "PointCall.h"
#include "mathUtils.h"
#include "redrawRequest.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>

namespace {

// One course point of the route with what the profile takes of it.
struct RouteTrackPoint {
  ChartPosition position;
  double altitude;
  bool marker;
  IProcedure* procedure;
  // Metres along the route from its first point, summed across procedure boundaries.
  double distance;
};

constexpr unsigned char ROUTE_TYPE_BITS = 0x3F;
constexpr unsigned char WAYPOINT_USED_BY_AIRWAYS = 0x04;
constexpr unsigned char WAYPOINT_PUBLIC = 0x08;
// Seconds: a heading profile at most this often, and then only when the last one is complete.
constexpr double HEADING_PROFILE_QUICK = 1.0;
constexpr double HEADING_PROFILE_SLOW = 5.0;
// What counts as the same situation for the heading profile.
constexpr double SAME_POSITION_M = 100.0;
constexpr double SAME_HEADING_DEG = 1.0;
constexpr double SAME_RANGE_M = 1.0;
constexpr double SHORTEST_PROFILE_M = 1.0;

// Half the sample spacing in kilometres, squared.
double routeSampleArea(double length, unsigned count) {
  // Needs a count of at least 2, which the constructor ensures. For 100 km and 101 samples the
  // spacing is 1 km, half of it 0.5 and the result 0.25.
  const double half = 0.5 * length / 1000.0 / (count - 1);
  return half * half;
}

std::vector<RouteTrackPoint> routeTrackOf(const std::vector<IProcedure*>& procedures,
                                          std::list<std::pair<double, int>>& destinations) {
  std::vector<RouteTrackPoint> track;
  double distance = 0.0;
  for (IProcedure* procedure : procedures) {
    const CourseList& course = procedure->getCourse();
    for (const CourseElement& point : course) {
      if (!track.empty()) distance += calcDistance2(track.back().position, point.position);
      track.push_back({point.position, point.altitude, point.isEntry, procedure, distance});
    }
    // Taken after the procedure's own points, so the destination lies at the end of its course;
    // with an empty course it lies at the distance reached so far.
    if (procedure->getLocationType() == IProcedure::CHART_ELEMENT_LOCATION)
      destinations.emplace_back(distance, procedure->getLocationChartIndex());
  }
  return track;
}

// The point at fraction v of the way from a to b over the earth's surface.
ChartPosition routePointBetween(const ChartPosition& a, const ChartPosition& b, double v) {
  // Interpolates on the straight line between the two surface vectors and turns the result back
  // into a position, so a pair on either side of the 180 degree meridian needs no special case.
  const irr::core::vector3d<double> from = calcVectorFromChartPositionf64(a.longitude, a.latitude);
  const irr::core::vector3d<double> to = calcVectorFromChartPositionf64(b.longitude, b.latitude);
  ChartPosition result{0, 0};
  calcChartPositionFromVector(from + (to - from) * v, result.longitude, result.latitude);
  return result;
}

double foldedDegrees(double difference) {
  // fmod leaves a value between -360 and 360, so a single correction is enough: 358 becomes -2.
  double folded = std::fmod(difference, 360.0);
  if (folded > 180.0) folded -= 360.0;
  if (folded < -180.0) folded += 360.0;
  return folded;
}

}  // namespace

RouteProfiles::RouteProfiles(RouteProfileServices services) : services(std::move(services)) {
  // The parameter of the same name has been moved from, hence this->. At least two samples are
  // needed because the spacing is divided by the count less one.
  this->services.samples = std::max(2u, this->services.samples);
  lastProfileCheck = nowSecs();
}

RouteProfiles::~RouteProfiles() = default;

double RouteProfiles::nowSecs() const {
  return services.nowMs ? static_cast<double>(services.nowMs()) / 1000.0 : getSecs();
}

std::unique_ptr<PointCall> RouteProfiles::createPointCallFromProcedures(const std::vector<IProcedure*>& procedures) {
  std::list<std::pair<double, int>> destinations;
  const std::vector<RouteTrackPoint> track = routeTrackOf(procedures, destinations);
  // With no stretch to sample there is no profile, and the caller gets null.
  if (track.size() < 2) return nullptr;
  const double length = track.back().distance;
  const unsigned n = services.samples;
  auto call = std::make_unique<PointCall>(this, n, routeSampleArea(length, n), length);
  call->destinations = destinations;
  // Never reset between samples: the offsets only grow, so the search goes on from the pair found
  // last. With points at 0, 400 and 1000 m, the sample at 500 m leaves the first pair (400 is not
  // above 499) and takes the second, with v = 100 / 600.
  size_t pair = 0;
  IProcedure* previous = nullptr;
  for (unsigned k = 0; k < n; ++k) {
    const double o = static_cast<double>(k) / (n - 1) * length;
    while (pair + 1 < track.size() && !(track[pair].distance < o + 1 && track[pair + 1].distance > o - 1)) ++pair;
    // If the search ran past the end, the last pair is used; the track has at least two points
    // here.
    if (pair + 1 >= track.size()) pair = track.size() - 2;
    const RouteTrackPoint& h = track[pair];
    const RouteTrackPoint& l = track[pair + 1];
    const double stretch = l.distance - h.distance;
    // Points less than a metre apart, such as the joint of two procedures, would divide by almost
    // nothing, so the middle is taken.
    const double v = std::fabs(stretch) < 1.0 ? 0.5 : (o - h.distance) / stretch;
    call->positions[k] = routePointBetween(h.position, l.position, v);
    call->markers[k] = h.marker ? 1 : 0;
    call->routeAltitudes[k] = static_cast<float>((1 - v) * h.altitude + v * l.altitude);
    // The handle of a procedure sits on the first sample whose far point belongs to another
    // procedure; the last one has no successor and gets its handle on the final sample after the
    // loop.
    if (previous && l.procedure != previous && previous->isLocationAltitudeMutable())
      call->altitudeHandles.push_back({static_cast<int>(k), previous, previous->getLocationAltitude()});
    previous = l.procedure;
  }
  if (previous->isLocationAltitudeMutable())
    call->altitudeHandles.push_back({static_cast<int>(n - 1), previous, previous->getLocationAltitude()});
  return call;
}

void RouteProfiles::rotate() {
  // A route request has already moved the newest back and left it null; returning here when its
  // result arrives keeps the older profile from being overwritten with null.
  if (!lastPointCall) return;
  pointCallBeforeLast = std::move(lastPointCall);
}

void RouteProfiles::requestRouteProfile(const std::vector<IProcedure*>& procedures, bool keepAirspaces) {
  std::unique_ptr<PointCall> call = createPointCallFromProcedures(procedures);
  // Must come before the rotation, which empties lastPointCall. Only a completely filled profile
  // can lend its airspaces.
  if (call && keepAirspaces && lastPointCall && lastPointCall->isFillingFinished())
    call->spliceFilledAirspaces(lastPointCall.get());
  rotate();
  ITerrainManager* terrain = services.terrain ? services.terrain() : nullptr;
  // Ownership leaves here with release; without a terrain manager the request is simply destroyed.
  // The rotation has happened either way, so there is no newest profile until a result arrives.
  if (call && terrain) terrain->requestHeightPoints(call.release());
}

bool RouteProfiles::isSameSituation(const ChartPosition& position, double heading, const MapViewSpan& view) const {
  // The comparison is with the last profile asked for, not the last check, so slow drift adds up
  // until it counts. Headings of 359.5 and 0.2 degrees differ by 0.7 and are the same situation.
  return view.ifrShown == lastIFRShown && calcDistance2(position, lastProfilePosition) <= SAME_POSITION_M &&
         std::fabs(foldedDegrees(heading - lastProfileHeading)) <= SAME_HEADING_DEG &&
         std::fabs(view.start - lastRangeStart) <= SAME_RANGE_M && std::fabs(view.end - lastRangeEnd) <= SAME_RANGE_M;
}

bool RouteProfiles::shouldRecalculateNoFPLPointCall(bool hasPlan) {
  if (hasPlan && !forceNoFPLPC) return false;
  const double now = nowSecs();
  const double s = now - lastProfileCheck;
  const bool lastComplete = lastPointCall && lastPointCall->isFillingFinished();
  if (!(s > HEADING_PROFILE_SLOW || (s > HEADING_PROFILE_QUICK && lastComplete))) return false;
  // Noted before the remaining tests, so a check that fails for want of a position or for an
  // unchanged situation also waits for the next period.
  lastProfileCheck = now;
  const FlightData* flight = services.flight;
  if (!flight) return false;
  const auto* position = supplied(flight, ISensorData::POSITION, flight->position());
  const auto* heading = supplied(flight, ISensorData::HEADING, flight->heading());
  if (!position || !heading) return false;
  const MapViewSpan view = services.mapView ? services.mapView() : MapViewSpan{};
  const ChartPosition here{position->longitude, position->latitude};
  if (isSameSituation(here, heading->heading, view)) return false;
  if (view.end - view.start <= SHORTEST_PROFILE_M) return false;
  // Stored only when a profile is due; these fields are the whole input of the heading profile and
  // the basis of the next comparison.
  lastProfilePosition = here;
  lastProfileHeading = heading->heading;
  lastRangeStart = view.start;
  lastRangeEnd = view.end;
  lastIFRShown = view.ifrShown;
  return true;
}

bool RouteProfiles::acceptsAlongHeading(int index, const unsigned char* summary, double length) const {
  // The low six bits of the first summary byte hold the element type. Only airports are looked up
  // in the chart; the others are decided from the summary and the length of the whole range, not
  // their own distance.
  switch (summary[0] & ROUTE_TYPE_BITS) {
    case IChartElement::AIRPORT: {
      IChartElementSource* chart = services.chart ? services.chart() : nullptr;
      auto* airport = chart ? dynamic_cast<AirportElement*>(chart->getChartElement(index)) : nullptr;
      return airport && !airport->ident.empty() && !airport->closed;
    }
    case IChartElement::NDB:
    case IChartElement::VOR:
      return length < AIDS_RANGE;
    case IChartElement::WAYPOINT:
      return length < WAYPOINTS_RANGE && lastIFRShown && (summary[1] & WAYPOINT_PUBLIC) &&
             (summary[1] & WAYPOINT_USED_BY_AIRWAYS);
    default:
      return false;
  }
}

void RouteProfiles::addHeadingDestinations(PointCall& call, const ChartPosition& from, const ChartPosition& to,
                                           double length) {
  IChartElementSource* chart = services.chart ? services.chart() : nullptr;
  if (!chart) return;
  std::map<int, IChartElementSource::CorridorDistances> found;
  chart->findChartElementsInCartesianCorridor(found, from, to, CORRIDOR_WIDTH_NM,
                                              [this, length](int index, unsigned char* summary) {
                                                return acceptsAlongHeading(index, summary, length);
                                              });
  std::vector<std::pair<double, int>> destinations;
  for (const auto& [index, distances] : found) destinations.emplace_back(distances.alongTrack, index);
  // The map yields the elements by index, and the stable sort leaves those the comparison counts
  // as equal in that order.
  std::stable_sort(destinations.begin(), destinations.end(), PointCall::isFirstDestinationLess);
  call.destinations.assign(destinations.begin(), destinations.end());
}

void RouteProfiles::calcNoFPLPointCall() {
  const double length = lastRangeEnd - lastRangeStart;
  // Forced before the map told any range: nothing to sample yet.
  if (length <= SHORTEST_PROFILE_M) return;
  const unsigned n = services.samples;
  auto call = std::make_unique<PointCall>(this, n, routeSampleArea(length, n), length);
  const double h = lastProfileHeading / DEGREES_PER_RADIAN;
  const auto along = [&](double r) {
    // x points east and z north: heading 90 gives (r, 0, 0), heading 0 gives (0, 0, r). A negative
    // r lies behind the aircraft.
    return Vector3df642ChartPosition(lastProfilePosition, irr::core::vector3d<double>(std::sin(h) * r, 0, std::cos(h) * r));
  };
  addHeadingDestinations(*call, along(lastRangeStart), along(lastRangeEnd), length);
  for (unsigned k = 0; k < n; ++k) {
    call->positions[k] = along(lastRangeStart + static_cast<double>(k) / (n - 1) * length);
    call->markers[k] = 0;
    call->routeAltitudes[k] = 0.0f;
  }
  // Unlike a route request this does not rotate, so the newest profile stays in place until the
  // result arrives.
  ITerrainManager* terrain = services.terrain ? services.terrain() : nullptr;
  if (terrain) terrain->requestHeightPoints(call.release());
}

void RouteProfiles::keepHandlesOf(const std::vector<IProcedure*>& planned) {
  // Remembered as well as applied, because a profile still being sampled may carry handles of
  // procedures removed in the meantime; they are dropped when it arrives.
  plannedProcedures = planned;
  planTold = true;
  dropHandlesOfOthers(lastPointCall.get());
  dropHandlesOfOthers(pointCallBeforeLast.get());
}

void RouteProfiles::dropHandlesOfOthers(PointCall* call) const {
  if (!call || !planTold) return;
  for (PointCall::AltitudeHandle& handle : call->altitudeHandles) {
    // Only the addresses are compared, so the procedure behind a handle is not touched. The handle
    // itself stays in the list with a null procedure.
    if (std::find(plannedProcedures.begin(), plannedProcedures.end(), handle.procedure) == plannedProcedures.end())
      handle.procedure = nullptr;
  }
}

void RouteProfiles::OnPointCallResult(PointCall* call) {
  // The handles are checked before the profile becomes visible, and the rotation comes before the
  // reset, which would otherwise delete the profile that should become the older one. From the
  // reset on, the profile is owned here.
  dropHandlesOfOthers(call);
  rotate();
  lastPointCall.reset(call);
  ++generation;
  requestRedraw();
}
