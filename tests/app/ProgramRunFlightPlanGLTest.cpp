// The program test of the flight plan: direct-tos from the map and the procedure window, the plan
// drawn on the map, stored plans across a restart and how every reader follows a plan.
#include "ProgramRunHarness.h"

namespace {

using namespace programrun;

// The magenta of the flight plan's route on the map.
bool isRouteMagenta(video::SColor c) { return c.getRed() > 180 && c.getBlue() > 180 && c.getGreen() < 90; }

// The map of the flight-plan cases' page at 1280 x 720 (its right half) and the magenta pixels of
// its route there.
const core::rect<s32> planMap(640, 0, 1280, 673);
size_t routePixels(video::IImage* image) { return pixelsWhere(image, planMap, isRouteMagenta).size(); }

// Where the procedure window (media/GUI/procedures.gui, 1.6 times as wide as high, as large as
// the 1280 x 720 screen allows, in its middle) has the point at the shares of its width and height.
core::position2di procedureWindowPoint(double x, double y) {
  const double width = menuTestHeight * 1.6;
  return {static_cast<s32>((menuTestWidth - width) / 2 + x * width), static_cast<s32>(y * menuTestHeight)};
}

// The fixture of the cases of this area.
class ProgramRunFlightPlan : public ProgramRun {
 protected:

  // A click of the pilot's in the procedure window or a dialog it opens.
  struct Click {
    core::position2di at;
    bool shows = true;  // false for a click on what is chosen already: nothing changes on the screen
  };

  // Clicks one after the other, each once the one before has shown on the screen: a click sent
  // before the dialog it is meant for is up lands on the window under it. Pictures
  // <picture>-<click>.png.
  void clickThrough(MakeRun& run, Window handle, const Gdl90Ownship& receiver, const std::vector<Click>& clicks,
                    const std::string& picture) {
    const core::rect<s32> screen(0, 0, menuTestWidth, menuTestHeight);
    for (size_t n = 0; n < clicks.size() && !HasFatalFailure(); ++n) {
      receiver.sendSecond();
      video::IImage* before = run.window.grab(handle, null->getVideoDriver());
      ASSERT_TRUE(before);
      run.window.click(handle, clicks[n].at.X, clicks[n].at.Y);
      const std::string name = picture + "-" + std::to_string(n + 1) + ".png";
      const bool shown = keepsUntil(
          run, handle, name,
          [&](video::IImage* now) { return !clicks[n].shows || changedPixels(before, now, screen) > screen.getArea() / 400; },
          programDeadline, [&] { receiver.sendSecond(); });
      before->drop();
      ASSERT_TRUE(shown) << "click " << n + 1 << " shows nothing: see " << name;
    }
  }

  // A direct-to as a pilot adds one over the default page (the picture): F1 opens the procedure
  // window, Nearest lists the airports around the receiver's position, the row's airport is chosen
  // and Direct adds it after the current procedure and closes the window. Pictures
  // <prefix>-window-<row + 1>.png and <prefix>-chosen-<row + 1>-<click>.png.
  void addNearestDirect(MakeRun& run, Window handle, const Gdl90Ownship& receiver, video::IImage* page, int row,
                        const std::string& prefix) {
    const std::string step = std::to_string(row + 1);
    receiver.sendSecond();
    run.window.pressKey(handle, XK_F1);
    ASSERT_TRUE(changesFrom(run, handle, page, {0, 0, menuTestWidth, menuTestHeight},
                            prefix + "-window-" + step + ".png", 0.5))
        << "F1 opens the procedure window";
    // The first row is chosen already once Nearest has filled the list.
    ASSERT_NO_FATAL_FAILURE(clickThrough(run, handle, receiver,
                                         {{procedureWindowPoint(0.37, 0.17)},
                                          {procedureWindowPoint(0.25, 0.23 + 0.065 * (row + 0.5)), row > 0}},
                                         prefix + "-chosen-" + step));
    const core::position2di direct = procedureWindowPoint(0.5, 0.915);
    run.window.click(handle, direct.X, direct.Y);
    ASSERT_TRUE(ProgramWindow::waitFor(
        [&] {
          receiver.sendSecond();
          video::IImage* now = run.window.grab(handle, null->getVideoDriver());
          const bool closed = now && showsTheMap(now, {660, 20, 1260, 650});
          if (now) now->drop();
          return closed;
        },
        programDeadline))
        << "Direct closes the window: see " << prefix << "-chosen-" << step << "-2.png";
  }

  // Once the default page shows the airports around the receiver's position, a plan of three
  // direct-tos to the nearest of them, one after the other (addNearestDirect).
  void makePlanOfThreeDirects(MakeRun& run, Window handle, const Gdl90Ownship& receiver, const std::string& prefix) {
    video::IImage* page = nullptr;
    const bool shown = ProgramWindow::waitFor(
        [&] {
          receiver.sendSecond();
          if (page) page->drop();
          page = run.window.grab(handle, null->getVideoDriver());
          return page && showsTheDefaultPage(page, false) && labelBoxPixels(page, {640, 0, 1280, 673}) > 3000;
        },
        programDeadline);
    for (int row = 0; shown && row < 3 && !HasFatalFailure(); ++row)
      addNearestDirect(run, handle, receiver, page, row, prefix);
    if (page) page->drop();
    ASSERT_TRUE(shown) << "the default page with the airports around the receiver";
  }
};

// The compass's procedure marker (pink) and the map's direct-to button (violet).
bool isPink(video::SColor c) { return c.getRed() > 200 && c.getGreen() > 40 && c.getGreen() < 140 && c.getBlue() > 200; }
bool isViolet(video::SColor c) {
  return c.getBlue() > 170 && c.getRed() > 120 && c.getRed() < c.getBlue() && c.getGreen() < 110;
}

// A direct-to set where a pilot sets one, on the moving map by a long press and the position's
// direct-to button, is flown along a replayed flight: on a page of the map, the compass and the
// details panel, the compass's bearing marker appears and turns, and the details panel's way left
// to the target changes as the aircraft flies.
TEST_F(ProgramRunFlightPlan, ADirectToSetOnTheMapIsFollowedByTheCompassAndTheDetailsPanel) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  // The long press must find the pressed position alone: no airport of the sample set near it.
  ASSERT_NO_FATAL_FAILURE(replayOnAMapPage());
  MakeRun run(shared->installation, "direct-to", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startPastTheReplayNotice(run, handle));
  // Page area 0 to 673: the compass's square and the details panel's upper right quarter, where the
  // way left stands below the (here empty) sketch.
  const core::rect<s32> compass(800, 0, 1136, 336);
  const core::rect<s32> wayLeft(960, 336, 1280, 505);
  const auto grab = [&] { return run.window.grab(handle, null->getVideoDriver()); };
  video::IImage* before = grab();
  ASSERT_TRUE(before);
  EXPECT_TRUE(pixelsWhere(before, compass, isPink).empty()) << "no procedure marker without a procedure";
  before->drop();

