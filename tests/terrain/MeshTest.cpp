/*
 * Tests the terrain meshes in two stages: the bare grids with their vertex layout and triangle
 * order, then what TerrainMeshBuilder makes of them over small sets of test tiles. Tests that need
 * heights write tiles first, most of them prepare the coarser levels next, and only then build.
 * The builder remembers its last builds, which decide when a new mesh is due and how far its
 * centre leads the aircraft, so the order of the build calls inside a test matters.
 */
#include "MMData.h"
#include "TerrainFixtures.h"
#include "TerrainMeshBuilder.h"
#include "mathUtils.h"
#include "oceanTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

namespace {

constexpr double GRID = 1000;

// Gives each test a builder with no build behind it, plus an active and a wide mesh that have not
// been built into.
class MeshTest : public TerrainTest {
 protected:
  // The base fixture is constructed first, so the terrain root exists when the builder takes its
  // plain pointer. The 128 matches the side of the grid in mesh.
  MeshTest() : builder(terrain.root.get(), 128, 0.4f) {}

  // The position d metres north of the place.
  static ChartPosition north(const ChartPosition& place, double d) { return Vector3df642ChartPosition(place, {0, 0, d}); }

  TerrainMeshBuilder builder;
  std::unique_ptr<TerrainMesh> mesh = createActiveTerrainMesh(128);
  std::unique_ptr<TerrainMesh> wide = createWideTerrainMesh();
  const ChartPosition alps{8.5, 47.5};
};

// Averages the triangle's three corners and measures from the origin, the middle of the active
// grid. Triangle 2, for example, uses indices 6, 7 and 8.
float centroidDistance(const TerrainMesh& mesh, size_t triangle) {
  irr::core::vector3df sum(0, 0, 0);
  for (size_t k = 0; k < 3; ++k) sum += mesh.vertices[mesh.indices[3 * triangle + k]].Pos;
  return (sum / 3.0f).getLength();
}

}  // namespace

TEST(TerrainMeshes, TheActiveGridDrawsItsNearestTrianglesLast) {
  // A side of 128 gives 16384 vertices and 6 * 127 * 127 = 96774 indices; 181 gives 32761 and
  // 194400. The even side puts a cell in the middle, the odd one a vertex.
  for (const int n : {128, 181}) {
    const std::unique_ptr<TerrainMesh> mesh = createActiveTerrainMesh(n);
    ASSERT_EQ(mesh->vertices.size(), static_cast<size_t>(n * n));
    ASSERT_EQ(mesh->indices.size(), static_cast<size_t>(6 * (n - 1) * (n - 1)));
    std::set<std::pair<int, int>> quads;
    // Starts beyond any distance in the grid, so the first triangle passes.
    float previous = 1e9f;
    for (size_t t = 0; t < mesh->indices.size() / 3; ++t) {
      const float distance = centroidDistance(*mesh, t);
      // The small tolerance lets triangles at equal distance differ by float rounding.
      ASSERT_LE(distance, previous + 1e-6f) << "triangle " << t;
      previous = distance;
    }
    EXPECT_LT(previous, 0.02f);
    // The first vertex is the north-west corner: X runs east and Z north.
    EXPECT_EQ(mesh->vertices[0].Pos, irr::core::vector3df(-1, 0, 1));
    EXPECT_EQ(mesh->vertices.back().TCoords, irr::core::vector2df(1, 1));
  }
}

