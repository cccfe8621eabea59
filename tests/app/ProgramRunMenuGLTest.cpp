// The program test of the menu bar and window, the menu keys and the page change, the weather
// dialog, the logbook and its sync, the preferences and the aircraft profiles' import.
#include "ProgramRunHarness.h"

namespace {

using namespace programrun;

class MenuKeysWindow;

// The fixture of the cases of this area.
class ProgramRunMenu : public ProgramRun {
 protected:
  // Imports the aircraft profiles' package of the logs folder over the page; see the tests below.
  void importAircraftProfiles(MakeRun& run, Window handle, video::IImage* page, const std::string& name);
  // The menu's keys in a window of that size, then the step given while the set-up list shows.
  void expectMenuKeys(s32 width, s32 height, const std::string& name,
                      const std::function<void(MenuKeysWindow&, video::IImage*)>& inTheSetUpList);
};

// Light grey-blue of the station symbols' clouds.
bool isCloud(video::SColor c) {
  return c.getRed() > 220 && c.getGreen() > 226 && c.getBlue() > 234 && c.getBlue() > c.getRed() + 4;
}

// The menu's weather button (the menu window's second row, right; the window opens with the bar's
// last button) opens the weather dialog over the whole screen, the menu bar included. The pilot
// names two airports of the bay, which the test's own HTTPS service (with an authority of the
// test's own, set as the program's weather source) answers, and reads their reports decoded (one
// TAF bounds its visibility, "more than", and the other station sent none, "NIL"). A
// third airport the service fails to answer leaves the page with what it has, without the waiting
// text; while the service holds that answer back, a fourth search is refused with a box that says
// why. Closed again, the bar is back and the map shows the station symbols.
TEST_F(ProgramRunMenu, WeatherOfNamedAirportsIsReadDecodedAndShownOnTheMap) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  if (installSampleAirports() == 0) GTEST_SKIP() << "the sample airports were not built (npm registry unreachable)";
  TempDir keys;
  const TestCertificateAuthority authority(keys.path());
  ASSERT_TRUE(authority.ok()) << "openssl could not make the test authority";
  const TestCertificateAuthority::Identity identity = authority.issue("server", "localhost");
  std::atomic<int> answered{0};
  LoopbackHTTPSServer service(identity.certificate, identity.key, [&answered](const LoopbackHTTPSServer::Request&) {
    LoopbackHTTPSServer::Reply reply;
    reply.holdUntilReleased = answered == 1;
    reply.status = answered++ == 0 ? 200 : 503;
    reply.body = "KOAK 151153Z 31012KT 8SM BKN008 OVC015 13/10 A3003\n\n"
                 "TAF KOAK 151120Z 1512/1612 30012KT P6SM BKN010 FM151800 31015KT P6SM SCT020\n\n"
                 "KSFO 151156Z 29028G36KT 10SM -RA SCT012 BKN025 14/09 A3002\n\n"
                 "TAF KSFO 151120Z NIL\n";
    return reply;
  });
  ASSERT_TRUE(service.ok());
  const unsigned short gdl90Port = loopback::freePort(SOCK_DGRAM);
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(gdl90Port));
  IniFile config(app() + "data/config.ini");
  config.set("Weather", "address", service.baseAddress("localhost"));
  config.set("Weather", "authorityFile", authority.certificate());
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  const Gdl90Ownship receiver(gdl90Port);

  MakeRun run(shared->installation, "weather", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  const auto grab = [&] { return run.window.grab(handle, null->getVideoDriver()); };
  const core::rect<s32> map(640, 0, 1280, 673);
  // The page over the bay with the airports' labels, before any weather.
  video::IImage* before = nullptr;
  ASSERT_TRUE(ProgramWindow::waitFor(
      [&] {
        receiver.sendSecond();
        if (before) before->drop();
        before = grab();
        return before && showsTheDefaultPage(before, false) && labelBoxPixels(before, {640, 0, 1280, 673}) > 3000;
      },
      programDeadline));
  const size_t cloudsBefore = pixelsWhere(before, map, isCloud).size();

  ASSERT_TRUE(opensMenuWindow(run, handle, before)) << "the menu window did not open";
  const core::position2di weatherButton = menuWindowButton(1, 1);
  run.window.click(handle, weatherButton.X, weatherButton.Y);
  const core::rect<s32> screen(0, 0, 1280, 720);
  ASSERT_TRUE(ProgramWindow::waitFor(
      [&] {
        video::IImage* dialog = grab();
        const bool shown = dialog && changedPixels(before, dialog, screen) > screen.getArea() / 3;
        if (dialog) dialog->drop();
        return shown;
      },
      programDeadline))
      << "the weather dialog did not open";
  // No label of the bar stays over the dialog.
  const core::rect<s32> bar(0, menuBarTop(), 1280, 720);
  const auto isLabel = [](video::SColor c) { return c.getLuminance() > 200; };
  ASSERT_GT(pixelsWhere(before, bar, isLabel).size(), 300u);
  EXPECT_TRUE(keepsUntil(run, handle, "program-weather-dialog-open.png",
                         [&](video::IImage* dialog) { return pixelsWhere(dialog, bar, isLabel).empty(); }))
      << "the menu bar draws over the dialog; see program-weather-dialog-open.png";
  // The airports' box, then the search; a tap on the page puts the keyboard away again.
  run.window.click(handle, 510, 37);
  for (const KeySym key : {XK_K, XK_S, XK_F, XK_O, XK_space, XK_K, XK_O, XK_A, XK_K}) run.window.pressKey(handle, key);
  run.window.click(handle, 909, 37);
  const auto keyboardShows = [&] {
    const video::SColor key = run.window.pixel(handle, 560, 690);
    return key.getLuminance() > 150;
  };
  ASSERT_TRUE(run.clickAway(handle, {640, 250}, keyboardShows, programDeadline)) << "the on-screen keyboard stayed";
  // The airports' names in the highlight colour above their decoded reports.
  const core::rect<s32> page(10, 150, 1260, 700);
  const auto isHeading = [](video::SColor c) {
    return c.getRed() > 190 && c.getGreen() > 140 && c.getGreen() < 215 && c.getBlue() < 130;
  };
  const auto sendSecond = [&] { receiver.sendSecond(); };
  EXPECT_TRUE(keepsUntil(
      run, handle, "program-weather-dialog.png",
      [&](video::IImage* dialog) {
        return pixelsWhere(dialog, page, isHeading).size() > 400 &&
               pixelsWhere(dialog, page, [](video::SColor c) { return c.getLuminance() > 200; }).size() > 3000;
      },
      programDeadline, sendSecond))
      << "see program-weather-dialog.png";
  EXPECT_TRUE(service.waitForRequests(1, programDeadline));

  // San Carlos too: only it is asked for, and the service fails; the box says why, and the page
  // keeps the two airports' reports in place of the waiting text.
  run.window.click(handle, 510, 37);
  for (const KeySym key : {XK_End, XK_space, XK_K, XK_S, XK_Q, XK_L}) run.window.pressKey(handle, key);
  run.window.click(handle, 909, 37);
  ASSERT_TRUE(run.clickAway(handle, {640, 250}, keyboardShows, programDeadline)) << "the on-screen keyboard stayed";
  EXPECT_TRUE(service.waitForRequests(2, programDeadline));
  // While San Carlos is asked for, a search for Palo Alto is refused: a box darker than the page
  // (67 against 80) in the middle says so, and its OK closes it.
  const auto busyBoxShows = [&] { return run.window.pixel(handle, 400, 410).getRed() < 75; };
  run.window.click(handle, 510, 37);
  for (const KeySym key : {XK_End, XK_space, XK_K, XK_P, XK_A, XK_O}) run.window.pressKey(handle, key);
  run.window.click(handle, 909, 37);
  EXPECT_TRUE(keepsUntil(run, handle, "program-weather-dialog-busy.png", [&](video::IImage*) { return busyBoxShows(); }, programDeadline))
      << "no box says that weather is being received; see program-weather-dialog-busy.png";
  ASSERT_TRUE(run.clickAway(handle, {640, 384}, busyBoxShows, programDeadline)) << "the box stayed";
  ASSERT_TRUE(run.clickAway(handle, {640, 250}, keyboardShows, programDeadline)) << "the on-screen keyboard stayed";
  EXPECT_EQ(service.requests().size(), 2u) << "the refused search asked for nothing";
  service.release();
  EXPECT_TRUE(keepsUntil(
      run, handle, "program-weather-dialog-failed.png",
      [&](video::IImage* dialog) { return pixelsWhere(dialog, page, isHeading).size() > 400; }, programDeadline, sendSecond))
      << "see program-weather-dialog-failed.png";
  // The error box's OK (the box darker than the page, across the middle) gives the dialog back.
  const auto errorBoxShows = [&] { return run.window.pixel(handle, 1000, 420).getRed() < 80; };
  // The box may come after the page: clicked away before it showed, it would hold the dialog.
  ASSERT_TRUE(ProgramWindow::waitFor(errorBoxShows, programDeadline)) << "no box says why the request failed";
  ASSERT_TRUE(run.clickAway(handle, {640, 397}, errorBoxShows, programDeadline)) << "the error box stayed";

  const auto dialogShows = [&] {
    const video::SColor close = run.window.pixel(handle, 1160, 37);
    return close.getRed() > 170 && close.getGreen() < 110;
  };
  ASSERT_TRUE(run.clickAway(handle, {1160, 37}, dialogShows, programDeadline)) << "the dialog did not close";
  EXPECT_TRUE(returnsTo(run, handle, before, bar, "program-weather-closed.png")) << "see program-weather-closed.png";
  EXPECT_TRUE(keepsUntil(
      run, handle, "program-weather-map.png",
      [&](video::IImage* shown) { return pixelsWhere(shown, map, isCloud).size() > cloudsBefore + 60; }, programDeadline, sendSecond))
      << "the station symbols of both airports; see program-weather-map.png";
  before->drop();
  run.closeCleanly(handle);
}

