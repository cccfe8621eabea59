/*
 * Checks the geometry and colours made for radar obstacles and the landing site, by calling the
 * mesh functions directly with no device or window. An obstacle becomes a curved band of vertex
 * pairs, whose count, positions, normals and indices are compared with values worked out from its
 * angles and deviations. The colour rule is tested apart from the bands, on the two ends of a
 * vertical edge. The landing site is built into a mesh that must already hold its three buffers.
 */
#include "radarMeshes.h"

#include <SMesh.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace irr;

namespace {

// One radar at the origin, not turned, sees one obstacle straight ahead. The position holds
// azimuth and elevation in degrees, then range; the deviations follow in the same order.
RadarData radarOfOneObstacle(double sigmaAzimuth, double sigmaElevation = 1, double range = 100) {
  RadarData data;
  data.radars.push_back({{0, 0, 0, 1}, {0, 0, 0}, {{{0, 0, range}, {sigmaAzimuth, sigmaElevation, 1}, 0, 0}}});
  return data;
}

TEST(RadarMeshes, ColumnsEveryTenDegreesAtMostAcrossSixDeviations) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The band is six deviations wide. Deviation 1 gives 6° and two columns; 2 gives 12°, two steps
  // of 6° and three columns; 5 gives 30°, three steps of 10° and four columns. Each column has two
  // vertices and each step two triangles. Zero, negative and NaN deviations give no band.
  const struct {
    double sigmaAzimuth;
    u32 vertices;
    u32 triangles;
  } cases[] = {{0, 0, 0}, {-1, 0, 0}, {1, 4, 2}, {2, 6, 4}, {5, 8, 6}, {nan, 0, 0},
               // Far more columns than 16-bit indices reach: dropped, not wrapped.
               {1e9, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sigmaAzimuth);
    RadarMeshBuffer buffer;
    appendRadarBands(buffer, radarOfOneObstacle(c.sigmaAzimuth), 0, 0);
    EXPECT_EQ(c.vertices, buffer.getVertexCount());
    EXPECT_EQ(3 * c.triangles, buffer.getIndexCount());
  }
}

TEST(RadarMeshes, BandSpansTheDeviationsWhereTheRadarLooks) {
  RadarData data = radarOfOneObstacle(2, 1, 100);
  // Turned 90° about y (x, y, z, w), placed 1 m up.
  data.radars[0].orientation[1] = std::sqrt(0.5);
  // With y and w both at the root of one half, the quaternion is the sine and cosine of 45°, half
  // of the turn.
  data.radars[0].orientation[3] = std::sqrt(0.5);
  data.radars[0].relativePosition[1] = 1;
  RadarMeshBuffer buffer;
  appendRadarBands(buffer, data, 0, 0);
  ASSERT_EQ(6u, buffer.getVertexCount());
  // Column j at azimuth -6° + 6°·j; the upper vertex at +3° elevation, the lower at -3°. In the
  // radar's frame azimuth 0 looks along +z, which the turn brings to +x.
  const double e = 3 / 57.29577950560105;
  for (u32 j = 0; j < 3; ++j) {
    const double a = (-6.0 + 6.0 * j) / 57.29577950560105;
    const video::S3DVertex& upper = buffer.Vertices[2 * j];
    const video::S3DVertex& lower = buffer.Vertices[2 * j + 1];
    EXPECT_NEAR(100 * std::cos(e) * std::cos(a), upper.Pos.X, 1e-3);
    // A positive elevation lowers y: 100 times the sine of 3° is 5.23, so this vertex lies at 1 -
    // 5.23 = -4.23 and its partner at 6.23.
    EXPECT_NEAR(1 - 100 * std::sin(e), upper.Pos.Y, 1e-3);
    EXPECT_NEAR(-100 * std::cos(e) * std::sin(a), upper.Pos.Z, 1e-3);
    EXPECT_NEAR(1 + 100 * std::sin(e), lower.Pos.Y, 1e-3);
    EXPECT_FLOAT_EQ(j / 2.0f, upper.TCoords.X);
    // The normal points from the vertex to the origin, not to the radar 1 m above it; that
    // direction would differ by about 0.01 radians and miss the tolerance.
    EXPECT_NEAR(-1, upper.Normal.dotProduct(core::vector3df(upper.Pos).normalize()), 1e-5);
  }
  // Each step joins two columns by two triangles with the same winding; the second step repeats
  // the first with 2 added to each index.
  const u16 expected[] = {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4};
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(expected[i], buffer.Indices[i]) << i;
}