  // A long press 80 pixels above the aircraft (a few nautical miles away, where the way left
  // shows tenths of a mile), held until the long-tap menu shows: its one row, the pressed position,
  // has the direct-to button.
  core::vector2d<s32> direct;
  ASSERT_TRUE(run.window.pressUntil(
      handle, 320, 256,
      [&] {
        video::IImage* menu = grab();
        const std::vector<core::vector2d<s32>> found = pixelsWhere(menu, {0, 0, 1280, 673}, isViolet);
        if (found.size() > 200) direct = found[found.size() / 2];
        if (menu) {
          null->getVideoDriver()->writeImageToFile(menu, (artefactDir() + "/program-direct-to-menu.png").c_str());
          menu->drop();
        }
        return found.size() > 200;
      },
      programDeadline))
      << "the long-tap menu with its direct-to button; see program-direct-to-menu.png";
  run.window.click(handle, direct.X, direct.Y);

  // The marker shows and turns with the aircraft; the way left changes as it flies.
  video::IImage* shown = nullptr;
  ASSERT_TRUE(ProgramWindow::waitFor(
      [&] {
        if (shown) shown->drop();
        shown = grab();
        return shown && pixelsWhere(shown, compass, isPink).size() > 20 &&
               pixelsWhere(shown, wayLeft, [](video::SColor c) { return c.getLuminance() > 150; }).size() > 20;
      },
      programDeadline))
      << "the compass's marker and the details panel's way left; see program-direct-to-1.png";
  null->getVideoDriver()->writeImageToFile(shown, (artefactDir() + "/program-direct-to-1.png").c_str());
  video::IImage* later = nullptr;
  EXPECT_TRUE(ProgramWindow::waitFor(
      [&] {
        if (later) later->drop();
        later = grab();
        return later && changedPixels(shown, later, wayLeft) > 10 &&
               pixelsWhere(later, compass, isPink) != pixelsWhere(shown, compass, isPink);
      },
      programDeadline))
      << "see program-direct-to-1.png and -2.png";
  if (later) {
    null->getVideoDriver()->writeImageToFile(later, (artefactDir() + "/program-direct-to-2.png").c_str());
    EXPECT_FALSE(pixelsWhere(later, compass, isPink).empty());
    later->drop();
  }
  shown->drop();
  run.closeCleanly(handle);
}

// The centre of the pixels, NaN without any.
core::vector2d<f64> centreOf(const std::vector<core::vector2d<s32>>& pixels) {
  core::vector2d<f64> sum(0, 0);
  for (const auto& p : pixels) sum += core::vector2d<f64>(p.X, p.Y);
  return pixels.empty() ? core::vector2d<f64>(std::nan(""), std::nan("")) : sum / static_cast<f64>(pixels.size());
}

// The active plan kept from the last start: one direct-to, to the airport of the chart data at
// the position, or to the position itself, planned at 120 kt and 2.5 degrees a second.
void keepDirectToPlan(const std::string& path, const ChartPosition& target, bool toAirport) {
  IniFile plan;
  plan.set("Active", "cnt", "1");
  plan.set("Active", "current", "0");
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"name", "Direct"}, {"loctype", toAirport ? "2" : "1"},
      {"locpos.longitude", std::to_string(target.longitude)}, {"locpos.latitude", std::to_string(target.latitude)},
      {"targetTurnRate", "2.5"}, {"targetGroundSpeed", "120"}, {"targetAltitude", "auto"},
      {"positionTolerance", "15.24"}, {"altitudeTolerance", "15.24"}, {"speedTolerance", "10"},
      {"checkAltitude", "1"}, {"checkCourse", "1"}, {"checkGroundSpeed", "0"}, {"ownType", "7"}};
  for (const auto& [key, value] : keys) plan.set("Active", "proc[0]." + key, value);
  ASSERT_TRUE(plan.save(path));
}

bool isTunnelPink(video::SColor c) {
  return c.getRed() > 200 && c.getGreen() > 50 && c.getGreen() < 120 && c.getBlue() > 200;
}
// The flight display's desired-bearing box (0xb400b4).
bool isBearingViolet(video::SColor c) {
  return std::abs(static_cast<int>(c.getRed()) - 0xb4) < 20 && c.getGreen() < 30 &&
         std::abs(static_cast<int>(c.getBlue()) - 0xb4) < 20;
}