// A flight from San Francisco's airport and back, as a GDL90 receiver reports it: a take-off (100
// kt, 2000 ft), then a landing (5 kt, on the field, the ellipsoid lying about 100 ft above sea level
// there). The logbook starts and stops by itself, and the flight is in data/logbook.csv with both
// places and one landing. Then the menu's sync button opens the user-data dialog over the page.
TEST_F(ProgramRunMenu, TheLogbookRecordsAFlightByItselfAndTheSyncDialogOpens) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  if (installSampleAirports() == 0) GTEST_SKIP() << "the sample airports were not built (npm registry unreachable)";
  const unsigned short gdl90Port = loopback::freePort(SOCK_DGRAM);
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(gdl90Port));
  const std::string logbookFile = app() + "data/logbook.csv";
  fs::remove(logbookFile);
  const Gdl90Ownship receiver(gdl90Port);
  const double fieldLatitude = 37.62, fieldLongitude = -122.38;

  MakeRun run(shared->installation, "logbook", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  const std::string log = shared->logs + "log.txt";
  const auto flies = [&](int feet, int knots, const std::string& told) {
    return ProgramWindow::waitFor(
        [&] {
          receiver.sendFlightSecond(fieldLatitude, fieldLongitude, feet, knots);
          return TempDir::read(log).find(told) != std::string::npos;
        },
        programDeadline);
  };
  ASSERT_TRUE(flies(2000, 100, "Logbook: logging started")) << "the take-off was not logged";
  ASSERT_TRUE(flies(-80, 5, "Logbook: logging stopped")) << "the landing was not logged";
  const std::string flights = TempDir::read(logbookFile);
  EXPECT_NE(flights.find("\"KSFO\n"), std::string::npos) << flights;
  EXPECT_NE(flights.find("\",\"1\",\""), std::string::npos) << "one landing: " << flights;

  video::IImage* page = nullptr;
  ASSERT_TRUE(ProgramWindow::waitFor(
      [&] {
        receiver.sendFlightSecond(fieldLatitude, fieldLongitude, -80, 0);
        if (page) page->drop();
        page = run.window.grab(handle, null->getVideoDriver());
        return showsAPicture(page);
      },
      programDeadline));
  ASSERT_TRUE(opensMenuWindow(run, handle, page)) << "the menu window did not open";
  const core::position2di syncButton = menuWindowButton(1, 2);
  run.window.click(handle, syncButton.X, syncButton.Y);
  const core::rect<s32> middle(400, 250, 880, 470);
  EXPECT_TRUE(changesFrom(run, handle, page, middle, "program-sync-screen.png")) << "see program-sync-screen.png";
  page->drop();
  run.closeCleanly(handle);
}

