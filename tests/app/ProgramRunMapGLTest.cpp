// The program test of the moving map: the default page in both orientations, airports and runways,
// dragging and the centre button.
#include "ProgramRunHarness.h"

namespace {

using namespace programrun;

// The sides of the render targets a run made, from its log ("size: <side> new count (rtts): <n>").
std::vector<int> renderTargetSides(const std::string& log) {
  std::vector<int> sides;
  std::istringstream lines(log);
  for (std::string line; std::getline(lines, line);) {
    // The log may put a time stamp before the engine's text.
    const size_t size = line.find("size: ");
    if (size != std::string::npos && line.find(" new count (rtts)") != std::string::npos)
      sides.push_back(std::atoi(line.c_str() + size + 6));
  }
  return sides;
}

// The fixture of the cases of this area.
class ProgramRunMap : public ProgramRun {
 protected:
  // The default page in one orientation, at a start as make run does it with a window size; see
  // the tests below.
  void expectDefaultPage(u32 width, u32 height, const std::string& name, const core::rect<u32>& map);
  void expectRunwaysZoomedIn(MakeRun& run, Window pageHandle, const Gdl90Ownship& receiver);
};

// Over San Francisco International, zoomed in 7.6 times (five taps on the zoom strip's plus), the
// landscape page's map shows its four runways with the designators of their ends in dark grey boxes.
void ProgramRunMap::expectRunwaysZoomedIn(MakeRun& run, Window pageHandle, const Gdl90Ownship& receiver) {
  const std::string runways = "program-runways-ksfo.png";
  // Every fourth pixel of the map between its buttons, to see it redrawn.
  const auto mapPixels = [&] {
    std::vector<u32> pixels;
    video::IImage* image = run.window.grab(pageHandle, null->getVideoDriver());
    if (!image) return pixels;
    for (u32 y = 100; y < 480; y += 4)
      for (u32 x = 720; x < 1200; x += 4) pixels.push_back(image->getPixel(x, y).color);
    image->drop();
    return pixels;
  };
  for (int tap = 0; tap < 5; ++tap) {
    receiver.sendSecond(37.6189, -122.3750);
    const std::vector<u32> before = mapPixels();
    run.window.click(pageHandle, 1240, 40);
    // Each step of the zoom shows before the next tap.
    EXPECT_TRUE(ProgramWindow::waitFor(
        [&] {
          receiver.sendSecond(37.6189, -122.3750);
          const std::vector<u32> now = mapPixels();
          return !now.empty() && now != before;
        },
        programDeadline))
        << "tap " << tap;
  }
  EXPECT_TRUE(keepsUntil(
      run, pageHandle, runways, [](video::IImage* image) { return labelBoxPixels(image, {760, 136, 1160, 536}, 0x40) > 3000; },
      programDeadline, [&] { receiver.sendSecond(37.6189, -122.3750); }))
      << "see " << runways;
}

void ProgramRunMap::expectDefaultPage(u32 width, u32 height, const std::string& name, const core::rect<u32>& map) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  const int airports = installSampleAirports();
  const unsigned short gdl90Port = loopback::freePort(SOCK_DGRAM);
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(gdl90Port));
  const Gdl90Ownship receiver(gdl90Port);
  MakeRun run(shared->installation, name, {std::to_string(width), std::to_string(height)});
  Window pageHandle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, pageHandle));
  EXPECT_EQ(run.window.size(pageHandle), core::dimension2du(width, height));
  const bool portrait = height > width;
  const std::string picture = artefactDir() + "/program-default-page-" + name + ".png";
  const auto keepPageWhen = [&](const std::function<bool(video::IImage*)>& shows) {
    video::IImage* image = run.window.grab(pageHandle, null->getVideoDriver());
    const bool shown = image && showsTheDefaultPage(image, portrait) && shows(image);
    if (image) {
      null->getVideoDriver()->writeImageToFile(image, picture.c_str());
      image->drop();
    }
    return shown;
  };
  EXPECT_TRUE(ProgramWindow::waitFor([&] { return keepPageWhen([](video::IImage*) { return true; }); }, programDeadline))
      << name << ": see " << picture;
  const std::string still = std::string("DefaultPage") + (portrait ? "Portrait" : "Landscape");
  waitForTheTerrainImages(still);
  expectIdle(run.window, still);
  if (airports > 0) {
    // Two labels at least: the map's view is 0.7 degrees high in landscape, 0.35 in portrait.
    EXPECT_TRUE(ProgramWindow::waitFor(
        [&] {
          receiver.sendSecond();
          return keepPageWhen([&](video::IImage* image) { return labelBoxPixels(image, map) > 3000; });
        },
        programDeadline))
        << name << ": see " << picture;
    if (!portrait) expectRunwaysZoomedIn(run, pageHandle, receiver);
  }
  run.closeCleanly(pageHandle);
  // The map's tiles are sized by its panel, not by the screen: none is larger than the window.
  const std::vector<int> sides = renderTargetSides(TempDir::read(shared->logs + "log.txt"));
  EXPECT_FALSE(sides.empty()) << name;
  for (const int side : sides) EXPECT_LE(side, static_cast<int>(std::max(width, height))) << name;
  if (airports == 0) GTEST_SKIP() << "the sample airports were not built (npm registry unreachable)";
}