// The aircraft stands at the start of the recorded turn (its first datagram, repeated: heading
// 279.6 true, 76 kt) with a direct-to kept in the active plan, to Oakland (48 degrees, 9.5 NM,
// behind the right wing) and to San Carlos (137 degrees, 8.5 NM, behind the left one). Worked out
// on their own, the course turns right for Oakland and left for San Carlos, and the pilot is
// steered about 4 degrees into that turn: the flight display's desired bearing stands on that side
// of the track, its tunnel bends that way, and the compass's marker (over the map's lower right)
// points there; none steers away from the target beyond the turn. When the simulator stops, the
// flight display flags its values and nothing steers from the last position.
TEST_F(ProgramRunFlightPlan, ADirectToFromAStandingStartIsFlownIntoItsTurnByEveryReader) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_GT(installSampleAirports(), 0);
  IniFile config(app() + "data/config.ini");
  useFlightGearSensor(config);
  config.set("", "trackMode", "True North");
  ASSERT_NO_FATAL_FAILURE(addPanelCopy(config, 5, 0, {0.75, 0.5, 1, 1}));
  const std::vector<std::string> views = panelSections(config, 0, 3);
  ASSERT_FALSE(views.empty());
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
  const core::rect<s32> view = panelRectangle(config, views.front());
  const core::rect<s32> compass = panelSquares(config, 0, 5).back();

  RecordedTurn recording;
  const FlightGearData& standing = recording.values.front();
  const ChartPosition aircraft{standing.longitude, standing.latitude};
  const double heading = standing.rotation[1] * DEGREES_PER_RADIAN;
  const struct {
    const char* name;
    ChartPosition target;
    bool airport;
  } cases[] = {{"oakland", {-122.221184, 37.720085}, true}, {"san-carlos", {-122.249444, 37.511944}, false}};
  recording.holdAfter(1);
  recording.start();
  for (const auto& c : cases) {
    const DirectCourseFigures expected =
        directCourseFigures(aircraft, heading, c.target, 2.5, 120, standing.groundSpeed);
    const double into = fold180(expected.desiredBearing - heading);
    ASSERT_NO_FATAL_FAILURE(keepDirectToPlan(app() + "data/activefpl.ini", c.target, c.airport));
    MakeRun run(shared->installation, std::string("direct-turn-") + c.name, {"1280", "720"});
    Window handle = 0;
    ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
    // The simulator's notice is confirmed with Return until it is gone and the compass shows its
    // marker, the flight display its desired bearing and the 3D view the tunnel ahead (built once
    // a second): on a loaded machine the notice may still hide part of the bearing and the tunnel.
    const core::rect<s32> ahead(view.UpperLeftCorner.X, view.UpperLeftCorner.Y, view.LowerRightCorner.X,
                                view.getCenter().Y);
    const std::string name = std::string("program-direct-turn-") + c.name + ".png";
    video::IImage* image = nullptr;
    const bool shown = ProgramWindow::waitFor(
        [&] {
          run.window.pressKey(handle, XK_Return);
          if (image) image->drop();
          image = run.window.grab(handle, null->getVideoDriver());
          return image && !noticeCovers(image) && pixelsWhere(image, compass, isPink).size() > 20 &&
                 pixelsWhere(image, view, isBearingViolet).size() > 20 &&
                 pixelsWhere(image, ahead, isTunnelPink).size() > 50;
        },
        programDeadline);
    ASSERT_TRUE(image);
    null->getVideoDriver()->writeImageToFile(image, (artefactDir() + "/" + name).c_str());
    EXPECT_TRUE(shown) << "no marker, desired bearing or tunnel; see " << name;
    // The desired bearing's box a few degrees to the turn's side of the track tape's middle.
    const double bearingX = centreOf(pixelsWhere(image, view, isBearingViolet)).X - view.getCenter().X;
    EXPECT_GT(bearingX * into, 0) << bearingX << " pixels for " << into << " degrees; see " << name;
    EXPECT_LT(std::fabs(bearingX), view.getWidth() / 6) << "clamped to the tape's edge; see " << name;
    // The compass's marker: its angle from the lubber line is the desired bearing less the heading.
    const core::vector2d<f64> marker = centreOf(pixelsWhere(image, compass, isPink)) -
                                       core::vector2d<f64>(compass.getCenter().X, compass.getCenter().Y);
    const double markerAngle = std::atan2(marker.X, -marker.Y) * DEGREES_PER_RADIAN;
    EXPECT_NEAR(markerAngle, into, 3) << "see " << name;
    // The tunnel bends to the turn's side: its gates above the horizon lie that side of the middle.
    const double tunnelX = centreOf(pixelsWhere(image, ahead, isTunnelPink)).X - view.getCenter().X;
    EXPECT_GT(tunnelX * into, 0) << tunnelX << "; see " << name;
    image->drop();
    if (&c == &cases[std::size(cases) - 1]) {
      // The simulator stops: within seconds the flight display flags its tapes, and neither it, its
      // tunnel nor the compass steers from the last position any more.
      recording.silence();
      const auto flagRed = [](video::SColor p) { return p.getRed() > 200 && p.getGreen() < 60 && p.getBlue() < 60; };
      video::IImage* silent = nullptr;
      EXPECT_TRUE(ProgramWindow::waitFor(
          [&] {
            if (silent) silent->drop();
            silent = run.window.grab(handle, null->getVideoDriver());
            return silent && pixelsWhere(silent, view, flagRed).size() > 400 &&
                   pixelsWhere(silent, compass, isPink).empty() && pixelsWhere(silent, view, isBearingViolet).empty() &&
                   pixelsWhere(silent, view, isTunnelPink).empty();
          },
          programDeadline))
          << "see program-direct-turn-silent.png";
      if (silent) {
        null->getVideoDriver()->writeImageToFile(silent, (artefactDir() + "/program-direct-turn-silent.png").c_str());
        silent->drop();
      }
    }
    run.closeCleanly(handle);
  }
  fs::remove(app() + "data/activefpl.ini");
}

