/*
 * Turns radar obstacles into coloured bands of triangles and builds the rings and disc of the
 * landing site. appendRadarBands takes a radar's orientation and place, and appendObstacle lays
 * out the columns of a band, colours it through radarObstacleColour and adds vertices and indices
 * to the caller's buffer. That path only appends and leaves bounding boxes stale, so the caller
 * empties the buffer beforehand and runs recalculateMeshBounds afterwards. buildLandingSite does
 * both steps itself.
 */
#include "radarMeshes.h"

#include "meshUtils.h"

#include <IMeshManipulator.h>
#include <SMesh.h>

#include <algorithm>
#include <cmath>

using namespace irr;

namespace {

using Vector = core::vector3d<double>;

constexpr double RADAR_DEGREES_PER_RADIAN = 57.29577950560105;
// Indices are u16 and reach vertices 0 to 65535.
constexpr u32 RADAR_MAX_VERTICES = 65536;
constexpr double RADAR_SEGMENT_DEGREES = 10;
constexpr double LANDING_TUBE_RADIUS = 0.25;

// The rotation of a unit quaternion x, y, z, w.
struct RadarRotation {
  double m[3][3];

  // The quaternion is not normalised here; a length other than 1 would distort the band's points
  // as well as turn them.
  explicit RadarRotation(const double (&q)[4]) {
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    const double rows[3][3] = {{1 - 2 * y * y - 2 * z * z, 2 * x * y - 2 * w * z, 2 * x * z + 2 * w * y},
                               {2 * x * y + 2 * w * z, 1 - 2 * x * x - 2 * z * z, 2 * y * z - 2 * w * x},
                               {2 * x * z - 2 * w * y, 2 * y * z + 2 * w * x, 1 - 2 * x * x - 2 * y * y}};
    std::copy(&rows[0][0], &rows[0][0] + 9, &m[0][0]);
  }

