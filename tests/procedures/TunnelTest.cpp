#include "BoundedWait.h"
#include "ProcedureFixture.h"
#include "ThreadStates.h"
#include "TunnelWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

namespace {

// A template whose first vertex is its centre, so that each copy's first vertex tells where it stands.
TunnelMeshPart marker() {
  TunnelMeshPart ring;
  for (const irr::core::vector3df& p : {irr::core::vector3df(0, 0, 0), irr::core::vector3df(1, 0, 0),
                                        irr::core::vector3df(0, 1, 0), irr::core::vector3df(-1, 0, 0)})
    ring.vertices.emplace_back(p, irr::core::vector3df(0, 0, 1), irr::video::SColor(255, 255, 255, 255),
                               irr::core::vector2df(0, 0));
  ring.indices = {0, 1, 2, 0, 2, 3};
  return ring;
}

CourseList course(std::initializer_list<std::pair<double, double>> points, bool entry = false) {
  CourseList list;
  for (const auto& [x, z] : points) list.push_back(CourseElement{offset(x, z), 1000.0, 0.0, entry});
  return list;
}

// Where the copies of a part stand, in the frame of the build: (x, z) of each first vertex.
std::vector<irr::core::vector2df> copies(const TunnelMeshPart& part) {
  std::vector<irr::core::vector2df> at;
  for (size_t i = 0; i < part.vertices.size(); i += 4) at.emplace_back(part.vertices[i].Pos.X, part.vertices[i].Pos.Z);
  return at;
}

// Copies of both parts within 1 m of the point.
int copiesAt(const TunnelMesh& mesh, irr::core::vector2df point) {
  int count = 0;
  for (const TunnelMeshPart* part : {&mesh.forward, &mesh.backward}) {
    for (const auto& at : copies(*part)) count += (at - point).getLength() < 1.0f ? 1 : 0;
  }
  return count;
}

// The offsets from the aircraft of the points of copies(), rounded to metres.
std::vector<int> northings(const TunnelMeshPart& part, float aircraftNorth) {
  std::vector<int> at;
  for (const auto& p : copies(part)) at.push_back(static_cast<int>(std::lround(p.Y + aircraftNorth)));
  return at;
}

}  // namespace

TEST(TunnelBuilder, RectanglesEvery800MetresAheadAndBehindWithOneOnTheLastPoint) {
  const TunnelBuilder builder(marker());
  ASSERT_EQ(builder.copyLimit(), 500);
  EXPECT_FLOAT_EQ(builder.length(), 40000.0f);
  TunnelMesh mesh;
  // A leg 4100 m north; the aircraft beside it 1700 m along.
  ASSERT_TRUE(builder.build(course({{0, 0}, {0, 4100}}), offset(100, 1700), 1000, 33, 33, mesh));
  EXPECT_EQ(northings(mesh.forward, 1700), (std::vector<int>{2400, 3200, 4000, 4100}));
  EXPECT_EQ(northings(mesh.backward, 1700), (std::vector<int>{1600, 800, 0}));
  EXPECT_EQ(mesh.forward.indices.size(), 4u * 6u);
  EXPECT_EQ(mesh.forward.indices[6], 4);  // the second copy's indices follow its vertices
}

TEST(TunnelBuilder, TheLastPointCarriesOneRectangleWhereverTheSpacingEnds) {
  const TunnelBuilder builder(marker());
  const struct {
    double legLength;
    double aircraftNorth;
  } cases[] = {{4000, 5000}, {4000, 3999}, {4100, 1700}, {800, 800}, {3200, -500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.legLength);
    TunnelMesh mesh;
    ASSERT_TRUE(builder.build(course({{0, 0}, {0, c.legLength}}), offset(0, c.aircraftNorth), 1000, 33, 33, mesh));
    const float north = static_cast<float>(c.legLength - c.aircraftNorth);
    EXPECT_EQ(copiesAt(mesh, {0, north}), 1);
  }
}

TEST(TunnelBuilder, FollowingLegsRestartTheirSpacingAndEarlierLegsAreStampedBackwards) {
  const TunnelBuilder builder(marker());
  TunnelMesh mesh;
  // South to north 1000 m, north 2000 m, then east 2000 m; the aircraft 400 m along the second leg.
  ASSERT_TRUE(
      builder.build(course({{0, -1000}, {0, 0}, {0, 2000}, {2000, 2000}}), offset(0, 400), 1000, 33, 33, mesh));
  const std::vector<irr::core::vector2df> ahead = copies(mesh.forward);
  ASSERT_EQ(ahead.size(), 5u);
  EXPECT_NEAR(ahead[1].Y, 1200, 1);  // 1600 m along the second leg
  EXPECT_NEAR(ahead[2].X, 0, 1);     // the third leg starts on its own start point
  EXPECT_NEAR(ahead[2].Y, 1600, 1);
  EXPECT_NEAR(ahead[4].X, 1600, 1);
  EXPECT_EQ(copiesAt(mesh, {2000, 1600}), 1);  // the closing copy on the last point
  EXPECT_EQ(copiesAt(mesh, {0, -1200}), 1);    // the first leg, stepped back from its end
}