// The default page of the standard configuration where config.ini puts its panels, at a start with
// a window size as make run does it; the stored sensor is used without asking. While nothing
// changes on screen the program's share of a processor is measured. Then the test's own GDL90
// receiver on the loopback interface puts the aircraft among the sample airports over San
// Francisco Bay, whose labels show up around it; in landscape, zoomed in over San Francisco
// International, the map shows its runways.
TEST_F(ProgramRunMap, DefaultPageInLandscapeShowsTheAirportsAroundTheReceiversPositionAndRunwaysCloseIn) {
  expectDefaultPage(1280, 720, "landscape", {640, 0, 1280, 673});
}

TEST_F(ProgramRunMap, DefaultPageInPortraitShowsTheAirportsAroundTheReceiversPosition) {
  expectDefaultPage(720, 1280, "portrait", {0, 640, 720, 1233});
}

// Without any sensor data nothing on the page of the map, the side view and the data column (F8)
// changes but the column's UTC clock, which follows the system clock: pictures of its row a second
// or more apart differ. The clock's second draws its row alone, so the page wakes the program no
// more often than a still one. Its processor share is kept in the record: without sanitizers it
// stays under the still pages' limit (1.4 to 1.9 % on a loaded machine), but this build's address
// sanitizer makes the renderer's share of the row's frame cost 2 to 3½ %.
TEST_F(ProgramRunMap, TheDataColumnsClockRunsOnAPageThatIsOtherwiseStill) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(loopback::freePort(SOCK_DGRAM)));
  MakeRun run(shared->installation, "clock", {"1280", "720"});
  Window handle = 0;
  video::IImage* page = startOnSilentPage(run, handle, true);
  ASSERT_TRUE(page) << TempDir::read(run.output) << TempDir::read(run.errors);
  run.window.pressKey(handle, XK_F8);
  // The column takes the page's left 14 %; the clock is its tenth and last row.
  const s32 pageBottom = menuBarTop();
  const core::rect<s32> column(0, pageBottom / 10, 1280 * 14 / 100, pageBottom);
  const core::rect<s32> clockRow(0, pageBottom - pageBottom * 9 / 100, 1280 * 14 / 100, pageBottom);
  // The column's grey fills most of its place once the page shows (not the loading notice).
  const auto showsColumn = [&](video::IImage* image) {
    return pixelsWhere(image, column, [](video::SColor c) {
             const int r = static_cast<int>(c.getRed()), g = static_cast<int>(c.getGreen()), b = static_cast<int>(c.getBlue());
             return r > 40 && r < 110 && std::abs(r - g) <= 8 && std::abs(g - b) <= 8;
           }).size() > static_cast<size_t>(column.getArea() / 2);
  };
  EXPECT_TRUE(keepsUntil(run, handle, "program-clock-page.png", showsColumn))
      << "F8 shows the data column: see program-clock-page.png";
  page->drop();
  const StillWindow still = stillWindow(run.window, "ClockPage");
  EXPECT_LT(still.wakeUps, idleWakeUpLimit) << "the clock's page";
  RecordProperty("idleCpuPercentClockPage", std::to_string(still.cpuShare * 100.0));
  RecordProperty("idleWakeUpsClockPage", std::to_string(still.wakeUps));
  for (int picture = 1; picture <= 2; ++picture) {
    video::IImage* before = run.window.grab(handle, null->getVideoDriver());
    ASSERT_TRUE(before);
    const std::string name = "program-clock-" + std::to_string(picture) + ".png";
    EXPECT_TRUE(changesFrom(run, handle, before, clockRow, name, 0.002)) << "the clock stands still: see " << name;
    before->drop();
  }
  run.closeCleanly(handle);
}