// The pixels of the area whose colour differs from the other picture's by more than 24 in a channel.
int differingPixels(video::IImage* a, video::IImage* b, const core::rect<s32>& area) {
  int count = 0;
  for (s32 y = area.UpperLeftCorner.Y; y < area.LowerRightCorner.Y; ++y) {
    for (s32 x = area.UpperLeftCorner.X; x < area.LowerRightCorner.X; ++x) {
      const video::SColor p = a->getPixel(static_cast<u32>(x), static_cast<u32>(y));
      const video::SColor q = b->getPixel(static_cast<u32>(x), static_cast<u32>(y));
      const int d = std::max({std::abs(static_cast<int>(p.getRed()) - static_cast<int>(q.getRed())),
                              std::abs(static_cast<int>(p.getGreen()) - static_cast<int>(q.getGreen())),
                              std::abs(static_cast<int>(p.getBlue()) - static_cast<int>(q.getBlue()))});
      count += d > 24;
    }
  }
  return count;
}

// The running program's window as the menu tests look at it: the last picture (kept in the
// artefacts under its name), and waits until a picture shows the bar and has changed in an area.
class MenuKeysWindow {
 public:
  MenuKeysWindow(MakeRun& run, Window handle, video::IVideoDriver* driver, s32 width, s32 height)
      : run(run), handle(handle), driver(driver), width(width), height(height),
        barTop(height - ScreenSizes::of(static_cast<u32>(width), static_cast<u32>(height)).buttonHeight) {}
  ~MenuKeysWindow() {
    if (last) last->drop();
  }
  MenuKeysWindow(const MenuKeysWindow&) = delete;
  MenuKeysWindow& operator=(const MenuKeysWindow&) = delete;

  bool keep(const std::string& name) {
    if (last) last->drop();
    last = run.window.grab(handle, driver);
    if (last) driver->writeImageToFile(last, (artefactDir() + "/" + name).c_str());
    return last != nullptr;
  }
  // The bottom bar's left half (F1 to F5 in landscape, F6 to F8 in portrait) is drawn: its buttons,
  // frames and texts are not one colour. A page change shows a waiting screen without it first.
  bool barDrawn(video::IImage* image) const {
    int varied = 0;
    const video::SColor corner = image->getPixel(2, static_cast<u32>(barTop + 2));
    for (s32 y = barTop; y < height; ++y)
      for (s32 x = 0; x < width / 2; ++x) varied += image->getPixel(static_cast<u32>(x), static_cast<u32>(y)) != corner;
    return varied > 500;
  }
  // Waits until the picture shows the bar and differs from the one before in the area (by more
  // than some pixels).
  bool changes(const std::string& name, const core::rect<s32>& area, int pixels) {
    video::IImage* before = last;
    before->grab();
    const bool changed = ProgramWindow::waitFor(
        [&] { return keep(name) && barDrawn(last) && differingPixels(before, last, area) > pixels; }, programDeadline);
    before->drop();
    return changed;
  }

  MakeRun& run;
  const Window handle;
  video::IVideoDriver* const driver;
  const s32 width;
  const s32 height;
  const s32 barTop;
  video::IImage* last = nullptr;
};

