/*
 * Drives a TerrainManager against a fake host, small test tiles in a temporary folder and a clock
 * moved by hand. A typical test makes a manager, files a request for an image or a height profile,
 * then moves the clock in 500 ms steps and calls Update until the result has come back. How many
 * steps that takes is not fixed, so waits go through a bounded stepUntil whose result is asserted.
 * The fake host records hooks, reads and deliveries, and the tests compare those records with the
 * heights written into the tiles.
 */
#include "BoundedWait.h"
#include "DiagnosticsCapture.h"
#include "IProgressOutput.h"
#include "ITerrainHost.h"
#include "ITerrainPointCallback.h"
#include "ImageCall.h"
#include "IniFile.h"
#include "ManualClock.h"
#include "PointCall.h"
#include "TerrainFixtures.h"
#include "TerrainManager.h"

#include <gtest/gtest.h>

#include <irrlicht.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The UL on the first factor makes the whole product unsigned long; the 8 GiB used in make() would
// not fit in 32 bits.
constexpr unsigned long TERRAIN_GIB = 1024UL * 1024 * 1024;

struct QuietProgress : IProgressOutput {
  bool renderAll(const wchar_t*, double, bool, bool) override { return false; }
  void setGUIVisible(bool visible) override { shown += visible ? 1 : 0; }
  void hideOtherGUI() override {}
  void showOtherGUI() override {}
  int shown = 0;
};

// The program around the manager: the aircraft, the panels' hooks and deliveries.
class FakeHost : public ITerrainHost {
 public:
  // Counts the call even when it fails, so reads shows how often an Update got as far as asking.
  // Without sensors it returns false and leaves the output arguments as they were.
  bool readAircraft(ChartPosition& p, double& a, bool& records) override {
    ++reads;
    if (!sensors) return false;
    p = position;
    a = altitude;
    records = recordsPresent;
    return true;
  }
  units::LengthUnit distanceUnit() override { return unit; }
  // The hooks append one letter each, small for the near mesh and capital for the wide one, so the
  // string keeps the order of the calls as well as their kind.
  void onTerrainNodesDelete() override { hooks += "d"; }
  void onTerrainMeshExchanged() override { hooks += "e"; }
  void onWideTerrainNodesDelete() override { hooks += "D"; }
  void onWideTerrainMeshExchanged() override { hooks += "E"; }
  bool isValidPanel(IPanel* panel) override { return validPanels.count(panel) != 0; }
  // As the program's host does it: 32-bit ARGB images only.
  void takeImagePixels(ImageCall& call) override {
    // An image of another format leaves the call's pixels and size as they were, which is how a
    // test gets an image that comes back undefined.
    if (call.image->getColorFormat() != irr::video::ECF_A8R8G8B8) return;
    call.pixels = static_cast<uint32_t*>(call.image->lock());
    call.image->unlock();
    call.width = call.image->getDimension().Width;
    call.height = call.image->getDimension().Height;
  }
  // Stores a copy of the call. Its image pointer still refers to an image the fixture owns, so
  // tests can read the pixels later.
  void deliverTerrainImage(const ImageCall& call) override { delivered.push_back(call); }
  IProgressOutput* progressPage() override { return &progress; }
  void hideScreensForPreparation() override { ++hidden; }
  void showScreensAfterPreparation() override { ++restored; }
  void showState(const wchar_t*) override {}

  bool sensors = true;
  bool recordsPresent = true;
  // Lies on the flat ground the fixture writes, so a manager finds terrain under the aircraft
  // without further setup.
  ChartPosition position{8.5, 47.5};
  double altitude = 1500;
  units::LengthUnit unit = units::NAUTICAL_MILES;
  int reads = 0;
  std::string hooks;
  // Empty at first: a test has to enter a panel here before the host accepts it as valid.
  std::set<IPanel*> validPanels;
  std::vector<ImageCall> delivered;
  QuietProgress progress;
  int hidden = 0, restored = 0;
};

struct Profiles : ITerrainPointCallback {
  // Takes ownership of the call, which then lives as long as this object. Raw pointers a test kept
  // to it stay usable until then.
  void OnPointCallResult(PointCall* call) override { received.emplace_back(call); }
  std::vector<std::unique_ptr<PointCall>> received;
};

// Gives distinct made-up addresses, 0x1000 for panel 1 and 0x2000 for panel 2. They serve as
// identities to compare and must not be dereferenced.
IPanel* panel(int n) { return reinterpret_cast<IPanel*>(static_cast<uintptr_t>(0x1000 * n)); }