// The first page with a direct-to to Oakland from the standing start, at the window sizes a pilot
// meets most: the flight display's desired-track box, way left and safe altitude stand clear of the
// symbol, the heading scale and the tape titles, and the messages lie within one panel
// (program-first-page-<width>x<height>.png; the rectangles are checked by the view's own test).
TEST_F(ProgramRunFlightPlan, TheFirstPageWithADirectToAtEachWindowSize) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_GT(installSampleAirports(), 0);
  IniFile config(app() + "data/config.ini");
  useFlightGearSensor(config);
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
  RecordedTurn recording;
  recording.holdAfter(1);
  recording.start();
  ASSERT_NO_FATAL_FAILURE(keepDirectToPlan(app() + "data/activefpl.ini", {-122.221184, 37.720085}, true));
  for (const auto& size : {core::dimension2di(1280, 720), core::dimension2di(720, 1280), core::dimension2di(1728, 972)}) {
    const std::string name = std::to_string(size.Width) + "x" + std::to_string(size.Height);
    MakeRun run(shared->installation, "first-page-" + name, {std::to_string(size.Width), std::to_string(size.Height)});
    Window handle = 0;
    ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
    // The flight display: the window's left half lying, its upper half upright.
    const bool upright = size.Height > size.Width;
    const core::rect<s32> view(0, 0, upright ? size.Width : size.Width / 2, upright ? size.Height / 2 : size.Height);
    const std::string picture = "program-first-page-" + name + ".png";
    video::IImage* image = nullptr;
    const bool shown = ProgramWindow::waitFor(
        [&] {
          run.window.pressKey(handle, XK_Return);
          if (image) image->drop();
          image = run.window.grab(handle, null->getVideoDriver());
          return image && pixelsWhere(image, view, isBearingViolet).size() > 20;
        },
        programDeadline);
    ASSERT_TRUE(image);
    null->getVideoDriver()->writeImageToFile(image, (artefactDir() + "/" + picture).c_str());
    EXPECT_TRUE(shown) << "no desired track; see " << picture;
    image->drop();
    run.closeCleanly(handle);
  }
  fs::remove(app() + "data/activefpl.ini");
}

// A flight plan as a pilot makes it: F1 opens the procedure window, Nearest lists the airports
// around the receiver's position over the bay, and Direct adds a direct-to the chosen one after the
// current procedure; three of them make the plan. The next start finds the plan again and the map
// draws its route.
TEST_F(ProgramRunFlightPlan, AFlightPlanMadeInTheProcedureWindowIsOnTheMapAfterARestart) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  if (installSampleAirports() == 0) GTEST_SKIP() << "the sample airports were not built (npm registry unreachable)";
  const unsigned short gdl90Port = loopback::freePort(SOCK_DGRAM);
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(gdl90Port));
  const Gdl90Ownship receiver(gdl90Port);
  const std::string size[] = {std::to_string(menuTestWidth), std::to_string(menuTestHeight)};
  // Earlier cases share the installation and may have left a plan (the flight display's bearing):
  // this one counts only what it makes.
  std::filesystem::remove(app() + "data/activefpl.ini");
  {
    MakeRun run(shared->installation, "flight-plan", {size[0], size[1]});
    Window handle = 0;
    ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
    ASSERT_NO_FATAL_FAILURE(makePlanOfThreeDirects(run, handle, receiver, "program-procedure"));
    EXPECT_TRUE(keepsUntil(run, handle, "program-flight-plan-made.png", [&](video::IImage* image) {
      receiver.sendSecond();
      return routePixels(image) > 300;
    })) << "the route on the map: see program-flight-plan-made.png";
    run.closeCleanly(handle);
  }
  EXPECT_EQ(IniFile(app() + "data/activefpl.ini").get("Active", "cnt"), "3") << TempDir::read(app() + "data/activefpl.ini");

  MakeRun again(shared->installation, "flight-plan-again", {size[0], size[1]});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(again, handle));
  EXPECT_TRUE(keepsUntil(again, handle, "program-flight-plan-map.png", [&](video::IImage* image) {
    receiver.sendSecond();
    return showsTheDefaultPage(image, false) && routePixels(image) > 300;
  })) << "the route on the map after the restart: see program-flight-plan-map.png";
  again.closeCleanly(handle);
}

// Where the flight-plan window (F5) of a 1280 x 720 window has its "Saved Flight Plans" button: the
// window at the left edge, from the top to the bar, as wide as a dialog plus 20; the button three
// button rows above its bottom.
core::position2di savedFlightPlansButton() {
  const ScreenSizes sizes = ScreenSizes::of(menuTestWidth, menuTestHeight);
  const s32 height = menuBarTop() - 1;
  const s32 half = (sizes.dialogWidth + 20) / 2;
  return {half, height - 3 * sizes.buttonHeight - 20 + sizes.buttonHeight / 2};
}

// Where the saved-plans dialog, a square as high as the screen in its middle, has the point at the
// shares of its side: "Open" in the middle of its bottom row, "Save" on the right of it.
core::position2di savedPlansDialogPoint(double x, double y) {
  return {static_cast<s32>((menuTestWidth - menuTestHeight) / 2 + x * menuTestHeight),
          static_cast<s32>(y * menuTestHeight)};
}

