// The program test of the download manager: the queued package at a start, a download in the same
// run, the sign-in and a start without chart data.
#include "ProgramRunHarness.h"

namespace {

using namespace programrun;

// The "Yes" of the download question in a 1280 x 720 window: the box in the middle of the screen,
// its two lines of text above "No" and "Yes" side by side.
const core::position2di kDownloadQuestionYes(774, 397);
// The first entry, "Chart and terrain packages", of the choice that Download Charts offers.
const core::position2di kDownloadChoicePackages(640, 332);
// Its second entry, "Map tiles of the area the map shows".
const core::position2di kDownloadChoiceAreaTiles(640, 388);

// The fixture of the cases of this area.
class ProgramRunDownloads : public ProgramRun {
 protected:

  // The menu window opened over the page in the picture, then its download button (first column,
  // third row), which offers the choice of what to download in the middle of the screen.
  bool opensDownloadChoice(MakeRun& run, Window handle, video::IImage* page, const std::string& picture) {
    if (!opensMenuWindow(run, handle, page)) return false;
    const core::position2di button = menuWindowButton(0, 2);
    run.window.click(handle, button.X, button.Y);
    return changesFrom(run, handle, page, {400, 300, 880, 420}, picture);
  }
};

// Whether the colour is the download progress box's translucent light blue over the dark page.
bool isProgressBoxBlue(video::SColor c) { return c.getBlue() > 170 && c.getBlue() > c.getRed() + 40 && c.getGreen() > 110; }

// Whether a box with buttons stands in the middle of a 1280 x 720 window (the question's No and
// Yes, or the one button of the box that says the downloads are finished).
bool showsUpdateBoxButtons(video::IImage* image) {
  return isUpdateBoxGrey(image, 600, 380, 85, 110) && isUpdateBoxGrey(image, 680, 380, 85, 110);
}

// Whether the download question stands there: its dark box shows between its two buttons, where
// the other box has its one.
bool showsDownloadQuestion(video::IImage* image) {
  return showsUpdateBoxButtons(image) && isUpdateBoxGrey(image, 640, 397, 50, 80);
}

// A package description the worker fetches notes.txt for from the mirror at the port.
void writeDemoPackage(const std::string& path, const std::string& name, const std::string& notes, int mirrorPort) {
  std::ofstream(path) << "Type=DATA\nVendor=Demo\nName=" << name
                      << "\nVersion=1\nFileNames=notes.txt$\nCheckSums=" << sha256(notes)
                      << "$\nMirror=localhost:" << mirrorPort << "$\nMirrorPrefix=/pkg/$\nSize=1\nSizeMult=1\n";
}

// A package the last run left waiting is offered at start, before the main screen. Yes starts it
// from the test's own HTTPS mirror (an authority of the test's own is the program's download
// authority): while the mirror holds the file back, the progress box stands at the bottom of the
// screen; once it sent it, the package is installed and a box says that all downloads are
// finished. A package queued meanwhile waits for the menu's "Download Charts" (the menu window's
// third row, left), which offers it the same way.
TEST_F(ProgramRunDownloads, AStartOffersTheQueuedPackageAndTheMenuTheNextOne) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  TempDir keys;
  const TestCertificateAuthority authority(keys.path());
  ASSERT_TRUE(authority.ok()) << "openssl could not make the test authority";
  const TestCertificateAuthority::Identity identity = authority.issue("server", "localhost");
  const std::string notes = "Notes of the demo area\n";
  LoopbackHTTPSServer mirror(identity.certificate, identity.key, [&](const LoopbackHTTPSServer::Request& request) {
    LoopbackHTTPSServer::Reply reply;
    reply.status = request.target == "/pkg/notes.txt" ? 200 : 404;
    reply.body = reply.status == 200 ? notes : "Not found";
    reply.holdUntilReleased = true;
    return reply;
  });
  ASSERT_TRUE(mirror.ok());
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(loopback::freePort(SOCK_DGRAM)));
  const std::string configPath = app() + "data/config.ini";
  const std::string configBefore = TempDir::read(configPath);
  IniFile config(configPath);
  config.set("Downloads", "authorityFile", authority.certificate());
  ASSERT_TRUE(config.save(configPath));
  fs::create_directories(app() + "data/Packages");
  const std::string first = app() + "data/Packages/DataDemo.ini";
  const std::string next = app() + "data/Packages/DataDemoNext.ini";
  writeDemoPackage(first, "Area", notes, mirror.port());
  // Later cases find the installation as before.
  struct DemoPackagesAway {
    ~DemoPackagesAway() {
      std::ofstream(configPath, std::ios::binary | std::ios::trunc) << configBefore;
      for (const std::string& description : descriptions) fs::remove(description);
      for (const char* name : {"Area", "Next"}) {
        fs::remove(chartData + "/Demo_" + name + ".sci");
        fs::remove_all(chartData + "/Demo_" + name);
      }
    }
    const std::string& configPath;
    const std::string& configBefore;
    std::vector<std::string> descriptions;
    std::string chartData;
  } away{configPath, configBefore, {first, next}, shared->chartData};

  MakeRun run(shared->installation, "downloads", {std::to_string(menuTestWidth), std::to_string(menuTestHeight)});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(findProgramWindow(run, handle));
  // The question comes once the chart data are loaded, as long as the main loop would take to run.
  ASSERT_TRUE(keepsUntil(run, handle, "program-downloads-question.png", showsDownloadQuestion, programDeadline))
      << "see program-downloads-question.png";
  EXPECT_FALSE(run.captionShowsFrameRate(handle)) << run.window.caption(handle);
  const core::rect<s32> bottom(320, 560, 960, 670);
  const auto showsProgressBox = [&](video::IImage* now) {
    int blue = 0;
    for (s32 y = bottom.UpperLeftCorner.Y; y < bottom.LowerRightCorner.Y; y += 2)
      for (s32 x = bottom.UpperLeftCorner.X; x < bottom.LowerRightCorner.X; x += 2)
        blue += isProgressBoxBlue(now->getPixel(x, y)) ? 1 : 0;
    return blue > bottom.getArea() / 16;
  };
  // A click before the box takes input is lost: Yes until the progress box shows.
  ASSERT_TRUE(keepsUntil(run, handle, "program-downloads-progress.png", [&](video::IImage* now) {
    if (showsProgressBox(now)) return true;
    if (showsDownloadQuestion(now)) run.window.click(handle, kDownloadQuestionYes.X, kDownloadQuestionYes.Y);
    return false;
  })) << "see program-downloads-progress.png";
  video::IImage* progress = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(progress);
  writeDemoPackage(next, "Next", notes, mirror.port());
  mirror.release();
  const core::rect<s32> middle(400, 300, 880, 420);
  EXPECT_TRUE(changesFrom(run, handle, progress, middle, "program-downloads-finished.png"))
      << "see program-downloads-finished.png";
  progress->drop();
  EXPECT_TRUE(ProgramWindow::waitFor([&] { return IniFile(first).get("", "Downloaded") == "1"; }, programDeadline));
  EXPECT_EQ(notes, TempDir::read(shared->chartData + "/Demo_Area/notes.txt"));
  EXPECT_EQ("Area", IniFile(shared->chartData + "/Demo_Area.sci").get("", "AreaName"));
  EXPECT_NE("1", IniFile(next).get("", "Downloaded"));

  // OK on the box loads the new data ("Please wait..." until the page is back); the menu then
  // offers the package that came meanwhile.
  run.window.click(handle, 640, 397);
  video::IImage* page = nullptr;
  ASSERT_TRUE(keepsUntil(run, handle, "program-downloads-page.png", [&](video::IImage* now) {
    if (showsUpdateBoxButtons(now) || !showsTheDefaultPage(now, false)) return false;
    page = now;
    page->grab();
    return true;
  })) << "see program-downloads-page.png";
  ASSERT_TRUE(opensMenuWindow(run, handle, page));
  page->drop();
  const core::position2di button = menuWindowButton(0, 2);
  run.window.click(handle, button.X, button.Y);
  EXPECT_TRUE(keepsUntil(run, handle, "program-downloads-menu-question.png", showsDownloadQuestion))
      << "see program-downloads-menu-question.png";
  EXPECT_TRUE(keepsUntil(run, handle, "program-downloads-menu-finished.png", [&](video::IImage* now) {
    if (showsDownloadQuestion(now)) run.window.click(handle, kDownloadQuestionYes.X, kDownloadQuestionYes.Y);
    return IniFile(next).get("", "Downloaded") == "1" && showsUpdateBoxButtons(now);
  })) << "see program-downloads-menu-finished.png";
  EXPECT_EQ(notes, TempDir::read(shared->chartData + "/Demo_Next/notes.txt"));
  run.closeCleanly(handle);
}