TEST(TunnelBuilder, EntryLegsAreLightBlueAndTooShortCoursesBuildNothing) {
  const TunnelBuilder builder(marker());
  TunnelMesh mesh;
  ASSERT_TRUE(builder.build(course({{0, 0}, {0, 2000}}, true), offset(0, 0), 1000, 33, 33, mesh));
  EXPECT_EQ(mesh.forward.vertices.front().Color, irr::video::SColor(255, 124, 185, 248));
  ASSERT_TRUE(builder.build(course({{0, 0}, {0, 2000}}), offset(0, 0), 1000, 33, 33, mesh));
  EXPECT_EQ(mesh.forward.vertices.front().Color, irr::video::SColor(255, 255, 80, 255));
  const unsigned version = mesh.version;
  EXPECT_FALSE(builder.build(course({{0, 0}}), offset(0, 0), 1000, 33, 33, mesh));
  EXPECT_FALSE(builder.build(course({{0, 0}, {0, 0}}), offset(0, 0), 1000, 33, 33, mesh));
  EXPECT_EQ(mesh.version, version);
}

TEST(TunnelWorker, BuildsWhenTheCourseIsNewOrTheAircraftFlewHalfTheTunnel) {
  TunnelWorker worker(marker(), false);
  const CourseList north = course({{0, 0}, {0, 100000}});
  worker.wake();
  EXPECT_EQ(worker.getBuildCount(), 0u);
  // A new course while no position is known waits for one.
  worker.handOver(false, offset(0, 0), 1000, &north);
  worker.wake();
  EXPECT_EQ(worker.getBuildCount(), 0u);
  worker.handOver(true, offset(0, 0), 1000, nullptr);
  worker.wake();
  EXPECT_EQ(worker.getBuildCount(), 1u);
  ASSERT_TRUE(worker.handOver(true, offset(0, 100), 1000, nullptr));
  worker.activate();
  EXPECT_FALSE(worker.getActiveMesh().forward.vertices.empty());
  worker.wake();
  EXPECT_EQ(worker.getBuildCount(), 1u);  // 100 m is not half the tunnel
  worker.handOver(true, offset(0, 20100), 1000, nullptr);
  worker.wake();
  EXPECT_EQ(worker.getBuildCount(), 2u);
  // Without a hand-over step between two wakes nothing is built.
  worker.wake();
  EXPECT_EQ(worker.getBuildCount(), 2u);
}

// The thread sleeps until a hand-over can make a build due: a still screen without a flown
// procedure hands over an unknown aircraft and no course, and the thread does not wake for it (it
// used to wake each period); a known aircraft with a course is built from.
TEST(TunnelWorker, TheThreadWakesOnlyForAHandOverThatCanMakeABuildDue) {
  const std::set<pid_t> before = threadstates::threadIds();
  TunnelWorker worker(marker(), true, std::chrono::milliseconds(10));
  const pid_t thread = threadstates::startedSince(before);
  ASSERT_NE(thread, 0);
  ASSERT_TRUE(threadstates::waitUntilAsleep(thread));
  const long asleep = threadstates::sleepsOf(thread);
  worker.handOver(false, offset(0, 0), 1000, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(threadstates::sleepsOf(thread), asleep);
  const CourseList north = course({{0, 0}, {0, 100000}});
  worker.handOver(true, offset(0, 0), 1000, &north);
  EXPECT_TRUE(boundedwait::waitUntil([&] { return worker.getBuildCount() != 0; }));
  EXPECT_EQ(worker.getBuildCount(), 1u);
}

TEST(TunnelWorker, HandOversWhileTheWorkerBuildsLeaveTheMeshesWhole) {
  TunnelWorker worker(marker(), false);
  const CourseList courses[] = {course({{0, 0}, {0, 50000}}), course({{0, 0}, {50000, 0}})};
  std::thread builds([&worker] {
    for (int i = 0; i < 200; ++i) worker.wake();
  });
  for (int i = 0; i < 200; ++i) {
    if (worker.handOver(true, offset(0, i * 100.0), 1000, &courses[i % 2])) worker.activate();
    const TunnelMesh& shown = worker.getActiveMesh();
    EXPECT_EQ(shown.forward.vertices.size() * 6, shown.forward.indices.size() * 4);
  }
  builds.join();
}