// The pilot stores a plan made in the procedure window under the name the saved-plans dialog offers
// (F5, "Saved Flight Plans", Save). After a restart without the kept active plan the map shows no
// route until the pilot opens the stored plan in the same dialog; then it draws the route.
TEST_F(ProgramRunFlightPlan, AStoredFlightPlanLoadedAfterARestartIsOnTheMap) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  if (installSampleAirports() == 0) GTEST_SKIP() << "the sample airports were not built (npm registry unreachable)";
  const unsigned short gdl90Port = loopback::freePort(SOCK_DGRAM);
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(gdl90Port));
  const Gdl90Ownship receiver(gdl90Port);
  const std::string size[] = {std::to_string(menuTestWidth), std::to_string(menuTestHeight)};
  const auto routeShows = [&](video::IImage* image) {
    receiver.sendSecond();
    return routePixels(image) > 300;
  };
  // The saved-plans dialog over the flight-plan window; the picture is taken once it shows.
  const auto openSavedPlans = [&](MakeRun& run, Window handle, const std::string& picture) {
    video::IImage* before = run.window.grab(handle, null->getVideoDriver());
    ASSERT_TRUE(before);
    run.window.pressKey(handle, XK_F5);
    const core::position2di button = savedFlightPlansButton();
    const core::rect<s32> buttonArea(button.X - 20, button.Y - 5, button.X + 20, button.Y + 5);
    const bool windowShown = changesFrom(run, handle, before, buttonArea, picture, 0.5);
    before->drop();
    ASSERT_TRUE(windowShown) << "F5 opens the flight-plan window: see " << picture;
    before = run.window.grab(handle, null->getVideoDriver());
    run.window.click(handle, button.X, button.Y);
    const bool dialogShown = changesFrom(run, handle, before, {480, 100, 800, 600}, picture, 0.3);
    before->drop();
    ASSERT_TRUE(dialogShown) << "the saved-plans dialog: see " << picture;
  };
  std::filesystem::remove(app() + "data/activefpl.ini");
  std::filesystem::remove(app() + "data/fpl.ini");
  {
    MakeRun run(shared->installation, "saved-plan", {size[0], size[1]});
    Window handle = 0;
    ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
    ASSERT_NO_FATAL_FAILURE(makePlanOfThreeDirects(run, handle, receiver, "program-saved-plan"));
    EXPECT_TRUE(keepsUntil(run, handle, "program-saved-plan-made.png", routeShows))
        << "see program-saved-plan-made.png";
    ASSERT_NO_FATAL_FAILURE(openSavedPlans(run, handle, "program-saved-plans-store.png"));
    const core::position2di save = savedPlansDialogPoint(0.828, 0.953);
    run.window.click(handle, save.X, save.Y);
    EXPECT_TRUE(ProgramWindow::waitFor([&] { return IniFile(app() + "data/fpl.ini").get("/FlightPlan", "cnt") == "3"; }, programDeadline))
        << TempDir::read(app() + "data/fpl.ini");
    run.closeCleanly(handle);
  }
  std::filesystem::remove(app() + "data/activefpl.ini");

  MakeRun again(shared->installation, "saved-plan-again", {size[0], size[1]});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(again, handle));
  ASSERT_TRUE(keepsUntil(again, handle, "program-saved-plan-none.png", [&](video::IImage* image) {
    receiver.sendSecond();
    return showsTheDefaultPage(image, false) && labelBoxPixels(image, {640, 0, 1280, 673}) > 3000;
  }));
  video::IImage* none = again.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(none);
  EXPECT_LT(routePixels(none), 50u) << "no route before the plan is opened";
  none->drop();
  ASSERT_NO_FATAL_FAILURE(openSavedPlans(again, handle, "program-saved-plans-open.png"));
  const core::position2di open = savedPlansDialogPoint(0.5, 0.953);
  again.window.click(handle, open.X, open.Y);
  EXPECT_TRUE(keepsUntil(again, handle, "program-saved-plan-loaded.png", routeShows))
      << "the opened plan's route on the map: see program-saved-plan-loaded.png";
  again.closeCleanly(handle);
}

// A plan of three kinds as a pilot makes it in the procedure window (F1): a direct-to the nearest
// airport, a holding at the own position ("Procedure at the own position", Next, then "Add
// Directly" in the holding's dialog) and an approach to a runway of the second-nearest airport (its
// first offer, Next, then Next in the approach dialog). The map draws the three.
TEST_F(ProgramRunFlightPlan, TheMapDrawsAPlanOfADirectToAHoldingAndAnApproach) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  if (installSampleAirports() == 0) GTEST_SKIP() << "the sample airports were not built (npm registry unreachable)";
  const unsigned short gdl90Port = loopback::freePort(SOCK_DGRAM);
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(gdl90Port));
  const Gdl90Ownship receiver(gdl90Port);
  const core::rect<s32> screen(0, 0, menuTestWidth, menuTestHeight);
  std::filesystem::remove(app() + "data/activefpl.ini");
  MakeRun run(shared->installation, "three-procedure-plan",
              {std::to_string(menuTestWidth), std::to_string(menuTestHeight)});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  video::IImage* before = nullptr;
  const auto grabbed = [&] {
    receiver.sendSecond();
    if (before) before->drop();
    before = run.window.grab(handle, null->getVideoDriver());
    return before != nullptr;
  };
  ASSERT_TRUE(ProgramWindow::waitFor(
      [&] { return grabbed() && showsTheDefaultPage(before, false) && labelBoxPixels(before, {640, 0, 1280, 673}) > 3000; }, programDeadline));
  // Each procedure: F1 opens the window, the pilot's clicks, then the window closes to the map.
  const auto make = [&](const std::string& kind, const std::vector<Click>& clicks) {
    ASSERT_TRUE(grabbed());
    run.window.pressKey(handle, XK_F1);
    ASSERT_TRUE(changesFrom(run, handle, before, screen, "program-plan-" + kind + "-window.png", 0.5))
        << "F1 opens the procedure window";
    ASSERT_NO_FATAL_FAILURE(clickThrough(run, handle, receiver, clicks, "program-plan-" + kind + "-step"));
    ASSERT_TRUE(ProgramWindow::waitFor(
        [&] { return grabbed() && showsTheMap(before, {660, 20, 1260, 650}); }, programDeadline))
        << "the " << kind << " closes the window: see program-plan-" << kind << "-step-" << clicks.size() << ".png";
  };
  const Click nearest{procedureWindowPoint(0.37, 0.17)};
  const Click next{procedureWindowPoint(0.9, 0.915)};
  // The nearest airport is chosen already once Nearest has filled the list.
  ASSERT_NO_FATAL_FAILURE(make(
      "direct", {nearest, {procedureWindowPoint(0.25, 0.23 + 0.065 * 0.5), false}, {procedureWindowPoint(0.5, 0.915)}}));
  // The holding's dialog fills the screen; "Add Directly" is its last button, bottom right.
  ASSERT_NO_FATAL_FAILURE(
      make("holding", {{procedureWindowPoint(0.25, 0.795)}, next, {{menuTestWidth * 8 / 9, menuTestHeight - 20}}}));
  ASSERT_NO_FATAL_FAILURE(make("approach", {nearest, {procedureWindowPoint(0.25, 0.23 + 0.065 * 1.5)},
                                            {procedureWindowPoint(0.75, 0.1325)}, next,
                                            {procedureWindowPoint(0.875, 0.915)}}));
  EXPECT_TRUE(keepsUntil(run, handle, "program-plan-three-kinds.png", [&](video::IImage* image) {
    receiver.sendSecond();
    return routePixels(image) > 300;
  })) << "the route on the map: see program-plan-three-kinds.png";
  before->drop();
  run.closeCleanly(handle);
  const IniFile kept(app() + "data/activefpl.ini");
  std::set<std::string> kinds;
  for (int n = 0; n < 3; ++n) kinds.insert(kept.get("Active", "proc[" + std::to_string(n) + "].name"));
  EXPECT_EQ(kept.get("Active", "cnt"), "3") << TempDir::read(app() + "data/activefpl.ini");
  EXPECT_EQ(kinds, (std::set<std::string>{"Approach", "Direct", "Holding"})) << TempDir::read(app() + "data/activefpl.ini");
}