// The sample airports, taken away, come back as a chart package from the test's mirror: its data
// files (which the open database could hold, so they keep their download names until then) are
// renamed and the navigation database opened anew when the pilot presses OK on the box that says
// the downloads are finished; in the same run the map shows the airports around the receiver's
// position over the bay and the procedure window's search finds them.
TEST_F(ProgramRunDownloads, ADownloadedChartPackageIsOnTheMapInTheSameRun) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  if (sampleAirportCount(VANTREL_SAMPLE_AIRPORTS) == 0)
    GTEST_SKIP() << "the sample airports were not built (npm registry unreachable)";
  TempDir keys;
  const TestCertificateAuthority authority(keys.path());
  ASSERT_TRUE(authority.ok()) << "openssl could not make the test authority";
  const TestCertificateAuthority::Identity identity = authority.issue("server", "localhost");
  const std::string sampleFolder = std::string(VANTREL_SAMPLE_AIRPORTS) + "/SampleAirports/";
  const std::vector<std::string> files = {"AreaLeafes.dat", "ElementOffsets.dat", "Elements.dat", "Names.dat"};
  LoopbackHTTPSServer mirror(identity.certificate, identity.key, [&](const LoopbackHTTPSServer::Request& request) {
    LoopbackHTTPSServer::Reply reply;
    const std::string name = request.target.rfind("/pkg/", 0) == 0 ? request.target.substr(5) : "";
    const bool known = std::find(files.begin(), files.end(), name) != files.end();
    reply.status = known ? 200 : 404;
    reply.body = known ? TempDir::read(sampleFolder + name) : "Not found";
    return reply;
  });
  ASSERT_TRUE(mirror.ok());
  const unsigned short gdl90Port = loopback::freePort(SOCK_DGRAM);
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(gdl90Port));
  const Gdl90Ownship receiver(gdl90Port);
  const std::string configPath = app() + "data/config.ini";
  const std::string description = app() + "data/Packages/DataSampleAirports.ini";
  // Later cases find the installation as before, with the sample airports where they were.
  struct PackageAway {
    ~PackageAway() {
      std::ofstream(configPath, std::ios::binary | std::ios::trunc) << configBefore;
      fs::remove(description);
      fs::remove_all(chartData + "/OurAirports_Sample");
      fs::remove(chartData + "/OurAirports_Sample.sci");
      installSampleAirports();
    }
    const std::string& configPath;
    const std::string configBefore;
    const std::string& description;
    const std::string chartData;
  } away{configPath, TempDir::read(configPath), description, shared->chartData};
  removeSampleAirports();
  IniFile config(configPath);
  config.set("Downloads", "authorityFile", authority.certificate());
  ASSERT_TRUE(config.save(configPath));
  std::string names, checksums;
  for (const std::string& file : files) {
    names += file + "$";
    checksums += sha256(TempDir::read(sampleFolder + file)) + "$";
  }
  std::ofstream(description) << "Type=DATA\nVendor=OurAirports\nName=Sample\nVersion=1\nFileNames=" << names
                             << "\nCheckSums=" << checksums << "\nMirror=localhost:" << mirror.port()
                             << "$\nMirrorPrefix=/pkg/$\nSize=4\nSizeMult=1000000\n";

  MakeRun run(shared->installation, "downloads-chart-data", {std::to_string(menuTestWidth), std::to_string(menuTestHeight)});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(findProgramWindow(run, handle));
  ASSERT_TRUE(keepsUntil(run, handle, "program-downloads-chart-question.png", showsDownloadQuestion,
                         programDeadline))
      << "see program-downloads-chart-question.png";
  // Yes until the box that says the downloads are finished stands in its place.
  ASSERT_TRUE(keepsUntil(
      run, handle, "program-downloads-chart-finished.png",
      [&](video::IImage* now) {
        if (showsDownloadQuestion(now)) {
          run.window.click(handle, kDownloadQuestionYes.X, kDownloadQuestionYes.Y);
          return false;
        }
        return IniFile(description).get("", "Downloaded") == "1" && showsUpdateBoxButtons(now);
      },
      programDeadline))
      << "see program-downloads-chart-finished.png";
  // Until the pilot's OK, the downloaded files keep their download names.
  EXPECT_FALSE(fs::exists(shared->chartData + "/OurAirports_Sample/Names.dat"));
  const core::rect<u32> map(640, 0, 1280, 673);
  run.window.click(handle, 640, 397);
  EXPECT_TRUE(keepsUntil(
      run, handle, "program-downloads-chart-map.png",
      [&](video::IImage* now) {
        return !showsUpdateBoxButtons(now) && showsTheDefaultPage(now, false) && labelBoxPixels(now, map) > 3000;
      },
      programDeadline, [&] { receiver.sendSecond(); }))
      << "the sample airports' labels on the map; see program-downloads-chart-map.png";
  EXPECT_EQ(TempDir::read(sampleFolder + "Names.dat"), TempDir::read(shared->chartData + "/OurAirports_Sample/Names.dat"));
  // The name search finds them too: F1 opens the procedure window, and typing KSFO into its search
  // box lists the matching airports above the keyboard.
  video::IImage* mapPage = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(mapPage);
  run.window.pressKey(handle, XK_F1);
  const core::rect<s32> screen(0, 0, menuTestWidth, menuTestHeight);
  ASSERT_TRUE(changesFrom(run, handle, mapPage, screen, "program-downloads-chart-search.png", 0.5));
  mapPage->drop();
  video::IImage* search = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(search);
  run.window.click(handle, 320, 50);
  ASSERT_TRUE(ProgramWindow::waitFor([&] { return run.window.pixel(handle, 560, 690).getLuminance() > 150; },
                                     programDeadline))
      << "the keyboard did not come";
  for (const KeySym key : {XK_K, XK_S, XK_F, XK_O}) run.window.pressKey(handle, key);
  const core::rect<s32> found(60, 170, 580, 305);
  EXPECT_TRUE(keepsUntil(run, handle, "program-downloads-chart-found.png",
                         [&](video::IImage* now) { return changedPixels(search, now, found) > 300; }))
      << "see program-downloads-chart-found.png";
  search->drop();
  run.closeCleanly(handle);
  // The database was opened at start without the airports, and again with them.
  const std::string log = TempDir::read(shared->logs + "log.txt");
  EXPECT_NE(log.find("Navigation database: 0 data sets"), std::string::npos) << log;
  EXPECT_NE(log.find("Navigation database: 1 data sets"), std::string::npos) << log;
}