TEST(TerrainMeshes, TheWideRingsRunFromTheOutsideIn) {
  const std::unique_ptr<TerrainMesh> wide = createWideTerrainMesh();
  // 142 rings of 230 vertices make 32660; the 141 bands between them, each closed round with 230
  // quads of 6 indices, make 194580.
  ASSERT_EQ(wide->vertices.size(), 32660u);
  ASSERT_EQ(wide->indices.size(), 194580u);
  EXPECT_NEAR(wide->vertices[0].Pos.Z, 5000, 1e-3);
  // Ring r starts at vertex r * 230, so this is the first vertex of the outermost ring.
  EXPECT_NEAR(wide->vertices[141 * 230].Pos.getLength(), 223444.56, 0.5);
  const std::vector<uint16_t> last(wide->indices.end() - 6, wide->indices.end());
  // The last quad drawn joins ring 0 (vertices 0 and 1) to ring 1 (230 and 231), next to the
  // viewer.
  EXPECT_EQ(last, (std::vector<uint16_t>{230, 231, 1, 230, 1, 0}));
  const std::vector<uint16_t> first(wide->indices.begin(), wide->indices.begin() + 6);
  // The first quad drawn closes the outermost band: it joins the last vertex of the outer ring,
  // 32659, to that ring's first, 32430, and to the ring inside it.
  EXPECT_EQ(first, (std::vector<uint16_t>{140 * 230 + 230 + 229, 141 * 230, 140 * 230, 140 * 230 + 230 + 229,
                                          140 * 230, 140 * 230 + 229}));
  EXPECT_EQ(wide->box.MaxEdge.X, 10258246.0f);
  EXPECT_EQ(wide->box.MaxEdge.Y, 0.0f);
}

TEST_F(MeshTest, FlatSeaLevelReportsARangeOfOneMetre) {
  // Nine tiles, so the place at 8.5, 47.5 has data on every side.
  for (int longitude = 7; longitude <= 9; ++longitude) {
    for (int latitude = 46; latitude <= 48; ++latitude) ASSERT_TRUE(terrain.write(longitude, latitude, terraintiles::flat(0)));
  }
  ASSERT_TRUE(terrain.prepareLevels());
  const TerrainMeshStatistics active = builder.buildActiveMesh(*mesh, alps, 1000, GRID);
  EXPECT_FALSE(active.undefined);
  EXPECT_EQ(active.minimum, 0);
  // The maximum is reported one above the minimum although every height is 0, so the range and the
  // box's height are not zero.
  EXPECT_EQ(active.maximum, 1);
  EXPECT_EQ(mesh->box.MinEdge, irr::core::vector3df(-10000, 0, -10000));
  EXPECT_EQ(mesh->box.MaxEdge, irr::core::vector3df(10000, 1, 10000));
  for (const auto& vertex : mesh->vertices) ASSERT_NEAR(vertex.Normal.Y, 1, 1e-6);
  const TerrainMeshStatistics ring = builder.buildWideMesh(*wide, alps, GRID);
  EXPECT_EQ(ring.maximum, 1);
  // The inner ring is lowered by the range of the real heights, 0 here, and not by the reported
  // range of 1.
  EXPECT_EQ(wide->vertices[0].Pos.Y, 0);
  // Each mesh keeps its own box: the wide one its whole extent.
  EXPECT_EQ(wide->box.MaxEdge.X, 10258246.0f);
  EXPECT_EQ(mesh->box.MaxEdge, irr::core::vector3df(10000, 1, 10000));
}

// Without a tile a build still returns, with the undefined flag set and an average of 0, so
// callers must look at the flag.
TEST_F(MeshTest, NoTerrainDataLeavesTheMeshesUndefined) {
  const TerrainMeshStatistics active = builder.buildActiveMesh(*mesh, alps, 1000, GRID);
  EXPECT_TRUE(active.undefined);
  EXPECT_EQ(active.average, 0);
  EXPECT_TRUE(builder.buildWideMesh(*wide, alps, GRID).undefined);
}