// The light blue of the leg the aircraft flies on the map.
bool isActiveLegBlue(video::SColor c) {
  return c.getRed() < 100 && c.getGreen() > 140 && c.getBlue() > 200 && c.getBlue() > c.getGreen();
}

// The gold the skin marks a selection with (the text of an edit box, the chosen row of a list).
bool isSelectionGold(video::SColor c) {
  return c.getRed() > 200 && c.getGreen() > 160 && c.getGreen() < 205 && c.getBlue() < 110;
}

// The screen of the turn's case, upright or lying, and where its procedure window and the on-screen
// keyboard have their parts: media/GUI/procedures_portrait.gui over the whole upright screen,
// procedures.gui in a region 1.6 times as wide as high in the middle of the lying one; the keyboard
// (widgets/keyboardLayouts.cpp) in ten columns and five rows at the bottom, each row at most 1.5
// buttons and a tenth of the screen high.
struct TurnScreen {
  s32 width;
  s32 height;

  bool upright() const { return height > width; }
  // Whether the picture is of this screen laid out anew. While the change is pending the dialog still
  // draws the last layout into the new size, on the grey its frames are cleared to; the window laid
  // out for the screen covers its right edge.
  bool laidOut(video::IImage* image) const {
    if (image->getDimension() != core::dimension2du(static_cast<u32>(width), static_cast<u32>(height))) return false;
    const video::SColor edge = image->getPixel(static_cast<u32>(width - 6), static_cast<u32>(height / 4));
    return !(edge.getRed() == 128 && edge.getGreen() == 128 && edge.getBlue() == 128);
  }
  s32 rowHeight() const { return ScreenSizes::of(static_cast<u32>(width), static_cast<u32>(height)).buttonHeight; }
  // The point at the shares of the procedure window's width and height.
  core::position2di window(double x, double y) const {
    const double side = upright() ? width : height * 1.6;
    return {static_cast<s32>((width - side) / 2 + x * side), static_cast<s32>(y * height)};
  }
  core::rect<s32> windowArea(double x0, double y0, double x1, double y1) const {
    const core::position2di a = window(x0, y0), b = window(x1, y1);
    return {a.X, a.Y, b.X, b.Y};
  }
  core::rect<s32> nameBox() const {
    return upright() ? windowArea(0.02, 0.02, 0.98, 0.07) : windowArea(0.02, 0.03, 0.48, 0.11);
  }
  // A row of the destinations' and of the procedures' list, each a button high from the list's top.
  core::rect<s32> row(const core::rect<s32>& list, int index) const {
    const s32 top = list.UpperLeftCorner.Y + index * rowHeight();
    return {list.UpperLeftCorner.X + 4, top + 4, list.LowerRightCorner.X - 4, top + rowHeight() - 4};
  }
  core::rect<s32> destination(int index) const {
    return row(upright() ? windowArea(0.02, 0.14, 0.98, 0.36) : windowArea(0.02, 0.23, 0.48, 0.62), index);
  }
  core::rect<s32> procedure(int index) const {
    return row(upright() ? windowArea(0.02, 0.48, 0.49, 0.78) : windowArea(0.52, 0.10, 0.98, 0.45), index);
  }
  core::position2di next() const { return upright() ? window(0.83, 0.94) : window(0.9, 0.915); }
  // The distance and bearing read-out: a tap there takes the focus from the name box.
  core::position2di readOut() const { return upright() ? window(0.29, 0.40) : window(0.25, 0.69); }
  // The middle of the keyboard's key at the row and column (in key widths).
  core::position2di key(int row, double column) const {
    const double high = std::min(1.5 * rowHeight(), 0.1 * height);
    return {static_cast<s32>(width / 10.0 * (column + 0.5)), static_cast<s32>(height - (4.5 - row) * high)};
  }
  // Whether the keyboard shows: its space bar (bottom row, columns 3 to 7) is bright.
  bool keyboardShows(video::IImage* image) const {
    const core::position2di middle = key(4, 4.5);
    const core::rect<s32> bar(middle.X - width / 10, middle.Y - 10, middle.X + width / 10, middle.Y + 10);
    const size_t bright = pixelsWhere(image, bar, [](video::SColor c) { return c.getLuminance() > 150; }).size();
    return bright * 2 > static_cast<size_t>(bar.getArea());
  }
  size_t gold(video::IImage* image, const core::rect<s32>& area) const {
    return pixelsWhere(image, area, isSelectionGold).size();
  }
};

