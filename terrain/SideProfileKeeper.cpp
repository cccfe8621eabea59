/*
 * Builds height profiles of 256 samples, either along the plan's course or straight ahead on the
 * heading, and sends them to the terrain manager as PointCall objects. Update decides when one is
 * due, and request picks the kind and sends it; the served call comes back through
 * OnPointCallResult, which makes it the newest. The due flag ties these together: a changed plan,
 * the timer or a setter raises it, and only a request that was really sent lowers it.
 */
#include "SideProfileKeeper.h"

#include "IProcedureManager.h"
#include "ITerrainManager.h"
#include "PointCall.h"
#include "mathUtils.h"
#include "redrawRequest.h"

#include <cmath>

namespace {

// When the map tells no range: 20 NM ahead.
constexpr double DEFAULT_LENGTH = 37040.0;

// The terrain is sampled about as densely as the profile's samples lie.
double sampleAreaOf(double length, unsigned count) {
  // Metres become kilometres: 37040 m over 256 samples is about 0.145 km, an area of about 0.021
  // square kilometres. The floor of 10 m keeps the area above zero for very short lengths.
  const double spacingKm = std::max(length / count / 1000.0, 0.01);
  return spacingKm * spacingKm;
}

ChartPosition between(const ChartPosition& a, const ChartPosition& b, double t) {
  const irr::core::vector3d<double> v = ChartPosition2Vector3df64(a, b, 0.0, DEFAULT_FRAME_HALF_SIZE);
  return Vector3df642ChartPosition(a, v * t);
}

}  // namespace

SideProfileKeeper::SideProfileKeeper(SideProfileServices services) : services(std::move(services)) {}

SideProfileKeeper::~SideProfileKeeper() = default;

bool SideProfileKeeper::followsPlan() const {
  return !forceNoPlan && services.plan && !services.plan->getRemainingProcedures().empty();
}

std::vector<double> SideProfileKeeper::planSignature() const {
  // The forced flag always comes first, so the signature is never empty and differs from the empty
  // seenPlan at the first Update.
  std::vector<double> signature{forceNoPlan ? 1.0 : 0.0};
  if (!services.plan) return signature;
  for (IProcedure* procedure : services.plan->getRemainingProcedures()) {
    signature.push_back(static_cast<double>(reinterpret_cast<uintptr_t>(procedure)));
    signature.push_back(static_cast<double>(procedure->getCourse().size()));
    signature.push_back(procedure->getLocationAltitude());
  }
  return signature;
}

void SideProfileKeeper::Update(uint64_t nowMs) {
  std::vector<double> signature = planSignature();
  if (signature != seenPlan) {
    seenPlan.swap(signature);
    due = true;
  }
  if (!followsPlan() && nowMs - lastRequestMs >= VERTICAL_SITUATION_PERIOD_MS) due = true;
  // A request that could not be made leaves due set, so the next Update tries again.
  if (due && request(nowMs)) {
    due = false;
    lastRequestMs = nowMs;
  }
}

bool SideProfileKeeper::request(uint64_t) {
  ITerrainManager* terrain = services.terrain ? services.terrain() : nullptr;
  if (!terrain) return false;
  PointCall* call = nullptr;
  if (followsPlan()) {
    call = makePlanProfile(services.plan->getRemainingProcedures());
  } else {
    ChartPosition position{0, 0};
    double heading = 0.0;
    if (!services.aircraft || !services.aircraft(position, heading)) return false;
    const double range = services.mapRange ? services.mapRange() : 0.0;
    call = makeHeadingProfile(position, heading, range > 0.0 ? range : DEFAULT_LENGTH);
  }
  if (!call) return false;
  terrain->requestHeightPoints(call);
  return true;
}

void SideProfileKeeper::OnPointCallResult(PointCall* call) {
  // last must be moved out first, or the reset would delete the profile still wanted as
  // beforeLast. The profile older than both is freed here.
  beforeLast = std::move(last);
  last.reset(call);
  ++generation;
  requestRedraw();
}

void SideProfileKeeper::setForceNoFPLPC(bool force) {
  if (force == forceNoPlan) return;
  forceNoPlan = force;
  due = true;
}

void SideProfileKeeper::calculateCourseList() {
  if (services.plan) services.plan->calculateCourseList();
  due = true;
}

PointCall* SideProfileKeeper::makeHeadingProfile(const ChartPosition& position, double heading, double length) {
  auto* call = new PointCall(this, SAMPLES, sampleAreaOf(length, SAMPLES), length);
  const double radians = heading / DEGREES_PER_RADIAN;
  // Both ends are sampled, so there is one step fewer than samples: 37040 m gives steps of about
  // 145.3 m.
  const double step = length / (SAMPLES - 1);
  for (unsigned i = 0; i < SAMPLES; ++i) {
    const irr::core::vector3d<double> ahead(std::sin(radians) * i * step, 0.0, std::cos(radians) * i * step);
    call->positions[i] = Vector3df642ChartPosition(position, ahead);
  }
  return call;
}

PointCall* SideProfileKeeper::makePlanProfile(const std::vector<IProcedure*>& procedures) {
  std::vector<CourseElement> points;
  std::vector<double> along;
  // Where each procedure's course ends along the whole course.
  std::vector<double> ends;
  for (IProcedure* procedure : procedures) {
    for (const CourseElement& point : procedure->getCourse()) {
      // A procedure's first point is measured from the last point of the one before, so that all
      // courses join into one line.
      along.push_back(points.empty() ? 0.0 : along.back() + calcDistance2(points.back().position, point.position));
      points.push_back(point);
    }
    ends.push_back(along.empty() ? 0.0 : along.back());
  }
  const double length = along.empty() ? 0.0 : along.back();
  // Without two points and a length above zero there is nothing to interpolate or divide by below.
  if (points.size() < 2 || length <= 0.0) return nullptr;

  auto* call = new PointCall(this, SAMPLES, sampleAreaOf(length, SAMPLES), length);
  // s only grows, so k moves forward through the legs and never back; it stops at the last point
  // but one, which keeps k + 1 valid.
  size_t k = 0;
  for (unsigned i = 0; i < SAMPLES; ++i) {
    const double s = length * i / (SAMPLES - 1);
    while (k + 2 < points.size() && along[k + 1] < s) ++k;
    // Two points at the same place give a stretch of zero; t is then 0 instead of a division by
    // zero.
    const double stretch = along[k + 1] - along[k];
    const double t = stretch > 0.0 ? std::min(1.0, (s - along[k]) / stretch) : 0.0;
    call->positions[i] = between(points[k].position, points[k + 1].position, t);
    call->routeAltitudes[i] = static_cast<float>(points[k].altitude + t * (points[k + 1].altitude - points[k].altitude));
    call->markers[i] = points[k + 1].isEntry ? 1 : 0;
  }
  for (size_t p = 0; p < procedures.size(); ++p) {
    // The nearest sample to the procedure's end: 10 km along a 40 km course is 0.25 * 255 = 63.75,
    // so sample 64.
    const int sample = static_cast<int>(std::lround(ends[p] / length * (SAMPLES - 1)));
    IProcedure* procedure = procedures[p];
    if (procedure->isLocationAltitudeMutable())
      call->altitudeHandles.push_back({sample, procedure, procedure->getLocationAltitude()});
    if (procedure->getLocationType() == IProcedure::CHART_ELEMENT_LOCATION)
      call->destinations.emplace_back(ends[p], procedure->getLocationChartIndex());
  }
  return call;
}