  // The radar-frame point at azimuth and elevation (degrees) and range, turned into the aircraft frame.
  Vector at(double azimuth, double elevation, double range) const {
    const double a = azimuth / RADAR_DEGREES_PER_RADIAN;
    const double e = elevation / RADAR_DEGREES_PER_RADIAN;
    // Before the rotation, azimuth 0 and elevation 0 point along +Z, azimuth 90 along +X, and a
    // positive elevation gives a negative Y.
    const Vector v(range * std::cos(e) * std::sin(a), -range * std::sin(e), range * std::cos(e) * std::cos(a));
    return {m[0][0] * v.X + m[0][1] * v.Y + m[0][2] * v.Z, m[1][0] * v.X + m[1][1] * v.Y + m[1][2] * v.Z,
            m[2][0] * v.X + m[2][1] * v.Y + m[2][2] * v.Z};
  }
};

bool allFinite(const RadarData::RadarObstacle& obstacle) {
  const double values[] = {obstacle.pos[0], obstacle.pos[1], obstacle.pos[2], obstacle.standardDeviation[0],
                           obstacle.standardDeviation[1]};
  return std::all_of(std::begin(values), std::end(values), [](double v) { return std::isfinite(v); });
}

bool allFinite(const RadarData::Radar& radar) {
  return std::all_of(std::begin(radar.orientation), std::end(radar.orientation), [](double v) { return std::isfinite(v); }) &&
         std::all_of(std::begin(radar.relativePosition), std::end(radar.relativePosition),
                     [](double v) { return std::isfinite(v); });
}

video::S3DVertex radarVertex(const Vector& position, video::SColor colour, f32 u) {
  const core::vector3df p(static_cast<f32>(position.X), static_cast<f32>(position.Y), static_cast<f32>(position.Z));
  // The normal points from the vertex back to the origin; a vertex at the origin keeps a zero
  // normal.
  core::vector3df normal = -p;
  if (normal.getLength() != 0) normal.normalize();
  return video::S3DVertex(p, normal, colour, core::vector2df(u, 1));
}

void appendObstacle(RadarMeshBuffer& buffer, const RadarRotation& rotation, const Vector& place,
                    const RadarData::RadarObstacle& obstacle, double padRadius, double rotorRadius) {
  if (!allFinite(obstacle)) return;
  const double span = 6 * obstacle.standardDeviation[0];
  // A deviation of 4° spans 24°, which gives 3 columns of 8°, so 8 vertices and 18 indices. The
  // count stays a double until it has passed the test below, because converting a huge or infinite
  // value to u32 is undefined.
  const double columns = std::ceil(span / RADAR_SEGMENT_DEGREES);
  const u32 used = buffer.Vertices.size();
  // Two vertices per column, n + 1 columns.
  if (!(columns >= 1) || columns > (RADAR_MAX_VERTICES - used) / 2.0 - 1) return;
  const u32 n = static_cast<u32>(columns);
  const double a0 = obstacle.pos[0] - 3 * obstacle.standardDeviation[0];
  const double step = span / n;
  const double upper = obstacle.pos[1] + 3 * obstacle.standardDeviation[1];
  const double lower = obstacle.pos[1] - 3 * obstacle.standardDeviation[1];
  const double range = obstacle.pos[2];
  // The whole band gets one colour, judged at its first column and without the radar's place.
  const video::SColor colour = radarObstacleColour(rotation.at(a0, upper, range), rotation.at(a0, lower, range),
                                                   padRadius, rotorRadius);
  for (u32 j = 0; j <= n; ++j) {
    const double azimuth = a0 + j * step;
    const f32 u = static_cast<f32>(j) / static_cast<f32>(n);
    buffer.Vertices.push_back(radarVertex(place + rotation.at(azimuth, upper, range), colour, u));
    buffer.Vertices.push_back(radarVertex(place + rotation.at(azimuth, lower, range), colour, u));
  }
  for (u32 j = 0; j < n; ++j) {
    // Even offsets are upper vertices and odd ones lower. With 8 vertices already used, column 1
    // starts at 10 and adds the triangles 10, 11, 12 and 11, 13, 12.
    const u16 top = static_cast<u16>(used + 2 * j);
    for (u16 index : {top, u16(top + 1), u16(top + 2), u16(top + 1), u16(top + 3), u16(top + 2)})
      buffer.Indices.push_back(index);
  }
}

// Clamps before the conversion, since a float outside the range of u8 has no defined result;
// fractions are cut off, so 0.5 gives 127.
u8 clampedShare(float share) {
  if (share < 0) return 0;
  if (share > 1) return 255;
  return static_cast<u8>(share * 255);
}

// A box counts as empty when it has no extent on all three axes, so the flat disc still has a box
// that counts.
bool isEmptyBox(const core::aabbox3df& box) {
  const core::vector3df extent = box.getExtent();
  return std::fabs(extent.X) <= 1e-6f && std::fabs(extent.Y) <= 1e-6f && std::fabs(extent.Z) <= 1e-6f;
}

// A ring lying in the x-z plane: the torus stands in the x-y plane, so (x, y, z) becomes (x, -z, y).
void appendLandingRing(RadarMeshBuffer& buffer, scene::IMeshManipulator* manipulator, double radius,
                       video::E_MATERIAL_TYPE type) {
  addTorusToMeshbuffer(&buffer, 12, 90, LANDING_TUBE_RADIUS, radius, false, video::SColor(0xffffffff));
  // Turns every vertex in the buffer, so the buffer must hold nothing but the new torus. The
  // mapping is a quarter turn about the x axis and keeps the winding of the triangles.
  for (u32 i = 0; i < buffer.Vertices.size(); ++i) {
    core::vector3df& p = buffer.Vertices[i].Pos;
    p = core::vector3df(p.X, -p.Z, p.Y);
  }
  buffer.recalculateBoundingBox();
  // Moving the positions left the normals in the old plane; without a manipulator they stay as the
  // torus was made.
  if (manipulator) manipulator->recalculateNormals(&buffer, true, true);
  buffer.Material.DiffuseColor = video::SColor(0xffc8c8c8);
  buffer.Material.MaterialType = type;
  buffer.Material.MaterialTypeParam = static_cast<f32>(0.001 * radius);
  buffer.Material.MaterialTypeParam2 = static_cast<f32>(radius);
}

}  // namespace

