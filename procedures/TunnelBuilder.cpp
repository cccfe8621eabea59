/*
 * Lays a tunnel along a course by copying one ring template at regular distances. build finds the
 * leg nearest to the origin, projects the origin at the given altitude onto it and works outwards
 * from there, first on that leg and then on the following and the preceding ones. The copies go
 * into two parts, each counted against the limit the constructor derives from the ring's size.
 * Coordinates are relative to the origin in X and Z, while Y carries the altitude itself. When
 * build returns false the mesh is untouched.
 */
#include "TunnelBuilder.h"

#include "mathUtils.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

using irr::core::vector3df;
using irr::video::SColor;

namespace {

// Keeps every index of a part far below the 16-bit limit.
constexpr int VERTEX_BUDGET = 32000;
constexpr float DEGREES_TO_RADIANS = 0.017453292f;
const SColor ENTRY_COLOUR(255, 124, 185, 248);
const SColor COURSE_COLOUR(255, 255, 80, 255);
// Within this of the course's last point a copy counts as standing on it.
constexpr double ON_POINT_M = 0.001;

// One entry point is enough, so the leg that links the entry to the course proper has the entry
// colour too.
SColor colourOf(const CourseElement& a, const CourseElement& b) {
  return a.isEntry || b.isEntry ? ENTRY_COLOUR : COURSE_COLOUR;
}

vector3df local(const ChartPosition& origin, const CourseElement& point, double altitude) {
  const irr::core::vector3d<double> v =
      ChartPosition2Vector3df64(origin, point.position, altitude, DEFAULT_FRAME_HALF_SIZE);
  return {static_cast<float>(v.X), static_cast<float>(v.Y), static_cast<float>(v.Z)};
}

// One copy of the template, scaled, turned to the course and moved to the position.
struct Stamp {
  // Held by reference, so a stamp must not outlive the builder's ring; build makes one for each
  // call.
  const TunnelMeshPart& ring;
  vector3df scale;

  void operator()(TunnelMeshPart& part, const vector3df& position, SColor colour, float course) const {
    const float c = std::cos(course * DEGREES_TO_RADIANS);
    const float s = std::sin(course * DEGREES_TO_RADIANS);
    // The template's indices count from its own first vertex, so they are shifted by the vertices
    // the part already holds.
    const auto base = static_cast<uint16_t>(part.vertices.size());
    for (irr::video::S3DVertex vertex : ring.vertices) {
      const vector3df p = vertex.Pos * scale;
      const vector3df n = vertex.Normal;
      // Turns clockwise seen from above: at course 90 a template point at Z = 1 comes to X = 1.
      // Scaling comes first, so the tolerances stay across the course and the depth along it.
      vertex.Pos = vector3df(p.X * c + p.Z * s, p.Y, -p.X * s + p.Z * c) + position;
      vertex.Normal = vector3df(n.X * c + n.Z * s, n.Y, -n.X * s + n.Z * c);
      vertex.Color = colour;
      // The first vertex has to reset the box, or the box would also enclose whatever it held
      // before.
      if (part.vertices.empty())
        part.box.reset(vertex.Pos);
      else
        part.box.addInternalPoint(vertex.Pos);
      part.vertices.push_back(vertex);
    }
    for (uint16_t index : ring.indices) part.indices.push_back(static_cast<uint16_t>(index + base));
  }
};

float interpolatedCourse(const CourseElement& from, const CourseElement& to, float share) {
  return static_cast<float>(directionBetween(from.bearing, to.bearing, share));
}

// Copies every spacing from `from` towards `to`, the first on `from`; none on `to` unless the
// spacing lands on it exactly.
void stampLeg(const Stamp& stamp, TunnelMeshPart& part, const ChartPosition& origin, const CourseElement& from,
              const CourseElement& to, int limit, int& count) {
  const vector3df a = local(origin, from, from.altitude);
  const vector3df b = local(origin, to, to.altitude);
  const float length = (b - a).getLength();
  // Two course points on the same spot give no direction, and the division below would fail.
  if (length < 1e-7f) return;
  const vector3df u = (b - a) / length;
  const SColor colour = colourOf(from, to);
  // Spacing starts anew on each leg: one of 2.5 spacings gets copies at 0, 1 and 2, and the next
  // leg begins half a spacing later. count runs on across legs, so the limit holds for the part
  // and not for the leg.
  for (float w = 0.0f; count < limit && w < length; w += TunnelBuilder::SPACING_M) {
    stamp(part, a + u * w, colour, interpolatedCourse(from, to, w / length));
    ++count;
  }
}

double distanceFromSegment(const irr::core::vector2d<double>& a, const irr::core::vector2d<double>& b) {
  const irr::core::vector2d<double> ab = b - a;
  const double lengthSq = ab.getLengthSQ();
  // The share of the segment at which the origin's foot falls, held to the segment's ends. From
  // (3, 4) to (3, -4) it is 32 / 64 = 0.5, the point (3, 0) and a distance of 3. A segment without
  // length counts as its first point.
  const double t = lengthSq > 0 ? std::clamp(-a.dotProduct(ab) / lengthSq, 0.0, 1.0) : 0.0;
  return (a + ab * t).getLength();
}

// The leg whose nearest point lies closest to the origin; the first of equals.
CourseList::const_iterator nearestLegStart(const CourseList& course, const ChartPosition& origin) {
  auto best = course.begin();
  double bestDistance = std::numeric_limits<double>::infinity();
  // Needs a course that is not empty, since std::next is taken at once; build has checked for two
  // points.
  for (auto it = course.begin(); std::next(it) != course.end(); ++it) {
    // Both ends are put at altitude 0 and only X and Z are used, so height has no say in which leg
    // is nearest.
    const vector3df a = local(origin, *it, 0.0);
    const vector3df b = local(origin, *std::next(it), 0.0);
    const double d = distanceFromSegment({a.X, a.Z}, {b.X, b.Z});
    if (d < bestDistance) {
      bestDistance = d;
      best = it;
    }
  }
  return best;
}

}  // namespace