TEST_F(MeshTest, RampsGiveHeightsNormalsAndTheInnerRingBelowThem) {
  ASSERT_TRUE(terrain.write(8, 47, terraintiles::ramp(0, 1200)));
  ASSERT_TRUE(terrain.prepareLevels());
  const TerrainMeshStatistics active = builder.buildActiveMesh(*mesh, alps, 1000, GRID);
  // The ramp rises from 0 to 1200 over one degree of longitude, so its middle is at 600. The mesh
  // reaches 10 km each way, about 0.13 degrees here, which gives heights of roughly 440 to 760.
  EXPECT_NEAR(active.average, 600, 30);
  EXPECT_LT(active.minimum, 500);
  EXPECT_GT(active.maximum, 700);
  EXPECT_EQ(mesh->box.MinEdge.Y, static_cast<float>(active.minimum));
  // The ground rises eastwards: the normals lean west.
  EXPECT_LT(mesh->vertices[64 * 128 + 64].Normal.X, -0.01f);
  EXPECT_GT(mesh->vertices[64 * 128 + 64].Normal.Y, 0.9f);
  // The inner ring lies the whole range below the lowest sample.
  builder.buildWideMesh(*wide, alps, GRID);
  float lowest = 1e9f, highest = -1e9f;
  // Starts at 230 to leave out the inner ring, whose lowered heights would distort the range it is
  // checked against.
  for (size_t i = 230; i < wide->vertices.size(); ++i) {
    lowest = std::min(lowest, wide->vertices[i].Pos.Y);
    highest = std::max(highest, wide->vertices[i].Pos.Y);
  }
  // With samples from 0 to 1200, for example, the inner ring would lie at -1200.
  EXPECT_FLOAT_EQ(wide->vertices[5].Pos.Y, lowest - (highest - lowest));
}

// The second mesh of newActiveMesh reuses the triangles of the first; builds into both end as
// builds into full grids do, their versions counting the builds.
TEST_F(MeshTest, FreshMeshesBuildAsFullGridsDo) {
  // Heights near the centre only: the coarser levels are not prepared.
  ASSERT_TRUE(terrain.write(8, 47, terraintiles::ramp(0, 1200)));
  // A second builder, so that both go through the same history of builds; one builder for both
  // meshes would give the second a different lead.
  TerrainMeshBuilder reference(terrain.root.get(), 128, 0.4f);
  // The second place is far enough away to bring in the lead along the track, and its pass tests
  // the mesh that reuses triangles.
  for (const ChartPosition& place : {alps, north(alps, 301)}) {
    const std::unique_ptr<TerrainMesh> fresh = builder.newActiveMesh();
    const std::unique_ptr<TerrainMesh> full = createActiveTerrainMesh(128);
    builder.buildActiveMesh(*fresh, place, 1000, GRID);
    reference.buildActiveMesh(*full, place, 1000, GRID);
    EXPECT_EQ(fresh->indices, full->indices);
    ASSERT_EQ(fresh->vertices.size(), full->vertices.size());
    // Compared byte for byte, so even a rounding difference in a position or normal fails.
    EXPECT_EQ(std::memcmp(fresh->vertices.data(), full->vertices.data(),
                          full->vertices.size() * sizeof(irr::video::S3DVertex)),
              0);
    EXPECT_EQ(fresh->box, full->box);
    EXPECT_EQ(fresh->version, full->version);
  }
}