// The menu bar as a pilot uses it with the keys, in a window of that size: the bar is drawn, F8
// shows the next page, F10 opens the menu window and Escape the set-up list; then the step the
// test gives (if any), with the page of F8 (the sensor is a receiver that hears nothing, whose start puts no
// notice in the way). Pictures program-menu-<name>-*.png.
void ProgramRunMenu::expectMenuKeys(s32 width, s32 height, const std::string& name,
                                const std::function<void(MenuKeysWindow&, video::IImage*)>& inTheSetUpList) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(loopback::freePort(SOCK_DGRAM)));
  MakeRun run(shared->installation, "menu-" + name, {std::to_string(width), std::to_string(height)});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  MenuKeysWindow window(run, handle, null->getVideoDriver(), width, height);
  const std::string prefix = "program-menu-" + name + "-";
  ASSERT_TRUE(ProgramWindow::waitFor([&] { return window.keep(prefix + "page-1.png") && showsAPicture(window.last); }, programDeadline));
  EXPECT_TRUE(window.barDrawn(window.last)) << "the menu bar: see " << prefix << "page-1.png";
  // Portrait puts F1 to F5 in a bar above the page: their names are brighter than the bar.
  const s32 top = height > width ? ScreenSizes::of(static_cast<u32>(width), static_cast<u32>(height)).buttonHeight : 0;
  if (top > 0) {
    const video::SColor bar = window.last->getPixel(2, static_cast<u32>(top - 3));
    EXPECT_TRUE(brightInRow(window.last, static_cast<u32>(top / 2), 20, static_cast<u32>(width - 20), bar))
        << "the top bar: see " << prefix << "page-1.png";
  }

  run.window.pressKey(handle, XK_F8);
  const core::rect<s32> pageArea(0, top, width, window.barTop);
  EXPECT_TRUE(window.changes(prefix + "page-2.png", pageArea, 20000))
      << "F8 shows the next page: see " << prefix << "page-2.png";
  ASSERT_TRUE(window.last);
  video::IImage* page = window.last;
  page->grab();
  // The menu window stands on the right, on the bottom bar: most of that area changes.
  run.window.pressKey(handle, XK_F10);
  const core::rect<s32> menuWindow = menuWindowArea(width, height);
  EXPECT_TRUE(window.changes(prefix + "window.png", menuWindow, menuWindow.getArea() / 3))
      << "F10 opens the menu window: see " << prefix << "window.png";
  run.window.pressKey(handle, XK_Escape);
  const MenuListRows setupList(9, width, height);
  EXPECT_TRUE(window.changes(prefix + "setup-list.png", setupList.middle(), setupList.middle().getArea() / 3))
      << "Escape opens the set-up list: see " << prefix << "setup-list.png";
  if (inTheSetUpList) inTheSetUpList(window, page);
  page->drop();
  run.closeCleanly(handle);
}

// In landscape the set-up list's "Panel Setup" opens the layout editor in the menu's place; the
// editor's Cancel gives the page back as it was.
TEST_F(ProgramRunMenu, TheMenuKeysSwitchPagesAndOpenAndCancelTheLayoutEditor) {
  expectMenuKeys(1280, 720, "landscape", [this](MenuKeysWindow& window, video::IImage* page) {
    const MenuListRows setupList(9);
    const core::position2di panelSetup = setupList.entry(2);
    window.run.window.click(window.handle, panelSetup.X, panelSetup.Y);
    // The editor draws the layout's frames over the page area and its own bar of ten buttons,
    // Cancel first, where the menu's bar was.
    const core::rect<s32> pageArea(0, 0, window.width, window.barTop);
    EXPECT_TRUE(window.changes("program-layout-editor.png", pageArea, pageArea.getArea() / 4))
        << "Panel Setup opens the layout editor: see program-layout-editor.png";
    // Cancel gives the menu's bar back as it was (the page is loaded anew, its map and side view
    // draw again).
    window.run.window.click(window.handle, window.width / 20, (window.barTop + window.height) / 2);
    const core::rect<s32> barsLeftHalf(0, window.barTop, window.width / 2, window.height);
    EXPECT_TRUE(returnsTo(window.run, window.handle, page, barsLeftHalf, "program-layout-editor-cancelled.png"))
        << "Cancel ends the editor: see program-menu-landscape-page-2.png and program-layout-editor-cancelled.png";
  });
}

// In portrait, with a bar above the page and one below it, the same keys; the set-up list's
// "General Setup" fills the screen with its rows, which the mouse wheel scrolls (a few steps down
// and as many back up), and Escape closes it.
TEST_F(ProgramRunMenu, TheMenuKeysInPortraitSwitchPagesAndOpenTheMenuWindowAndTheSetUpList) {
  expectMenuKeys(720, 1280, "portrait", [this](MenuKeysWindow& window, video::IImage* page) {
    const MenuListRows setupList(9, window.width, window.height);
    const core::position2di generalSetup = setupList.entry(3);
    window.run.window.click(window.handle, generalSetup.X, generalSetup.Y);
    const core::rect<s32> rows(0, 0, window.width, window.barTop);
    ASSERT_TRUE(window.changes("program-general-setup-portrait.png", rows, rows.getArea() / 4))
        << "General Setup opens: see program-general-setup-portrait.png";
    video::IImage* top = window.last;
    top->grab();
    // Over the labels' half, away from the lists of choices; each step once the one before has
    // scrolled the rows.
    const auto wheelSteps = [&](bool down, const std::string& name) {
      for (int step = 0; step < 3; ++step) {
        window.run.window.wheel(window.handle, window.width / 4, window.height / 2, down);
        EXPECT_TRUE(window.changes(name, rows, rows.getArea() / 200))
            << "step " << step + 1 << " of the wheel scrolls the rows: see " << name;
      }
    };
    wheelSteps(true, "program-general-setup-portrait-scrolled.png");
    EXPECT_GT(differingPixels(top, window.last, rows), rows.getArea() / 20)
        << "the wheel scrolls the rows: see program-general-setup-portrait-scrolled.png";
    wheelSteps(false, "program-general-setup-portrait-back.png");
    EXPECT_TRUE(ProgramWindow::waitFor([&] { return window.keep("program-general-setup-portrait-back.png") &&
                                                    differingPixels(top, window.last, rows) < rows.getArea() / 100; },
                                       programDeadline))
        << "as many steps back show the top again: see program-general-setup-portrait-back.png";
    // Escape closes it: the rows are gone, and the top bar is as on the page. The page itself is
    // no measure: its clock and the silent receiver's box change it meanwhile.
    window.run.window.pressKey(window.handle, XK_Escape);
    const core::rect<s32> topBar(0, 0, window.width,
                                 ScreenSizes::of(static_cast<u32>(window.width), static_cast<u32>(window.height)).buttonHeight);
    EXPECT_TRUE(window.changes("program-general-setup-portrait-closed.png", rows, rows.getArea() / 4) &&
                returnsTo(window.run, window.handle, page, topBar, "program-general-setup-portrait-closed.png"))
        << "Escape closes it: see program-general-setup-portrait-closed.png";
    top->drop();
  });
}