// The menu's "Download Charts" with nothing queued opens the download manager; with no account
// stored, the sign-in (media/GUI/login.gui) stands in front of it, and its Cancel leaves both.
TEST_F(ProgramRunDownloads, TheMenuOpensTheDownloadManagerWithItsSignIn) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  MakeRun run(shared->installation, "download-manager", {std::to_string(menuTestWidth), std::to_string(menuTestHeight)});
  Window handle = 0;
  // The page as it stays, its map's terrain image drawn: else the map changes colour meanwhile.
  video::IImage* page = startOnSilentPage(run, handle, true);
  ASSERT_TRUE(page) << TempDir::read(run.output) << TempDir::read(run.errors);
  // With nothing queued the pilot chooses the packages rather than the map tiles of the area.
  ASSERT_TRUE(opensDownloadChoice(run, handle, page, "program-download-choice.png"))
      << "see program-download-choice.png";
  const core::rect<s32> whole(40, 40, menuTestWidth - 40, menuTestHeight - 40);
  video::IImage* choice = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(choice);
  run.window.click(handle, kDownloadChoicePackages.X, kDownloadChoicePackages.Y);
  // The sign-in's red Cancel stands where the choice left the page's grey.
  const core::rect<s32> cancelButton(80, 325, 390, 405);
  EXPECT_TRUE(changesFrom(run, handle, choice, cancelButton, "program-download-manager-signin.png", 0.5))
      << "see program-download-manager-signin.png";
  choice->drop();
  video::IImage* signIn = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(signIn);
  // The layout fills the window less a margin of 10 pixels; Cancel lies at 5-45 % across, 45-58 % down.
  const core::position2di cancel(10 + (menuTestWidth - 30) / 4, 10 + static_cast<s32>((menuTestHeight - 30) * 0.515));
  run.window.click(handle, cancel.X, cancel.Y);
  EXPECT_TRUE(changesFrom(run, handle, signIn, whole, "program-download-manager-left.png", 0.5))
      << "see program-download-manager-left.png";
  signIn->drop();
  page->drop();
  run.closeCleanly(handle);
}