TEST_F(MeshTest, RebuildsWhenTheAircraftMovedOrClimbedFarEnough) {
  // No tiles are written: the builder remembers where it built even when the result is undefined.
  builder.buildActiveMesh(*mesh, alps, 1000, GRID);
  builder.buildWideMesh(*wide, alps, GRID);
  // The pairs enclose the limits: 300 m of movement or 100 m of climb for the active mesh, 5000 m
  // of movement for the wide one.
  EXPECT_FALSE(builder.activeMeshDue(north(alps, 299), 1000));
  EXPECT_TRUE(builder.activeMeshDue(north(alps, 301), 1000));
  EXPECT_TRUE(builder.activeMeshDue(alps, 1101));
  EXPECT_FALSE(builder.activeMeshDue(alps, 1099));
  EXPECT_FALSE(builder.wideMeshDue(north(alps, 4999)));
  EXPECT_TRUE(builder.wideMeshDue(north(alps, 5001)));
  // A new active mesh leads the aircraft by 150 m along its track; a climb alone gives no lead.
  const TerrainMeshStatistics moved = builder.buildActiveMesh(*mesh, north(alps, 301), 1000, GRID);
  // Built at 301 m and led by 150 m, the centre lies at 451 m.
  EXPECT_NEAR(calcDistance2(moved.centre, north(alps, 451)), 0, 0.5);
  const TerrainMeshStatistics climbed = builder.buildActiveMesh(*mesh, north(alps, 301), 1200, GRID);
  EXPECT_NEAR(calcDistance2(climbed.centre, north(alps, 301)), 0, 0.01);
  const TerrainMeshStatistics far = builder.buildWideMesh(*wide, north(alps, 6000), GRID);
  // The wide mesh leads by 2500 m: 6000 + 2500 = 8500.
  EXPECT_NEAR(calcDistance2(far.centre, north(alps, 8500)), 0, 1);
  // After the sensors were missing both come at once, centred on the aircraft.
  builder.forgetBuilds();
  EXPECT_TRUE(builder.activeMeshDue(north(alps, 301), 1200));
  EXPECT_TRUE(builder.wideMeshDue(north(alps, 6000)));
  // The aircraft has moved 301 m since the last build, but with that build forgotten there is no
  // track to lead along.
  EXPECT_NEAR(calcDistance2(builder.buildActiveMesh(*mesh, alps, 1200, GRID).centre, alps), 0, 0.01);
}

TEST_F(MeshTest, VerticesAcrossTheDateLineFindTheirTiles) {
  // Checks the test's premise: neither tile may be listed as all ocean.
  ASSERT_FALSE(isAllOcean(static_cast<unsigned>(terraintiles::leafId(179, 67))));
  ASSERT_FALSE(isAllOcean(static_cast<unsigned>(terraintiles::leafId(180, 67))));
  ASSERT_TRUE(terrain.write(179, 67, terraintiles::flat(300)));
  ASSERT_TRUE(terrain.write(180, 67, terraintiles::flat(500)));
  ASSERT_TRUE(terrain.prepareLevels());
  // Longitude -180 is the edge between tiles 179 and 180, which are numbered eastwards past 180
  // and not from -180.
  const TerrainMeshStatistics statistics = builder.buildActiveMesh(*mesh, {-180.0, 67.5}, 1000, GRID);
  EXPECT_FALSE(statistics.undefined);
  // Column 1 lies near the mesh's west edge, in tile 179, and column 126 near its east edge, in
  // tile 180.
  EXPECT_EQ(mesh->vertices[64 * 128 + 1].Pos.Y, 300);
  EXPECT_EQ(mesh->vertices[64 * 128 + 126].Pos.Y, 500);
}

TEST_F(MeshTest, TheGridOriginMovesOnlyByWholeSteps) {
  const ChartPosition origin = builder.getGridOrigin();
  const ChartPosition near = Vector3df642ChartPosition(origin, {1900, 0, 0});
  // 1900 m away is still near enough to leave the origin alone, though it is more than one grid
  // step.
  builder.relocateGridOriginIfRequired(near, GRID);
  EXPECT_EQ(builder.getGridOrigin().longitude, origin.longitude);
  const ChartPosition beyond = Vector3df642ChartPosition(origin, {2100, 0, 1300});
  builder.relocateGridOriginIfRequired(beyond, GRID);
  // The offset of 2100 east and 1300 north is cut down to whole steps of 1000, giving 2000 and
  // 1000, so the grid lines stay where they were.
  const irr::core::vector3d<double> moved = ChartPosition2Vector3df64(origin, builder.getGridOrigin(), 0, 10000);
  EXPECT_NEAR(moved.X, 2000, 0.01);
  EXPECT_NEAR(moved.Z, 1000, 0.01);
}