// The own aircraft's symbol, white on the map, in the square of the given half side about the point.
bool showsAircraftAt(video::IImage* image, int x, int y, int half = 24) {
  return pixelsWhere(image, {x - half, y - half, x + half, y + half}, [](video::SColor c) {
           return c.getRed() > 230 && c.getGreen() > 230 && c.getBlue() > 230;
         }).size() > 40;
}

// A map dragged sideways keeps the shift and moves on with the aircraft, also after the return to
// the follow mode five seconds after the drag, as the welcome page's map help says; the centre
// button shows then, and brings the aircraft back to the middle.
TEST_F(ProgramRunMap, ADraggedMapKeepsItsShiftUntilTheCentreButtonBringsTheAircraftBack) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_NO_FATAL_FAILURE(replayOnAMapPage());
  MakeRun run(shared->installation, "map-shift", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startPastTheReplayNotice(run, handle));
  // The map's panel: 640 x 673 pixels, the aircraft in its middle.
  const core::position2di middle(320, 336), shifted(120, 336);
  EXPECT_TRUE(keepsUntil(run, handle, "program-map-shift-1.png",
                         [&](video::IImage* image) { return showsAircraftAt(image, middle.X, middle.Y); }))
      << "see program-map-shift-1.png";

  // Dragged 200 pixels to the left by a point low on the map, clear of the aircraft and of the
  // handles of a flight plan an earlier start may have left, and held until the map shows the
  // aircraft where the finger moved it.
  EXPECT_TRUE(run.window.drag(handle, 500, 600, 500 - (middle.X - shifted.X), 600,
                              [&] {
                                return keepsUntil(run, handle, "program-map-shift-dragging.png",
                                                  [&](video::IImage* image) { return showsAircraftAt(image, shifted.X, shifted.Y); },
                                                  0);
                              },
                              programDeadline))
      << "the map follows the finger; see program-map-shift-dragging.png";
  const auto dragged = std::chrono::steady_clock::now();
  const auto since = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - dragged).count(); };
  EXPECT_TRUE(keepsUntil(
      run, handle, "program-map-shift-2.png",
      [&](video::IImage* image) {
        return since() > 7 && showsAircraftAt(image, shifted.X, shifted.Y) && !showsAircraftAt(image, middle.X, middle.Y);
      },
      programDeadline))
      << "the aircraft where the drag put it, seven seconds later; see program-map-shift-2.png";
  // The centre button, dark on the green map above the lock and the compass, brings it back.
  const core::position2di centreButton(42, 487);
  const auto showsCentreButton = [&](video::IImage* image) {
    return pixelsWhere(image, {centreButton.X - 20, centreButton.Y - 20, centreButton.X + 20, centreButton.Y + 20},
                       [](video::SColor c) { return c.getLuminance() < 100; })
               .size() > 400;
  };
  video::IImage* shiftedPicture = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(shiftedPicture);
  EXPECT_TRUE(showsCentreButton(shiftedPicture)) << "see program-map-shift-2.png";
  shiftedPicture->drop();
  run.window.click(handle, centreButton.X, centreButton.Y);
  EXPECT_TRUE(keepsUntil(
      run, handle, "program-map-shift-3.png",
      [&](video::IImage* image) {
        return showsAircraftAt(image, middle.X, middle.Y) && !showsAircraftAt(image, shifted.X, shifted.Y) &&
               !showsCentreButton(image);
      },
      programDeadline))
      << "see program-map-shift-3.png";
  run.closeCleanly(handle);
}

}  // namespace