// A page change is no touch of the new page's map. In portrait, F8 shows the page of the map and
// the side view with the pointer resting over the map; once the side view has its first profile
// the map still follows the aircraft: no read-out of a moved map ("Distance: ..." in a white box
// at its lower left), no centre button over the lock.
TEST_F(ProgramRunMenu, APageChangeLeavesTheNewPagesMapFollowingTheAircraft) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  const unsigned short gdl90Port = loopback::freePort(SOCK_DGRAM);
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(gdl90Port));
  const Gdl90Ownship receiver(gdl90Port);
  const SteadyOwnship steady(receiver);
  MakeRun run(shared->installation, "page-change", {"720", "1280"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  MenuKeysWindow window(run, handle, null->getVideoDriver(), 720, 1280);
  ASSERT_TRUE(ProgramWindow::waitFor([&] { return window.keep("program-page-change-1.png") && showsAPicture(window.last); }, programDeadline));
  // The map of the next page fills its top half under the top bar; the pointer rests in it.
  const s32 top = ScreenSizes::of(720, 1280).buttonHeight;
  const core::rect<s32> map(0, top, 720, 758);
  run.window.move(handle, map.getCenter().X, map.getCenter().Y + 100);
  run.window.pressKey(handle, XK_F8);
  ASSERT_TRUE(window.changes("program-page-change-2.png", core::rect<s32>(0, top, 720, window.barTop), 20000))
      << "F8 shows the next page: see program-page-change-2.png";
  const core::rect<s32> readOut(map.UpperLeftCorner.X, map.LowerRightCorner.Y - 30, map.UpperLeftCorner.X + 200,
                                map.LowerRightCorner.Y);
  const core::rect<s32> centreButton(22, 485, 62, 525);
  const auto moved = [&](video::IImage* image) {
    const auto white = [](video::SColor c) { return c.getRed() > 245 && c.getGreen() > 245 && c.getBlue() > 245; };
    const auto dark = [](video::SColor c) { return c.getLuminance() < 100; };
    return pixelsWhere(image, readOut, white).size() > 800 || pixelsWhere(image, centreButton, dark).size() > 400;
  };
  // The side view draws its first profile in place of its name, which stands in its middle (without
  // a current altitude the profile holds no aircraft, so little else changes); the frames after it
  // still show the map following.
  const core::rect<s32> sideView(0, 770, 720, 940);
  const core::rect<s32> name(sideView.getCenter().X - 80, sideView.getCenter().Y - 16, sideView.getCenter().X + 80,
                             sideView.getCenter().Y + 16);
  const auto white = [](video::SColor c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200; };
  EXPECT_TRUE(ProgramWindow::waitFor(
      [&] { return window.keep("program-page-change-3.png") && pixelsWhere(window.last, name, white).empty(); },
      programDeadline))
      << "the side view's first profile: see program-page-change-3.png";
  bool everMoved = moved(window.last);
  int pictures = 0;
  ProgramWindow::waitFor(
      [&] {
        if (!window.keep("program-page-change-4.png")) return false;
        everMoved = everMoved || moved(window.last);
        return everMoved || ++pictures >= 8;
      },
      20);
  EXPECT_FALSE(everMoved) << "the map took the page change for a touch: see program-page-change-4.png";
  run.closeCleanly(handle);
}

// The installation's aircraft profiles with keys of the current one changed, as a package in the
// logs folder for the user-data dialog to import; the profiles file comes back at the end, so that
// later cases find the profiles as before.
struct ChangedAircraftProfiles {
  ChangedAircraftProfiles(const std::string& path, const std::string& package,
                          const std::vector<std::pair<std::string, std::string>>& changes)
      : path(path), before(TempDir::read(path)), package(package) {
    IniFile profiles(path);
    current = "A" + std::to_string(getFromIniSection(profiles, "", "currentAircraft", 0));
    if (!profiles.isSectionAvailable(current)) return;
    for (const auto& [key, value] : changes) profiles.set(current, key, value);
    std::ofstream(package, std::ios::binary) << compressString(profiles.toString());
  }
  ~ChangedAircraftProfiles() {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << before;
    fs::remove(package);
  }
  bool ok() const { return fs::exists(package); }

  const std::string path;
  const std::string before;
  const std::string package;
  // The current profile's section.
  std::string current;
};

// The package of the logs folder imported as a pilot does, over the page in the picture: the menu
// window's sync button, "Aircrafts + Checklists", "Import from File", "Delete all", the file (the
// only one the chooser lists there), Open. Pictures program-<name>-sync, -choice and -chooser.
void ProgramRunMenu::importAircraftProfiles(MakeRun& run, Window handle, video::IImage* page, const std::string& name) {
  ASSERT_TRUE(opensMenuWindow(run, handle, page));
  const core::position2di syncButton = menuWindowButton(1, 2);
  run.window.click(handle, syncButton.X, syncButton.Y);
  const core::rect<s32> middle(400, 250, 880, 470);
  ASSERT_TRUE(changesFrom(run, handle, page, middle, "program-" + name + "-sync.png"));
  // The choice shows before the button under it is tapped.
  ASSERT_TRUE(clickShows(run, handle, {375, 202}, {100, 185, 700, 220}, "program-" + name + "-sync-chosen.png"))
      << "see program-" << name << "-sync-chosen.png";
  run.window.click(handle, 909, 216);
  // The question how to deal with the profiles here, with its red Cancel below the two choices.
  ASSERT_TRUE(keepsUntil(run, handle, "program-" + name + "-choice.png", [](video::IImage* now) {
    const video::SColor cancel = now->getPixel(400, 445);
    return cancel.getRed() > 170 && cancel.getGreen() < 110;
  })) << "see program-" << name << "-choice.png";
  video::IImage* choice = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(choice);
  run.window.click(handle, 640, 332);
  const core::rect<s32> chooserArea(80, 20, 1200, 700);
  EXPECT_TRUE(changesFrom(run, handle, choice, chooserArea, "program-" + name + "-chooser.png"))
      << "see program-" << name << "-chooser.png";
  choice->drop();
  EXPECT_TRUE(clickShows(run, handle, {536, 178}, {80, 163, 1200, 193}, "program-" + name + "-chooser-file.png"))
      << "the file is chosen before Open: see program-" << name << "-chooser-file.png";
  run.window.click(handle, 1108, 665);
}

// An aircraft profile file with other V-speeds, imported through the user-data dialog, is flown
// with at once: the speed dial on the page of dials is made anew with the profile's scale and arcs,
// without a restart.
TEST_F(ProgramRunMenu, AnImportedAircraftProfileMovesTheSpeedDialsArcsAtOnce) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  IniFile config(app() + "data/config.ini");
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(5));
  const std::vector<core::rect<s32>> speed = panelSquares(config, 5, 9);
  ASSERT_FALSE(speed.empty());
  const ChangedAircraftProfiles profiles(
      app() + "data/aircrafts.ini", shared->logs + "export.aircrafts",
      {{"Vso", "30"}, {"Vs", "35"}, {"Vfe", "45"}, {"Vno", "55"}, {"Vne", "70"}});
  ASSERT_TRUE(profiles.ok());

  MakeRun run(shared->installation, "aircraft-import", {"1280", "720"});
  Window handle = 0;
  video::IImage* page = startOnSilentPage(run, handle);
  ASSERT_TRUE(page) << TempDir::read(run.output) << TempDir::read(run.errors);
  null->getVideoDriver()->writeImageToFile(page, (artefactDir() + "/program-aircraft-import-before.png").c_str());
  ASSERT_NO_FATAL_FAILURE(importAircraftProfiles(run, handle, page, "aircraft-import"));
  // The page is back (its column of flight details as before) with the dial made anew.
  // A good part of the dial's square (its face, with the page around it) changes with the scale.
  const core::rect<s32> details(0, 60, 180, 440);
  EXPECT_TRUE(keepsUntil(run, handle, "program-aircraft-import-applied.png", [&](video::IImage* now) {
    return changedPixels(page, now, details) < details.getArea() / 50 &&
           changedPixels(page, now, speed.front()) > speed.front().getArea() / 20;
  })) << "the speed dial with the imported scale and arcs; see program-aircraft-import-applied.png";
  EXPECT_EQ(IniFile(profiles.path).get(profiles.current, "Vne"), "70");
  page->drop();
  run.closeCleanly(handle);
}