class TerrainManagerTest : public ::testing::Test {
 protected:
  // Flat ground at 700 m around 8.5 E 47.5 N, on every level of the tree.
  TerrainManagerTest() {
    TestTerrain tree(tmp.path());
    // Climbs from the leaf through getParent() until it gives null, so the tile's ancestors up to
    // the root get a file of their own. The files exist before a test makes its manager.
    for (MMTerrainNode* node = tree.node(terraintiles::leafId(8, 47)); node; node = node->getParent()) {
      tree.writeId(node->getId(), terraintiles::flat(700));
    }
  }
  std::unique_ptr<TerrainManager> make(bool checkDirty = false) {
    // Memory and processor count are fixed here, not read from the machine, so the tests run with
    // the same settings everywhere. The host is a fixture member and so outlives a manager held in
    // a test's local variable.
    TerrainManagerSettings settings;
    settings.systemMemory = 8 * TERRAIN_GIB;
    settings.processorCount = 4;
    return std::make_unique<TerrainManager>(&host, settings, tmp.path(), checkDirty, TerrainManager::QUADTREE, 22);
  }
  // Steps the manager every 500 ms (of the test's clock) until the condition holds (bounded).
  bool stepUntil(TerrainManager& manager, const std::function<bool()>& condition) {
    // The clock moves before each Update, because an Update less than 500 ms after the last one
    // does not read the aircraft. Callers must assert the result, since the wait can end with the
    // condition still false.
    return boundedwait::stepUntil(
        [&] {
          clock.advanceMs(500);
          manager.Update();
        },
        condition);
  }
  // Images of the manager's pixel format, owned by the test.
  irr::video::IImage* image(unsigned int side, irr::video::ECOLOR_FORMAT format = irr::video::ECF_A8R8G8B8) {
    // The vector owns the image and the caller gets a plain pointer. That pointer stays good when
    // the vector grows, as only the owning pointers move.
    images.emplace_back(device->getVideoDriver()->createImage(format, irr::core::dimension2du(side, side)));
    return images.back().get();
  }

  // Irrlicht objects are reference counted, so the reference from createImage is given back with
  // drop() and not with delete.
  struct Drop {
    void operator()(irr::video::IImage* image) const { image->drop(); }
  };
  TempDir tmp;
  FakeHost host;
  ManualClock clock{100};
  DiagnosticsCapture quiet;
  // The null driver needs no window or graphics hardware but still creates images in memory.
  irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL);
  std::vector<std::unique_ptr<irr::video::IImage, Drop>> images;

  ~TerrainManagerTest() override {
    // Members are destroyed after this body, so without the clear the images would be dropped
    // after the device.
    images.clear();
    device->drop();
  }
};

}  // namespace

TEST_F(TerrainManagerTest, UpdatesEveryHalfSecond) {
  auto manager = make();
  manager->Update();
  EXPECT_EQ(host.reads, 1);
  // At 499 ms the next read is not yet due; one more millisecond makes exactly 500, which is
  // enough.
  clock.advanceMs(499);
  manager->Update();
  EXPECT_EQ(host.reads, 1);
  clock.advanceMs(1);
  manager->Update();
  EXPECT_EQ(host.reads, 2);
}

TEST_F(TerrainManagerTest, BuildsBothMeshesAndMeasuresTheElevation) {
  auto manager = make();
  // Before a mesh is built there is no elevation to give: the flag chooses between infinity
  // (false) and 0 (true).
  EXPECT_TRUE(std::isinf(manager->getCurrentElevation(false)));
  EXPECT_EQ(manager->getCurrentElevation(true), 0);
  const TerrainMesh* before = manager->getActiveMesh();
  // The two meshes may arrive in either order, so the wait needs both exchange letters.
  ASSERT_TRUE(stepUntil(*manager, [&] { return host.hooks.find('E') != std::string::npos && host.hooks.find('e') != std::string::npos; }));
  // The letters must be neighbours: the delete hook comes directly before the exchange of the same
  // mesh, with no hook of the other mesh in between.
  EXPECT_EQ(host.hooks.find("de") != std::string::npos, true);
  EXPECT_EQ(host.hooks.find("DE") != std::string::npos, true);
  EXPECT_NE(manager->getActiveMesh(), before);
  EXPECT_EQ(manager->getCurrentElevation(false), 700);
  EXPECT_EQ(manager->getMinTerrainElevationInVicinity(), 700);
  // On level ground at 700 the maximum is given as 701, so the two limits differ even here.
  EXPECT_EQ(manager->getMaxTerrainElevationInVicinity(), 701);
  EXPECT_FALSE(manager->isWholeMeshUndefined());
  EXPECT_NEAR(manager->getActiveMeshPosition().longitude, 8.5, 1e-9);
  EXPECT_EQ(manager->getActiveMeshRadius(), 10000);
  EXPECT_EQ(manager->getActiveWideMeshRadius(), 10258245.76766247);
  // Each mesh shown keeps its own box.
  EXPECT_EQ(manager->getActiveMesh()->box.MaxEdge.X, 10000);
  // A float above 8388608 (2^23) can hold whole numbers only, so the radius 10258245.77 becomes
  // 10258246 in the box.
  EXPECT_EQ(manager->getActiveWideMesh()->box.MaxEdge.X, 10258246.0f);
  // Standing still builds nothing new.
  const std::string hooks = host.hooks;
  for (int i = 0; i < 6; ++i) {
    clock.advanceMs(500);
    manager->Update();
  }
  EXPECT_EQ(host.hooks, hooks);
}