// Whether the sign-in's red Cancel button stands at its place in a 1280 x 720 window (the layout
// fills the window less a margin of 10 pixels; Cancel lies at 5-45 % across, 45-58 % down).
bool showsSignInCancel(video::IImage* image) {
  const core::rect<s32> button(100, 335, 540, 395);
  int red = 0, sampled = 0;
  for (s32 y = button.UpperLeftCorner.Y; y < button.LowerRightCorner.Y; y += 3) {
    for (s32 x = button.UpperLeftCorner.X; x < button.LowerRightCorner.X; x += 3) {
      const video::SColor c = image->getPixel(static_cast<u32>(x), static_cast<u32>(y));
      red += c.getRed() > 160 && c.getGreen() < 110 && c.getBlue() < 130 ? 1 : 0;
      ++sampled;
    }
  }
  return red > sampled * 2 / 3;
}

// An installation that names no online service, with the sample airports read: Download Charts
// opens the sign-in, whose text where account creation is offered otherwise says that no service
// is configured (media/GUI/login.gui: the hint's band 66-80 % down stays empty, the text's band
// 82-90 % holds it). Its Cancel gives the page back without a message that no data are installed,
// and the feedback entry of the help list says what the sign-in said.
TEST_F(ProgramRunDownloads, WithoutAServiceTheSignInSaysSoAndNothingClaimsMissingData) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  if (installSampleAirports() == 0) GTEST_SKIP() << "the sample airports were not built (npm registry unreachable)";
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(loopback::freePort(SOCK_DGRAM)));
  struct NoService {
    NoService() { std::ofstream(file) << "\n"; }
    ~NoService() { std::ofstream(file) << kept; }
    const std::string file = app() + "desktopConfig.ini";
    const std::string kept = TempDir::read(file);
  } noService;
  MakeRun run(shared->installation, "no-service", {std::to_string(menuTestWidth), std::to_string(menuTestHeight)});
  Window handle = 0;
  video::IImage* page = startOnSilentPage(run, handle, true);
  ASSERT_TRUE(page) << TempDir::read(run.output) << TempDir::read(run.errors);
  ASSERT_TRUE(opensDownloadChoice(run, handle, page, "program-no-service-choice.png"))
      << "see program-no-service-choice.png";
  run.window.click(handle, kDownloadChoicePackages.X, kDownloadChoicePackages.Y);
  const auto layoutY = [](double share) { return 10 + static_cast<s32>((menuTestHeight - 30) * share); };
  const auto layoutX = [](double share) { return 10 + static_cast<s32>((menuTestWidth - 30) * share); };
  const core::rect<s32> hintBand(layoutX(0.05), layoutY(0.66), layoutX(0.95), layoutY(0.8));
  const core::rect<s32> textBand(layoutX(0.05), layoutY(0.82), layoutX(0.95), layoutY(0.9));
  const auto bright = [](video::SColor c) { return c.getLuminance() > 150; };
  EXPECT_TRUE(keepsUntil(run, handle, "program-no-service-signin.png", [&](video::IImage* now) {
    return showsSignInCancel(now) && pixelsWhere(now, hintBand, bright).empty() &&
           pixelsWhere(now, textBand, bright).size() > 300;
  })) << "see program-no-service-signin.png";
  const core::position2di cancel(10 + (menuTestWidth - 30) / 4, 10 + static_cast<s32>((menuTestHeight - 30) * 0.515));
  run.window.click(handle, cancel.X, cancel.Y);
  const core::rect<s32> bar(0, menuBarTop(), menuTestWidth, menuTestHeight);
  ASSERT_TRUE(returnsTo(run, handle, page, bar, "program-no-service-left.png")) << "see program-no-service-left.png";
  // The page's messages share one box in its middle, which may hold the silent receiver's one short
  // line ("Connection lost."); the strips beside that line, where the claim that no data are
  // installed would reach, are as before.
  video::IImage* left = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(left);
  for (const core::rect<s32>& strip : {core::rect<s32>(420, 470, 530, 540), core::rect<s32>(760, 470, 870, 540)})
    EXPECT_LT(changedPixels(page, left, strip), strip.getArea() / 50) << "see program-no-service-left.png";
  page->drop();
  // The help list's "Send feedback to developers" says it too, in place of a form for a text it
  // could not send: the list goes, a box of one line and OK stands in the middle below where its
  // title was. The page as it was just before the list opened is what shows there again.
  ASSERT_TRUE(opensMenuListEntry(run, handle, left, 1, 3, 6, 5, "program-no-service-help-list.png"))
      << "see program-no-service-help-list.png";
  const core::rect<s32> listTitle(330, 150, 950, 215);
  const core::rect<s32> noticeBox(300, 300, 980, 420);
  EXPECT_TRUE(keepsUntil(run, handle, "program-no-service-feedback.png", [&](video::IImage* now) {
    return changedPixels(left, now, listTitle) < listTitle.getArea() / 50 &&
           changedPixels(left, now, noticeBox) > noticeBox.getArea() / 2;
  })) << "see program-no-service-feedback.png";
  left->drop();
  run.closeCleanly(handle);
}