// How many pixels of the own aircraft's symbol, white or tinted by a warning, lie within the radius
// of its centre, whatever the track: the distance nose ahead of it counts too.
size_t aircraftSymbolPixels(video::IImage* image, core::position2di centre, int radius) {
  const core::rect<s32> square(centre.X - radius, centre.Y - radius, centre.X + radius, centre.Y + radius);
  const std::vector<core::vector2d<s32>> pixels = pixelsWhere(image, square, [](video::SColor c) {
    return c.getRed() > 220 && ((c.getGreen() > 220 && c.getBlue() > 220) || c.getBlue() < 60);
  });
  return static_cast<size_t>(std::count_if(pixels.begin(), pixels.end(), [&](const core::vector2d<s32>& p) {
    return (p - core::vector2d<s32>(centre.X, centre.Y)).getLengthSQ() <= radius * radius;
  }));
}

// A helicopter's profile imported as a pilot imports one (see above) is flown with at once: the
// moving map of the default page shows the helicopter in place of the aeroplane, its rotor disc,
// cabin and tail far more of the map about the aircraft than the aeroplane's wings and fuselage.
TEST_F(ProgramRunMenu, AnImportedHelicopterProfileShowsTheHelicopterOnTheMap) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  // No airport or traffic near the aircraft: only the symbol and its nose are light there.
  removeSampleAirports();
  const unsigned short gdl90Port = loopback::freePort(SOCK_DGRAM);
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(gdl90Port));
  const Gdl90Ownship receiver(gdl90Port);
  const ChangedAircraftProfiles profiles(app() + "data/aircrafts.ini", shared->logs + "export.aircrafts",
                                         {{"isHeli", "1"}});
  ASSERT_TRUE(profiles.ok());

  MakeRun run(shared->installation, "heli-import", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  // The aircraft in the middle of the map, the right half of the page.
  const core::position2di aircraft(960, 336);
  const int radius = 55;
  const auto sendSecond = [&] { receiver.sendFlightSecond(37.6, -122.25, 3000, 100); };
  video::IImage* page = nullptr;
  ASSERT_TRUE(ProgramWindow::waitFor(
      [&] {
        sendSecond();
        if (page) page->drop();
        page = run.window.grab(handle, null->getVideoDriver());
        return page && showsTheDefaultPage(page, false) && aircraftSymbolPixels(page, aircraft, radius) > 300;
      },
      programDeadline))
      << "the aircraft on the default page";
  null->getVideoDriver()->writeImageToFile(page, (artefactDir() + "/program-heli-import-before.png").c_str());
  const size_t aeroplane = aircraftSymbolPixels(page, aircraft, radius);

  ASSERT_NO_FATAL_FAILURE(importAircraftProfiles(run, handle, page, "heli-import"));
  EXPECT_TRUE(keepsUntil(
      run, handle, "program-heli-import-map.png",
      [&](video::IImage* now) { return aircraftSymbolPixels(now, aircraft, radius) > aeroplane * 3 / 2; }, programDeadline,
      sendSecond))
      << "the helicopter on the map; see program-heli-import-before.png and program-heli-import-map.png";
  EXPECT_EQ(IniFile(profiles.path).get(profiles.current, "isHeli"), "1");
  page->drop();
  run.closeCleanly(handle);
}