TEST_F(TerrainManagerTest, WithoutSensorsNothingIsHandedOver) {
  host.sensors = false;
  auto manager = make();
  manager->requestTerrainImage(panel(1), {8.2, 47.8}, {8.8, 47.2}, image(8));
  // The panel becomes valid after its request was filed, so this also shows that filing does not
  // turn away a panel the host does not know yet.
  host.validPanels.insert(panel(1));
  for (int i = 0; i < 5; ++i) {
    clock.advanceMs(500);
    manager->Update();
  }
  EXPECT_TRUE(host.delivered.empty());
  EXPECT_TRUE(host.hooks.empty());
  // The request was held and not lost: it is delivered once the sensors are back, without being
  // asked for again.
  host.sensors = true;
  ASSERT_TRUE(stepUntil(*manager, [&] { return !host.delivered.empty(); }));
}

TEST_F(TerrainManagerTest, APanelGetsOnlyItsNewestImage) {
  auto manager = make();
  host.validPanels = {panel(1), panel(2)};
  irr::video::IImage* old = image(4);
  irr::video::IImage* newer = image(4);
  // 64 bytes are the whole image, 4 x 4 pixels of 4 bytes. Zeroed, it shows later whether anything
  // was drawn into it.
  std::memset(old->lock(), 0, 64);
  manager->requestTerrainImage(panel(1), {8.2, 47.8}, {8.8, 47.2}, old);
  manager->requestTerrainImage(panel(1), {8.2, 47.8}, {8.8, 47.2}, newer);
  manager->requestTerrainImage(panel(2), {8.2, 47.8}, {8.8, 47.2}, image(4, irr::video::ECF_R8G8B8));
  manager->requestTerrainImage(panel(3), {8.2, 47.8}, {8.8, 47.2}, image(4));  // a panel no longer there
  ASSERT_TRUE(stepUntil(*manager, [&] { return host.delivered.size() >= 2; }));
  EXPECT_EQ(host.delivered[0].image, newer);
  // Pixel 5 is the second one in the second row of the 4 x 4 image. The mask compares the low 16
  // bits and leaves the upper ones open.
  EXPECT_EQ(static_cast<uint32_t*>(newer->lock())[5] & 0xffff, 12700u);
  // Still zero: the request that was replaced was never drawn.
  EXPECT_EQ(static_cast<uint32_t*>(old->lock())[5], 0u);
  EXPECT_FALSE(host.delivered[0].allUndefined);
  EXPECT_EQ(host.delivered[0].maximumHeight, 700);
  // Another colour format comes back untouched and undefined.
  EXPECT_TRUE(host.delivered[1].allUndefined);
  // Four requests end in two deliveries: one was replaced by a newer one and one belonged to a
  // panel the host does not accept.
  EXPECT_EQ(host.delivered.size(), 2u);
}