video::SColor radarObstacleColour(const Vector& upper, const Vector& lower, double padRadius, double rotorRadius) {
  const double d = std::sqrt(upper.X * upper.X + upper.Z * upper.Z);
  // A negative product means that the upper and lower corners lie on opposite sides of the
  // vertical axis, so the band crosses it.
  if (upper.Y < 0 && (d < rotorRadius || upper.X * lower.X + upper.Z * lower.Z < 0)) return video::SColor(0x80ff0000);
  if (d < padRadius && rotorRadius < padRadius) {
    // With rotor 5, pad 10 and distance 7.5, t is 0.5, giving red 127 and green 255. Inside the
    // rotor t is negative and clamps to full red. The condition above also keeps the divisor
    // positive.
    const float t = static_cast<float>((d - rotorRadius) / (padRadius - rotorRadius));
    return video::SColor(0x80, clampedShare(1 - t), clampedShare(2 * t), 0);
  }
  return video::SColor(0x8000ff00);
}

void appendRadarBands(RadarMeshBuffer& buffer, const RadarData& radar, double padRadius, double rotorRadius) {
  for (const RadarData::Radar& each : radar.radars) {
    // A radar with a non-finite orientation or place is skipped whole, while the others are still
    // drawn.
    if (!allFinite(each)) continue;
    const RadarRotation rotation(each.orientation);
    const Vector place(each.relativePosition[0], each.relativePosition[1], each.relativePosition[2]);
    for (const RadarData::RadarObstacle& obstacle : each.obstacles)
      appendObstacle(buffer, rotation, place, obstacle, padRadius, rotorRadius);
  }
}

void recalculateMeshBounds(scene::SMesh& mesh) {
  bool first = true;
  mesh.BoundingBox.reset(0, 0, 0);
  for (u32 i = 0; i < mesh.getMeshBufferCount(); ++i) {
    scene::IMeshBuffer* buffer = mesh.getMeshBuffer(i);
    if (buffer->getVertexCount() == 0) buffer->setBoundingBox(core::aabbox3df(0, 0, 0, 0, 0, 0));
    else buffer->recalculateBoundingBox();
    buffer->setDirty();
    const core::aabbox3df& box = buffer->getBoundingBox();
    if (isEmptyBox(box)) continue;
    // The first box that is not empty replaces the zero box; joining it instead would pull the
    // origin into the union.
    if (first) mesh.BoundingBox = box;
    else mesh.BoundingBox.addInternalBox(box);
    first = false;
  }
}

void buildLandingSite(scene::SMesh& mesh, scene::IMeshManipulator* manipulator, const LandingSiteMaterials& materials,
                      double padRadius, double rotorRadius) {
  // The ring and disc helpers append, so old geometry has to go first. The cast is unchecked: the
  // mesh must consist of RadarMeshBuffer objects.
  for (u32 i = 0; i < mesh.getMeshBufferCount(); ++i) {
    auto* buffer = static_cast<RadarMeshBuffer*>(mesh.getMeshBuffer(i));
    buffer->Vertices.set_used(0);
    buffer->Indices.set_used(0);
    buffer->BoundingBox.reset(0, 0, 0);
    buffer->Material.Lighting = false;
  }
  if (mesh.getMeshBufferCount() < 3) return;
  appendLandingRing(*static_cast<RadarMeshBuffer*>(mesh.getMeshBuffer(0)), manipulator, rotorRadius, materials.rings);
  appendLandingRing(*static_cast<RadarMeshBuffer*>(mesh.getMeshBuffer(1)), manipulator, padRadius, materials.rings);
  auto* disc = static_cast<RadarMeshBuffer*>(mesh.getMeshBuffer(2));
  addCircleToMeshBuffer(disc, padRadius, 180, video::SColor(0x80ffffff));
  disc->Material.MaterialType = materials.disc;
  disc->Material.setTexture(0, materials.texture);
  // Comes last because the boxes are taken from the finished vertices.
  recalculateMeshBounds(mesh);
}