// The centre of an element of the preference dialog's layout in a 1280 x 720 window: the dialog
// lays media/GUI/optimized_new.gui out 10 pixels inside the screen, each element centred on its
// cell of the layout's fractions.
core::position2di preferenceElementCentre(const IniFile& layout, const std::string& id) {
  for (int i = 0; i < getFromIniSection(layout, "", "EleCount", 0); ++i) {
    const std::string section = "E" + std::to_string(i);
    if (layout.get(section, "Id") != id) continue;
    double f[4] = {0, 0, 0, 0};
    std::istringstream fractions(layout.get(section, "Rect"));
    for (double& v : f) {
      fractions >> v;
      fractions.ignore(1);
    }
    return {10 + static_cast<s32>((menuTestWidth - 20) * (f[0] + f[2]) / 2),
            10 + static_cast<s32>((menuTestHeight - 20) * (f[1] + f[3]) / 2)};
  }
  ADD_FAILURE() << id << " is not in the preference dialog's layout";
  return {0, 0};
}

// A downloaded map tile's colour: a park's green, so that the preview pictures made from the
// preferences test stay map-like.
const video::SColor testTileColour(255, 170, 211, 159);

bool isTestTileColour(video::SColor c) {
  return std::abs(static_cast<int>(c.getRed()) - 170) <= 6 && std::abs(static_cast<int>(c.getGreen()) - 211) <= 6 &&
         std::abs(static_cast<int>(c.getBlue()) - 159) <= 6;
}

// Downloaded map tiles of one colour at imageFolder + "tiles/<zoom>/<x>/<y>.png" around the position
// at every zoom the map draws tiles of (up to 11), two tiles to each side.
void writeMapTilesAround(video::IVideoDriver* driver, const std::string& imageFolder, double latitude, double longitude) {
  const std::string first = imageFolder + "tile.png";
  fs::create_directories(imageFolder);
  video::IImage* tile = driver->createImage(video::ECF_R8G8B8, core::dimension2du(256, 256));
  tile->fill(testTileColour);
  driver->writeImageToFile(tile, first.c_str());
  tile->drop();
  const double mercator = std::log(std::tan(latitude * M_PI / 180.0) + 1.0 / std::cos(latitude * M_PI / 180.0));
  for (int zoom = 0; zoom <= 11; ++zoom) {
    const int count = 1 << zoom;
    const int x = static_cast<int>((longitude + 180.0) / 360.0 * count);
    const int y = static_cast<int>((1.0 - mercator / M_PI) / 2.0 * count);
    for (int dx = -2; dx <= 2; ++dx) {
      for (int dy = -2; dy <= 2; ++dy) {
        if (x + dx < 0 || x + dx >= count || y + dy < 0 || y + dy >= count) continue;
        const fs::path path = fs::path(imageFolder) / "tiles" / std::to_string(zoom) / std::to_string(x + dx) /
                              (std::to_string(y + dy) + ".png");
        fs::create_directories(path.parent_path());
        fs::copy_file(first, path, fs::copy_options::overwrite_existing);
      }
    }
  }
  fs::remove(first);
}