TunnelBuilder::TunnelBuilder(TunnelMeshPart ring) : ring(std::move(ring)) {
  const int vertices = static_cast<int>(this->ring.vertices.size());
  // A ring of 100 vertices allows 320 copies, unless MOST_COPIES is lower. One of more than 32000
  // vertices divides to 0, and build then refuses just as it does for an empty ring.
  limit = vertices > 0 ? std::min(VERTEX_BUDGET / vertices, MOST_COPIES) : 0;
}

float TunnelBuilder::length() const { return std::min(static_cast<float>(limit) * SPACING_M, MAXIMUM_LENGTH_M); }

bool TunnelBuilder::build(const CourseList& course, const ChartPosition& origin, double altitude,
                          float positionTolerance, float altitudeTolerance, TunnelMesh& mesh) const {
  if (course.size() < 2 || limit == 0) return false;
  const auto start = nearestLegStart(course, origin);
  const CourseElement& s = *start;
  const CourseElement& e = *std::next(start);
  const vector3df a = local(origin, s, s.altitude);
  const vector3df b = local(origin, e, e.altitude);
  const float length = (b - a).getLength();
  if (length <= 0.0001f) return false;
  const vector3df u = (b - a) / length;
  // The Y component is the altitude itself, as in local. Clamping keeps a position before or past
  // the leg on its nearer end.
  const float along = std::clamp((vector3df(0, static_cast<float>(altitude), 0) - a).dotProduct(u), 0.0f, length);
  const float t = along / SPACING_M;

  mesh.forward.clear();
  mesh.backward.clear();
  const Stamp stamp{ring, vector3df(positionTolerance, altitudeTolerance, DEPTH_M)};
  const SColor colour = colourOf(s, e);
  const bool endsRoute = std::next(start, 2) == course.end();
  const auto stampAt = [&](TunnelMeshPart& part, float d) {
    stamp(part, a + u * d, colour, interpolatedCourse(s, e, d / length));
  };
  // A copy on the route's last point stands there once, however it comes about.
  bool lastPointCarried = false;

  int forward = 0;
  // Copies stand at whole spacings from the leg's start, so they keep their places while the
  // origin moves along the leg. At t = 2.3 the forward part begins with 3 and the backward part
  // with 2.
  float f = std::ceil(t);
  if (SPACING_M * f > length) f = length / SPACING_M;
  while (forward < limit) {
    const float d = SPACING_M * f;
    if (d > length) {
      // The route's end seldom falls on a whole spacing: on a last leg of 5.5 spacings the step to
      // 6 overshoots, and this copy closes the tunnel at 5.5.
      if (endsRoute && !lastPointCarried) {
        stamp(mesh.forward, b, colour, static_cast<float>(e.bearing));
        lastPointCarried = true;
      }
      break;
    }
    stampAt(mesh.forward, d);
    ++forward;
    if (endsRoute && std::fabs(d - length) < ON_POINT_M) lastPointCarried = true;
    f += 1.0f;
  }

  int backward = 0;
  for (float k = std::floor(t); k > -1e-8f && backward < limit; k -= 1.0f) {
    const float d = SPACING_M * k;
    // With the origin at the end of a last leg of exactly 5 spacings, the forward loop has already
    // put a copy on 5, and this loop would start with the same one.
    if (lastPointCarried && std::fabs(d - length) < ON_POINT_M) continue;
    stampAt(mesh.backward, d);
    ++backward;
  }

  auto leg = std::next(start);
  for (; forward < limit && std::next(leg) != course.end(); ++leg)
    stampLeg(stamp, mesh.forward, origin, *leg, *std::next(leg), limit, forward);
  if (forward < limit && !lastPointCarried) {
    const CourseElement& last = course.back();
    const CourseElement& beforeLast = *std::prev(course.end(), 2);
    stamp(mesh.backward, local(origin, last, last.altitude), colourOf(beforeLast, last), static_cast<float>(last.bearing));
  }

  // Each earlier leg is walked from its later end, so when the limit is reached it is the farthest
  // copies that are missing.
  for (auto later = start; later != course.begin() && backward < limit; --later)
    stampLeg(stamp, mesh.backward, origin, *later, *std::prev(later), limit, backward);

  // The vertices are relative to this origin, so whoever places the mesh needs it along with them.
  mesh.origin = origin;
  mesh.altitude = static_cast<float>(altitude);
  // Raised only by a build that went through, so an unchanged version means unchanged vertices.
  ++mesh.version;
  return true;
}