// The log tells when the images asked for are done, at the Update after the last delivery (the
// panel drew it and could have asked again), once for the burst and with its time.
TEST_F(TerrainManagerTest, TheLogSaysWhenNoImageIsOutstanding) {
  auto manager = make();
  host.validPanels = {panel(1)};
  // take() returns the text captured so far and empties it, so messages from making the manager do
  // not count below.
  quiet.take();
  manager->requestTerrainImage(panel(1), {8.2, 47.8}, {8.8, 47.2}, image(8));
  ASSERT_TRUE(stepUntil(*manager, [&] { return !host.delivered.empty(); }));
  EXPECT_EQ(quiet.take().find("none waiting"), std::string::npos) << "told with the delivery";
  // Asked again after the delivery, before the next Update: the burst goes on.
  manager->requestTerrainImage(panel(1), {8.3, 47.8}, {8.9, 47.2}, image(8));
  ASSERT_TRUE(stepUntil(*manager, [&] { return host.delivered.size() == 2; }));
  EXPECT_EQ(quiet.take().find("none waiting"), std::string::npos);
  clock.advanceMs(500);
  manager->Update();
  const std::string told = quiet.take();
  // Both images are counted in one message, because the second request came before an Update had
  // found nothing outstanding.
  EXPECT_NE(told.find("Terrain: 2 map images in "), std::string::npos) << told;
  EXPECT_NE(told.find(" s, none waiting\n"), std::string::npos) << told;
  for (int i = 0; i < 3; ++i) {
    clock.advanceMs(500);
    manager->Update();
  }
  EXPECT_EQ(quiet.take(), "") << "told once";
}

TEST_F(TerrainManagerTest, ADeletedPanelGetsNothing) {
  auto manager = make();
  host.validPanels = {panel(1)};
  manager->requestTerrainImage(panel(1), {8.2, 47.8}, {8.8, 47.2}, image(16));
  // One Update runs before the withdrawal, so the request may already be in work when it is taken
  // back.
  clock.advanceMs(500);
  manager->Update();
  // The panel stays valid for the host, so an image held back below is due to this call and not to
  // the host's check.
  manager->deleteTerrainImageRequestsFromCaller(panel(1));
  for (int i = 0; i < 4; ++i) {
    clock.advanceMs(500);
    manager->Update();
  }
  EXPECT_TRUE(host.delivered.empty());
}

TEST_F(TerrainManagerTest, OnlyTheNewestProfileOfACallerIsServed) {
  auto manager = make();
  Profiles profiles;
  auto* first = new PointCall(&profiles, 1, 1, 0);
  auto* second = new PointCall(&profiles, 2, 0.001, 0);
  second->positions = {{8.5, 47.5}, {8.6, 47.6}};
  // Handing a call over gives up its ownership, so first is not touched again after this.
  manager->requestHeightPoints(first);
  manager->requestHeightPoints(second);
  ASSERT_TRUE(stepUntil(*manager, [&] { return !profiles.received.empty(); }));
  ASSERT_EQ(profiles.received.size(), 1u);
  EXPECT_EQ(profiles.received[0].get(), second);
  EXPECT_EQ(second->heights, (std::vector<float>{700, 700}));
  // Requests still held when the manager goes are deleted with it.
  manager->requestHeightPoints(new PointCall(&profiles, 1, 1, 0));
}

TEST_F(TerrainManagerTest, PausesAndGoesOn) {
  auto manager = make();
  // The state is checked with no step in between, so pauseThread(true) must have the thread paused
  // by the time it returns.
  manager->pauseThread(true);
  EXPECT_TRUE(manager->isThreadPaused());
  manager->OnMustFreeMemory();
  // The same step from 22 to 19 as the first shrink in the TerrainTileCache test.
  EXPECT_EQ(manager->getCacheCapacity(), 19);
  // This is a request and takes effect later, hence the wait for the thread to leave its pause.
  manager->setPauseThreadRequest(false);
  ASSERT_TRUE(stepUntil(*manager, [&] { return !manager->isThreadPaused(); }));
}

TEST_F(TerrainManagerTest, GridSizeFollowsTheDistanceUnit) {
  // Half a statute mile is 1609.344 / 2 = 804.672 m and half a nautical mile 1852 / 2 = 926 m.
  // Feet share the nautical grid and metres the kilometre one.
  EXPECT_EQ(TerrainManager::gridSizeForDistanceUnit(units::STATUTE_MILES), 804.672);
  EXPECT_EQ(TerrainManager::gridSizeForDistanceUnit(units::FEET), 926);
  EXPECT_EQ(TerrainManager::gridSizeForDistanceUnit(units::NAUTICAL_MILES), 926);
  EXPECT_EQ(TerrainManager::gridSizeForDistanceUnit(units::KILOMETRES), 1000);
  EXPECT_EQ(TerrainManager::gridSizeForDistanceUnit(units::METRES), 1000);
  host.altitude = 2000;
  // No Update runs here: the amount is already set when the manager has been made.
  EXPECT_EQ(make()->getSampleAmount(), 128);
}