// A pilot without chart data (no package installed, no data set in the chart-data folder) meets
// the download manager at start, before the main screen: with no account stored, the sign-in
// stands in front of it, and its Cancel leaves both for the main screen.
TEST_F(ProgramRunDownloads, AStartWithoutChartDataOpensTheDownloadManagerFirst) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  // Later cases find the chart data and the packages as before.
  struct ChartDataAway {
    ChartDataAway() {
      removeSampleAirports();
      if (fs::exists(packages)) fs::rename(packages, kept);
    }
    ~ChartDataAway() {
      if (fs::exists(kept)) fs::rename(kept, packages);
      installSampleAirports();
    }
    const std::string packages = app() + "data/Packages";
    const std::string kept = app() + "data/Packages.kept";
  } away;
  MakeRun run(shared->installation, "downloads-first-start", {std::to_string(menuTestWidth), std::to_string(menuTestHeight)});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(findProgramWindow(run, handle));
  // It comes once the chart data are loaded, as long as the main loop would take to run.
  ASSERT_TRUE(keepsUntil(run, handle, "program-downloads-first-start.png", showsSignInCancel, programDeadline))
      << "see program-downloads-first-start.png";
  // The main loop has not begun: its frame rate is not in the caption yet.
  EXPECT_FALSE(run.captionShowsFrameRate(handle)) << run.window.caption(handle);
  const core::position2di cancel(10 + (menuTestWidth - 30) / 4, 10 + static_cast<s32>((menuTestHeight - 30) * 0.515));
  run.window.click(handle, cancel.X, cancel.Y);
  EXPECT_TRUE(run.mainLoopRuns(handle)) << TempDir::read(run.errors);
  EXPECT_TRUE(keepsUntil(run, handle, "program-downloads-first-start-left.png",
                         [](video::IImage* now) { return !showsSignInCancel(now); }))
      << "see program-downloads-first-start-left.png";
  run.closeCleanly(handle);
}