TEST(RadarMeshes, ObstacleColourByWhereItLiesAroundTheRotorAndThePad) {
  using V = core::vector3d<double>;
  // Pad and rotor are radii, compared with the horizontal distance. At 7.5, between 5 and 10, t =
  // (7.5 - 5) / (10 - 5) = 0.5. The edge from x = 8 to x = -8 has both ends outside the rotor but
  // crosses the aircraft, so it is red. With equal radii there is no span to grade over: 7.5 is
  // green above and red below.
  const struct {
    const char* what;
    V upper, lower;
    double pad, rotor;
    u32 colour;
  } cases[] = {
      {"below, within the rotor", {3, -1, 0}, {3, -2, 0}, 10, 5, 0x80ff0000},
      {"below, spanning the aircraft", {8, -1, 0}, {-8, -2, 0}, 10, 5, 0x80ff0000},
      {"above, within the rotor: graded from red", {3, 1, 0}, {3, 2, 0}, 10, 5, 0x80ff0000},
      {"between rotor and pad, t = 0.5", {0, 1, 7.5}, {0, 2, 7.5}, 10, 5, 0x807fff00},
      {"beyond the pad", {0, -1, 12}, {0, -2, 12}, 10, 5, 0x8000ff00},
      {"rotor not smaller than the pad", {0, 1, 7.5}, {0, 2, 7.5}, 10, 10, 0x8000ff00},
      {"rotor not smaller than the pad, below", {0, -1, 7.5}, {0, -2, 7.5}, 10, 10, 0x80ff0000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(video::SColor(c.colour).color, radarObstacleColour(c.upper, c.lower, c.pad, c.rotor).color);
  }
}

TEST(RadarMeshes, LandingSiteRingsLieFlatAroundTheAircraft) {
  scene::SMesh mesh;
  for (int i = 0; i < 3; ++i) {
    auto* buffer = new RadarMeshBuffer();
    mesh.addMeshBuffer(buffer);
    // The mesh took its own reference when the buffer was added, so the one from new is given up.
    buffer->drop();
  }
  LandingSiteMaterials materials;
  materials.rings = video::EMT_SOLID;
  buildLandingSite(mesh, nullptr, materials, 10, 5);
  // With a pad radius of 10 and a rotor radius of 5, buffers 0 and 1 reach 0.25 beyond the rotor
  // and the pad, while buffer 2 ends at the pad's radius.
  const struct {
    u32 buffer;
    float radius;
  } rings[] = {{0, 5.25f}, {1, 10.25f}, {2, 10.0f}};
  for (const auto& ring : rings) {
    SCOPED_TRACE(ring.buffer);
    const core::aabbox3df& box = mesh.getMeshBuffer(ring.buffer)->getBoundingBox();
    EXPECT_NEAR(ring.radius, box.MaxEdge.X, 0.01f);
    EXPECT_NEAR(ring.radius, box.MaxEdge.Z, 0.01f);
    EXPECT_GE(0.26f, box.MaxEdge.Y);
    EXPECT_FALSE(mesh.getMeshBuffer(ring.buffer)->getMaterial().Lighting);
  }
  EXPECT_EQ(181u, mesh.getMeshBuffer(2)->getVertexCount());
  EXPECT_FLOAT_EQ(0.005f, mesh.getMeshBuffer(0)->getMaterial().MaterialTypeParam);
  EXPECT_FLOAT_EQ(10.0f, mesh.getMeshBuffer(1)->getMaterial().MaterialTypeParam2);
  // The mesh keeps a bounding box of its own, apart from those of its buffers; it has to cover the
  // widest ring.
  EXPECT_NEAR(10.25f, mesh.getBoundingBox().MaxEdge.X, 0.01f);
}

}  // namespace