// The preference dialog as a pilot reaches it (the menu window's gear, then "Preferences"), over
// the default page with the aircraft among the sample airports: each flying profile (the two IFR
// ones draw alike) in each chart style is ticked and confirmed. Every answer is stored, and the
// maps draw in the chosen style. The pictures program-preferences-<style>-<profile>.png are what
// the dialog's own preview pictures are made from (tools/make_preference_previews.py).
TEST_F(ProgramRunMenu, ThePreferencesSetTheProfileAndTheChartStyleOfTheMaps) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  if (installSampleAirports() == 0) GTEST_SKIP() << "the sample airports were not built (npm registry unreachable)";
  const unsigned short port = loopback::freePort(SOCK_DGRAM);
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(port));
  const Gdl90Ownship receiver(port);
  const SteadyOwnship heard(receiver);
  const std::string preferencesFile = app() + "data/preferences.ini";
  const IniFile before(preferencesFile);
  // Map tiles downloaded around the aircraft, which the style over map tiles draws.
  const std::string images = IniFile(app() + "data/data.ini").get("", "Backgrounds") + ".Vantrel/Images/";
  writeMapTilesAround(null->getVideoDriver(), images, 37.6, -122.25);
  MakeRun run(shared->installation, "preferences", {std::to_string(menuTestWidth), std::to_string(menuTestHeight)});
  Window handle = 0;
  video::IImage* now = startOnSilentPage(run, handle);
  ASSERT_TRUE(now) << TempDir::read(run.output) << TempDir::read(run.errors);
  const core::rect<s32> map(640, 0, menuTestWidth, menuBarTop());
  // The receiver's connection notice (its green frame over the 3D view), up for 10 s after the
  // first position: the pictures are taken without it.
  const auto showsNotice = [](video::IImage* image) {
    return pixelsWhere(image, {0, 0, 640, menuBarTop()}, [](video::SColor c) {
             return std::abs(static_cast<int>(c.getRed()) - 76) <= 4 && std::abs(static_cast<int>(c.getGreen()) - 210) <= 4 &&
                    std::abs(static_cast<int>(c.getBlue()) - 86) <= 4;
           }).size() > 100;
  };
  // Takes a picture (dropping the one before) until one, taken a second or more after the last,
  // shows the map as that one did: the map has drawn what it was told.
  const auto settled = [&](const std::string& name, const std::function<bool(video::IImage*)>& shows) {
    video::IImage* earlier = nullptr;
    auto earlierAt = std::chrono::steady_clock::now();
    const bool still = ProgramWindow::waitFor(
        [&] {
          if (std::chrono::steady_clock::now() - earlierAt < std::chrono::seconds(1)) return false;
          if (earlier) earlier->drop();
          earlier = now;
          earlierAt = std::chrono::steady_clock::now();
          now = run.window.grab(handle, null->getVideoDriver());
          if (!now) return false;
          null->getVideoDriver()->writeImageToFile(now, (artefactDir() + "/" + name).c_str());
          return earlier && differingPixels(earlier, now, map) < map.getArea() / 200 && !showsNotice(now) && shows(now);
        },
        programDeadline);
    if (earlier) earlier->drop();
    return still && now;
  };
  // The airports' labels around the aircraft (in the installation's dark style).
  ASSERT_TRUE(settled("program-preferences-page.png",
                      [](video::IImage* image) { return labelBoxPixels(image, {640, 0, 1280, 673}) > 3000; }))
      << "see program-preferences-page.png";

  const IniFile layout(sourceDir() + "/media/GUI/optimized_new.gui");
  const char* const profileBoxes[] = {"cdefault", "cglider", "cvfr", "cifr"};
  const char* const styleBoxes[] = {"cdark", "clight", "clighttiles"};
  int shownProfile = getFromIniSection(before, "", "settings", 0);
  int shownStyle = getFromIniSection(before, "", "style", 0);
  // The left of the dialog's profile group, where the page shows its 3D view and the set-up list
  // leaves it (with its shadow) free.
  const core::rect<s32> profileGroup(40, 130, 400, 600);
  std::vector<video::IImage*> styles;
  for (int style = 0; style < 3; ++style) {
    for (int profile = 0; profile < 4; ++profile) {
      const std::string name = "program-preferences-" + std::to_string(style) + "-" + std::to_string(profile) + ".png";
      ASSERT_TRUE(opensMenuListEntry(run, handle, now, 0, 0, 9, 0, "program-preferences-list.png"))
          << "see program-menu-window.png and program-preferences-list.png";
      ASSERT_TRUE(changesFrom(run, handle, now, profileGroup, "program-preferences-dialog.png"))
          << "Preferences opens the dialog: see program-preferences-dialog.png";
      // A box already ticked stays as it is: a tap would untick it.
      for (const auto& [shown, wanted, boxes] : {std::make_tuple(&shownProfile, profile, profileBoxes),
                                                 std::make_tuple(&shownStyle, style, styleBoxes)}) {
        if (*shown == wanted) continue;
        const core::position2di box = preferenceElementCentre(layout, boxes[wanted]);
        // The tick moves (and the preview with it) before the next tap.
        ASSERT_TRUE(clickShows(run, handle, box, {0, 0, menuTestWidth, menuTestHeight}, "program-preferences-ticked.png"))
            << "the tap on " << boxes[wanted] << " changed nothing; see program-preferences-ticked.png";
        *shown = wanted;
      }
      // OK gives the page back with the menu bar, which the dialog covered.
      const core::position2di ok = preferenceElementCentre(layout, "bok");
      run.window.click(handle, ok.X, ok.Y);
      const core::rect<s32> barsLeftHalf(0, menuBarTop(), menuTestWidth / 2, menuTestHeight);
      ASSERT_TRUE(returnsTo(run, handle, now, barsLeftHalf, name)) << "OK closes the dialog: see " << name;
      ASSERT_TRUE(settled(name, [](video::IImage*) { return true; })) << "see " << name;
      const IniFile stored(preferencesFile);
      EXPECT_EQ(getFromIniSection(stored, "", "settings", -1), profile) << name;
      EXPECT_EQ(getFromIniSection(stored, "", "style", -1), style) << name;
      EXPECT_EQ(getFromIniSection(stored, "", "remember", -1), 1) << name;
      if (profile == 0) {
        now->grab();
        styles.push_back(now);
      }
    }
  }
  // The light styles draw the map in colours of their own; only the style over map tiles shows the
  // downloaded tiles.
  ASSERT_EQ(styles.size(), 3u);
  for (size_t light : {1u, 2u})
    EXPECT_GT(differingPixels(styles[0], styles[light], map), map.getArea() / 4)
        << "see program-preferences-0-0.png and program-preferences-" << light << "-0.png";
  for (size_t style : {0u, 1u, 2u}) {
    const size_t tilePixels = pixelsWhere(styles[style], map, isTestTileColour).size();
    if (style == 2) {
      EXPECT_GT(tilePixels, static_cast<size_t>(map.getArea() / 10)) << "see program-preferences-2-0.png";
    } else {
      EXPECT_LT(tilePixels, static_cast<size_t>(map.getArea() / 100)) << "see program-preferences-" << style << "-0.png";
    }
  }
  fs::remove_all(images + "tiles");
  for (video::IImage* image : styles) image->drop();
  now->drop();
  run.closeCleanly(handle);
  const std::string trail = usageTrail(app() + "data/statistics.ini");
  EXPECT_NE(trail.find(" Prefs"), std::string::npos) << "the preference dialog is named: " << trail;
  // The next test starts with the answers the installation had.
  EXPECT_TRUE(before.save(preferencesFile));
}

}  // namespace