// Without a connection (the area's tile mirror is a loopback port nobody listens on, and a failed
// tile waits a second for its next try) the map tiles of the area offered by the menu's "Download
// Charts" end after the third failed try of their first tile with the error box, instead of
// retrying for ever. The receiver puts the aircraft over the bay, whose tiles the question offers.
TEST_F(ProgramRunDownloads, AnAreaTileDownloadWithoutAConnectionEndsWithItsError) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  const unsigned short gdl90Port = loopback::freePort(SOCK_DGRAM);
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(gdl90Port));
  const std::string mirror = "https://127.0.0.1:" + std::to_string(loopback::freePort(SOCK_STREAM)) + "/";
  // The later starts find the installation's downloads as before.
  struct UnreachableMirror {
    explicit UnreachableMirror(const std::string& mirror) {
      IniFile config(file);
      config.set("Downloads", "areaTileMirrors", mirror);
      config.set("Downloads", "areaTileRetrySeconds", "1");
      saved = config.save(file);
    }
    ~UnreachableMirror() {
      IniFile config(file);
      config.removeValue("Downloads", "areaTileMirrors");
      config.removeValue("Downloads", "areaTileRetrySeconds");
      EXPECT_TRUE(config.save(file)) << "the unreachable mirror stays in " << file;
    }
    const std::string file = app() + "data/config.ini";
    bool saved = false;
  } unreachable(mirror);
  ASSERT_TRUE(unreachable.saved);
  const Gdl90Ownship receiver(gdl90Port);
  MakeRun run(shared->installation, "area-tiles", {std::to_string(menuTestWidth), std::to_string(menuTestHeight)});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  const SteadyOwnship steady(receiver);
  video::IImage* page = nullptr;
  ASSERT_TRUE(ProgramWindow::waitFor(
      [&] {
        if (page) page->drop();
        page = run.window.grab(handle, null->getVideoDriver());
        return page && showsTheDefaultPage(page, false);
      },
      programDeadline));
  run.window.pressKey(handle, XK_F10);
  ASSERT_TRUE(changesFrom(run, handle, page, menuWindowArea(), "program-area-tiles-menu.png"))
      << "F10 opens the menu window: see program-area-tiles-menu.png";
  const core::position2di download = menuWindowButton(0, 2);
  run.window.click(handle, download.X, download.Y);
  ASSERT_TRUE(changesFrom(run, handle, page, {400, 300, 880, 420}, "program-area-tiles-choice.png"))
      << "see program-area-tiles-choice.png";
  page->drop();
  // The box in the middle of the screen: on a row of its buttons the question has its two buttons
  // at a quarter and three quarters across with the box between them, the error box its one button
  // in the middle. A button's grey stays the same down its rows, where the box's shadow darkens
  // from row to row. The row where the points stand on buttons and on the box, else -1.
  const auto buttonRow = [](video::IImage* image, const std::vector<s32>& onButtons, const std::vector<s32>& onBox) {
    const auto at = [image](s32 x, s32 y) { return image->getPixel(static_cast<u32>(x), static_cast<u32>(y)); };
    const auto button = [&](s32 x, s32 y) {
      return isUpdateBoxGrey(image, x, y, 85, 110) && at(x, y + 8) == at(x, y) && at(x, y + 16) == at(x, y);
    };
    for (s32 y = 280; y < 520; ++y) {
      const bool buttons = std::all_of(onButtons.begin(), onButtons.end(), [&](s32 x) { return button(x, y); });
      const bool box =
          std::all_of(onBox.begin(), onBox.end(), [&](s32 x) { return isUpdateBoxGrey(image, x, y, 50, 80); });
      if (buttons && box) return y;
    }
    return -1;
  };
  run.window.click(handle, kDownloadChoiceAreaTiles.X, kDownloadChoiceAreaTiles.Y);
  s32 yesRow = -1;
  ASSERT_TRUE(keepsUntil(run, handle, "program-area-tiles-question.png", [&](video::IImage* now) {
    yesRow = buttonRow(now, {320, 960}, {640});
    return yesRow >= 0;
  })) << "see program-area-tiles-question.png";
  run.window.click(handle, 960, yesRow + 20);
  // Between the tries the progress page says, in a line wider than the two above it, why the last
  // one failed and which one comes next.
  const core::rect<s32> besideTheCount(100, 140, 400, 260);
  EXPECT_TRUE(keepsUntil(run, handle, "program-area-tiles-retry.png", [&](video::IImage* now) {
    return pixelsWhere(now, besideTheCount, [](video::SColor c) { return c.getLuminance() > 150; }).size() > 50;
  }, programDeadline)) << "see program-area-tiles-retry.png";
  EXPECT_TRUE(keepsUntil(run, handle, "program-area-tiles-error.png",
                         [&](video::IImage* now) { return buttonRow(now, {480, 800}, {320, 960}) >= 0; }))
      << "see program-area-tiles-error.png";
  const std::string log = TempDir::read(shared->logs + "log.txt");
  size_t tries = 0;
  const std::string tried = "downloading: " + mirror + "0/0/0.png";
  for (size_t at = log.find(tried); at != std::string::npos; at = log.find(tried, at + 1)) ++tries;
  EXPECT_EQ(tries, 3u) << log;
  EXPECT_NE(log.find("0/0/0.png failed 3 times (Couldn't connect to server); the download stops."), std::string::npos)
      << log;
  run.closeCleanly(handle);
}

}  // namespace