// Where a picture holds pixels as `test` says: the middle of each band of rows that a blank row
// parts from the others (buttons one above the other), top first.
std::vector<core::vector2d<s32>> bandsWhere(video::IImage* image, const core::rect<s32>& area,
                                            const std::function<bool(video::SColor)>& test) {
  std::vector<core::vector2d<s32>> pixels = pixelsWhere(image, area, test);
  std::sort(pixels.begin(), pixels.end(), [](const auto& a, const auto& b) { return a.Y < b.Y; });
  std::vector<core::vector2d<s32>> middles;
  std::vector<core::vector2d<s32>> band;
  const auto close = [&] {
    if (band.size() > 100) {
      const core::vector2d<f64> centre = centreOf(band);
      middles.emplace_back(static_cast<s32>(centre.X), static_cast<s32>(centre.Y));
    }
    band.clear();
  };
  for (const auto& p : pixels) {
    if (!band.empty() && p.Y - band.back().Y > 2) close();
    band.push_back(p);
  }
  close();
  return middles;
}

// The procedure window through a turn of the screen as a desktop turns it: the X server resizes the
// window (as xdotool windowsize does), which is how the pilot's turn reaches the program. With the
// orientation "Dynamic" and the aircraft on San Carlos (KSQL), upright at 720 x 1280, a long press
// on the airport and its o+ open the window; the pilot types KOA on the on-screen keyboard, and the
// window lies down to 1280 x 720. The window comes back from the other layout with the text and the
// keyboard; there the pilot chooses Oakland (KOAK) and its runway 12 approach, taps the name box and
// turns the window upright again: the choices and the keyboard stay. Next, the approach's set-up and
// "Add Directly" put the approach into the plan and on the map. Pictures program-procedure-turn-*.png.
TEST_F(ProgramRunFlightPlan, TheProcedureWindowKeepsWhatWasTypedAndChosenThroughATurnOfTheScreen) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  if (installSampleAirports() == 0) GTEST_SKIP() << "the sample airports were not built (npm registry unreachable)";
  const unsigned short gdl90Port = loopback::freePort(SOCK_DGRAM);
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(gdl90Port));
  const std::string configPath = app() + "data/config.ini";
  const std::string planPath = app() + "data/activefpl.ini";
  // Later cases find the settings as before and no plan of this one.
  struct SettingsBack {
    ~SettingsBack() {
      std::ofstream(configPath, std::ios::binary | std::ios::trunc) << configBefore;
      fs::remove(planPath);
    }
    const std::string& configPath;
    const std::string& planPath;
    const std::string configBefore;
  } back{configPath, planPath, TempDir::read(configPath)};
  IniFile config(configPath);
  config.set("", "screenMode", "Dynamic");
  ASSERT_TRUE(config.save(configPath));
  fs::remove(planPath);
  const Gdl90Ownship receiver(gdl90Port);
  const SteadyOwnship onKsql(receiver, 37.51313, -122.250838);
  const TurnScreen upright{720, 1280};
  const TurnScreen lying{1280, 720};
  // The offers at KOAK in the order of their names: the runways' approaches from RWY 10L on, Direct last.
  const int runway12 = 2;
  const std::string prefix = "program-procedure-turn-";
  MakeRun run(shared->installation, "procedure-turn", {"720", "1280"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  const auto keepsShowing = [&](const std::string& name, const std::function<bool(video::IImage*)>& shows) {
    return keepsUntil(run, handle, prefix + name + ".png", shows);
  };
  const auto click = [&](const core::position2di& at) { run.window.click(handle, at.X, at.Y); };

  // The upright page's map, with the aircraft in its middle on the airport.
  const core::rect<s32> map(0, 640, 720, 1233);
  video::IImage* page = nullptr;
  ASSERT_TRUE(keepsShowing("page", [&](video::IImage* now) {
    if (!showsTheDefaultPage(now, true) || labelBoxPixels(now, {0, 640, 720, 1233}) < 1000) return false;
    if (page) page->drop();
    page = now;
    page->grab();
    return true;
  })) << "the upright page with the airports' labels; see " << prefix << "page.png";
  // A long press on the aircraft, held until the long-tap menu shows its rows: the pressed position
  // with its direct-to, then the airport with its o+ (both violet, one above the other).
  std::vector<core::vector2d<s32>> violet;
  ASSERT_TRUE(run.window.pressUntil(
      handle, map.getCenter().X, map.getCenter().Y,
      [&] {
        video::IImage* now = run.window.grab(handle, null->getVideoDriver());
        if (!now) return false;
        null->getVideoDriver()->writeImageToFile(now, (artefactDir() + "/" + prefix + "menu.png").c_str());
        violet = bandsWhere(now, {0, 0, upright.width, upright.height}, isViolet);
        now->drop();
        return violet.size() >= 2;
      },
      programDeadline))
      << "the long-tap menu with the airport's row; see " << prefix << "menu.png";
  click({violet[1].X, violet[1].Y});
  ASSERT_TRUE(changesFrom(run, handle, page, {0, 0, upright.width, upright.height}, prefix + "window.png", 0.5))
      << "o+ opens the procedure window";
  page->drop();

  // The name box tapped: the keyboard comes and the box's text is selected, so that what is typed replaces it.
  click(upright.nameBox().getCenter());
  ASSERT_TRUE(keepsShowing("keyboard", [&](video::IImage* now) {
    return upright.keyboardShows(now) && upright.gold(now, upright.nameBox()) > 50;
  })) << "the keyboard for the name box; see " << prefix << "keyboard.png";
  // K, O and A, each once the name box shows the one before: the box's text changes by a letter,
  // more than its blinking caret changes it.
  for (const core::position2di& key : {upright.key(2, 7), upright.key(1, 8), upright.key(2, 0)}) {
    video::IImage* before = run.window.grab(handle, null->getVideoDriver());
    ASSERT_TRUE(before);
    click(key);
    const bool taken = keepsShowing("typing", [&](video::IImage* now) {
      return upright.keyboardShows(now) && changedPixels(before, now, upright.nameBox()) > 120;
    });
    before->drop();
    ASSERT_TRUE(taken) << "the key at " << key.X << "," << key.Y << " typed nothing; see " << prefix << "typing.png";
  }
  ASSERT_TRUE(keepsShowing("typed", [&](video::IImage* now) {
    return upright.keyboardShows(now) && upright.gold(now, upright.nameBox()) == 0 &&
           upright.gold(now, upright.destination(0)) > 200;
  })) << "KOA typed, the airports found; see " << prefix << "typed.png";

  // Lying down: the window in the other layout, the text still there (its airports found) and the
  // name box still being typed into.
  run.window.resize(handle, 1280, 720);
  ASSERT_TRUE(keepsShowing("lying", [&](video::IImage* now) {
    return lying.laidOut(now) && lying.keyboardShows(now) && lying.gold(now, lying.destination(0)) > 200;
  })) << "the window lying, with the airports found for KOA and the keyboard; see " << prefix << "lying.png";
  // KOAK, the nearest of them, and its runway 12 approach; then the name box again.
  // KOAK is chosen already (nothing changes at its tap); the approach shows its choice before the
  // name box is tapped.
  click(lying.destination(0).getCenter());
  click(lying.procedure(runway12).getCenter());
  ASSERT_TRUE(keepsShowing("approach", [&](video::IImage* now) {
    return lying.gold(now, lying.procedure(runway12)) > 200;
  })) << "the runway 12 approach chosen; see " << prefix << "approach.png";
  click(lying.nameBox().getCenter());
  ASSERT_TRUE(keepsShowing("chosen", [&](video::IImage* now) {
    return lying.keyboardShows(now) && lying.gold(now, lying.destination(0)) > 200 &&
           lying.gold(now, lying.procedure(runway12)) > 200;
  })) << "KOAK and its runway 12 approach chosen, the keyboard up; see " << prefix << "chosen.png";

  // Upright again: the same choices, the keyboard up.
  run.window.resize(handle, 720, 1280);
  ASSERT_TRUE(keepsShowing("upright", [&](video::IImage* now) {
    return upright.laidOut(now) && upright.keyboardShows(now) &&
           upright.gold(now, upright.destination(0)) > 200 && upright.gold(now, upright.procedure(runway12)) > 200;
  })) << "the window upright with the choices and the keyboard; see " << prefix << "upright.png";

  // The keyboard put away, Next opens the approach's set-up; its "Add Directly" adds the approach.
  click(upright.readOut());
  video::IImage* chosen = nullptr;
  ASSERT_TRUE(keepsShowing("ready", [&](video::IImage* now) {
    if (upright.keyboardShows(now)) return false;
    chosen = now;
    chosen->grab();
    return true;
  }));
  click(upright.next());
  ASSERT_TRUE(changesFrom(run, handle, chosen, {0, 0, upright.width, upright.height}, prefix + "setup.png", 0.3))
      << "Next opens the approach's set-up";
  chosen->drop();
  // "Add Directly" of the upright set-up (media/GUI/approach_portrait.gui).
  click(upright.window(0.74, 0.955));
  EXPECT_TRUE(keepsShowing("plan", [&](video::IImage* now) {
    return showsTheDefaultPage(now, true) && pixelsWhere(now, map, isActiveLegBlue).size() > 300;
  })) << "the approach's leg on the map; see " << prefix << "plan.png";
  run.closeCleanly(handle);
  const IniFile plan(planPath);
  EXPECT_EQ(plan.get("Active", "cnt"), "1") << TempDir::read(planPath);
  EXPECT_EQ(plan.get("Active", "proc[0].name"), "Approach") << TempDir::read(planPath);
  EXPECT_EQ(plan.get("Active", "proc[0].threshold.name"), "12") << TempDir::read(planPath);
  // At Oakland, not at San Carlos (whose runway is 12/30 too).
  EXPECT_GT(std::atof(plan.get("Active", "proc[0].locpos.latitude").c_str()), 37.7) << TempDir::read(planPath);
}

// Escape closes the flight-plan window (F5) as it closes the other windows: the page shows again
// where the window stood.
TEST_F(ProgramRunFlightPlan, EscapeClosesTheFlightPlanWindow) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(loopback::freePort(SOCK_DGRAM)));
  MakeRun run(shared->installation, "flight-plan-escape", {std::to_string(menuTestWidth), std::to_string(menuTestHeight)});
  Window handle = 0;
  video::IImage* page = startOnSilentPage(run, handle, true);
  ASSERT_TRUE(page) << TempDir::read(run.output) << TempDir::read(run.errors);
  run.window.pressKey(handle, XK_F5);
  const core::position2di button = savedFlightPlansButton();
  const core::rect<s32> buttonArea(button.X - 20, button.Y - 5, button.X + 20, button.Y + 5);
  EXPECT_TRUE(changesFrom(run, handle, page, buttonArea, "program-flight-plan-window.png", 0.5))
      << "F5 opens the flight-plan window: see program-flight-plan-window.png";
  run.window.pressKey(handle, XK_Escape);
  EXPECT_TRUE(returnsTo(run, handle, page, buttonArea, "program-flight-plan-window-escaped.png"))
      << "Escape closes it: see program-flight-plan-window.png and -escaped.png";
  page->drop();
  run.closeCleanly(handle);
}

}  // namespace