TEST_F(TerrainManagerTest, TheDirtyMarkerIsClearedOnlyAfterASuccessfulPreparation) {
  const std::string marker = tmp.path() + "/dirty.ini";
  tmp.write("dirty.ini", "dirty=1\n");
  auto manager = make(false);
  // With false the check starts no preparation, although the marker says dirty=1.
  manager->dirtyCheck(false);
  EXPECT_EQ(host.hidden, 0);
  // A level file that cannot be written: the marker stays, so the preparation runs again.
  const int level = terraintiles::leafId(8, 47) - 1;  // the level-5 node above the tile
  // The fixture wrote this file, and mkdir fails on a name that exists, so it has to go first. A
  // folder of that name then makes writing the file fail, whatever rights the test runs with.
  std::remove((tmp.path() + "/" + std::to_string(level) + ".terr").c_str());
  ASSERT_EQ(mkdir((tmp.path() + "/" + std::to_string(level) + ".terr").c_str(), 0700), 0);
  manager->dirtyCheck(true);
  EXPECT_EQ(host.hidden, 1);
  // The screens come back after a failed preparation too.
  EXPECT_EQ(host.restored, 1);
  EXPECT_EQ(IniFile(marker).get("", "dirty"), "1");
  // rmdir removes an empty folder only. With the name free, the second preparation can write the
  // file.
  ASSERT_EQ(rmdir((tmp.path() + "/" + std::to_string(level) + ".terr").c_str()), 0);
  manager->dirtyCheck(true);
  EXPECT_EQ(IniFile(marker).get("", "dirty"), "0");
  EXPECT_EQ(host.hidden, 2);
  // The thread goes on afterwards.
  ASSERT_TRUE(stepUntil(*manager, [&] { return !manager->isThreadPaused(); }));
}

// A profile across a ridge, as the route's profile asks for it, drawn as the profile image colours
// it and left as terrain-profile-ridge.png.
TEST_F(TerrainManagerTest, AProfileAcrossARidge) {
  // Written before the manager is made, so no earlier state of this tile can be in its cache.
  ASSERT_TRUE(terraintiles::writeTile(tmp.path() + "/", terraintiles::leafId(10, 47), terraintiles::ridge(1200, 3200)));
  auto manager = make();
  Profiles profiles;
  constexpr unsigned int WIDTH = 400, HEIGHT = 200;
  auto* call = new PointCall(&profiles, WIDTH, 0.001, 76000);
  // Samples the middle of each of the 400 columns: the first lies at 10.00125 and the last at
  // 10.99875, so all stay inside the tile.
  for (unsigned int i = 0; i < WIDTH; ++i) call->positions[i] = {10.0 + (i + 0.5) / WIDTH, 47.5};
  manager->requestHeightPoints(call);
  ASSERT_TRUE(stepUntil(*manager, [&] { return !profiles.received.empty(); }));
  const PointCall& profile = *profiles.received[0];
  // The tolerance is there because samples need not fall exactly on the crest or the foot of the
  // ridge.
  EXPECT_NEAR(profile.maxHeight, 3200, 10);
  EXPECT_NEAR(profile.minHeight, 1200, 10);
  EXPECT_NEAR(profile.heights[WIDTH / 2], 3200, 10);

  images.emplace_back(device->getVideoDriver()->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(WIDTH, HEIGHT)));
  irr::video::IImage* picture = images.back().get();
  const float top = 4000, middle = (profile.maxHeight + profile.minHeight) / 2;
  for (unsigned int x = 0; x < WIDTH; ++x) {
    for (unsigned int y = 0; y < HEIGHT; ++y) {
      // Row 0 stands for 4000 m and each row below it for 20 m less: row 5 is 3900 m, row 60 is
      // 2800 m.
      const float level = top * static_cast<float>(HEIGHT - y) / HEIGHT;
      const uint32_t colour = level <= profile.heights[x]
                                  ? calcTerrainColor(1000 + profile.maxHeight, profile.heights[x], middle, profile.maxHeight, true, false)
                                  : 0xff87ceebu;
      picture->setPixel(x, y, irr::video::SColor(colour));
    }
  }
  EXPECT_TRUE(device->getVideoDriver()->writeImageToFile(picture, (artefactDir() + "/terrain-profile-ridge.png").c_str()));
  // The sky above the peak, the ridge below it, and the ground lower at the ends.
  EXPECT_EQ(picture->getPixel(WIDTH / 2, 5).color, 0xff87ceebu);
  // Row 60, at 2800 m, lies below the crest of about 3200 m in the middle column, but above the
  // ground near the left edge, where column 2 shows sky.
  EXPECT_NE(picture->getPixel(WIDTH / 2, 60).color, 0xff87ceebu);
  EXPECT_EQ(picture->getPixel(2, 60).color, 0xff87ceebu);
}
