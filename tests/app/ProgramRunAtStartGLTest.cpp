// The program test of the program's start and end: the storage chooser, the loading screen, the
// welcome page and the profile chooser, the next start, a start after a settings reset, a second
// copy and the command line.
#include "ProgramRunHarness.h"

namespace {

using namespace programrun;

// The fixture of the cases of this area.
class ProgramRunAtStart : public ProgramRun {};

TEST_F(ProgramRunAtStart, FirstStartChoosesStorageWritesTheDefaultsAndClosesCleanly) {
  ASSERT_FALSE(shared->firstStartRan) << "the first start ran before this test";
  firstStartDone();
}

// The next start keeps the last start's log beside the new one and reads the chart data set
// installed where the chosen storage location keeps it.
TEST_F(ProgramRunAtStart, NextStartKeepsTheLastLogAndLoadsTheInstalledChartData) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  const int airports = installSampleAirports();
  const std::string& logs = shared->logs;
  const std::string lastLog = TempDir::read(logs + "log.txt");
  MakeRun next(shared->installation, "next");
  Window nextHandle = 0;
  ASSERT_NO_FATAL_FAILURE(findProgramWindow(next, nextHandle));
  ASSERT_TRUE(next.chooseFirstProfileUntilTheMainLoopRuns(nextHandle));
  next.closeCleanly(nextHandle);
  EXPECT_EQ(TempDir::read(logs + "log.old.txt"), lastLog);
  const std::string loaded =
      "\nNavigation database: " + std::to_string(airports > 0 ? 1 : 0) + " data sets, " + std::to_string(airports) + " elements";
  EXPECT_NE(logWithoutTimes(logs + "log.txt").find(loaded), std::string::npos) << loaded;
}

// Settings that were reset (config.ini and its copy deleted after a first start) give the first
// start's pages again: the welcome page with its text, the fonts loaded and no word of an update.
// The welcome page ends at the first SIGTERM, as a closed window ends the program.
TEST_F(ProgramRunAtStart, AfterASettingsResetTheWelcomePageReturnsWithItsTextAndEndsAtTheFirstSignal) {
  Installation installation;
  const std::string app = installation.app();
  const std::string store = installation.userHome() + "/";
  fs::create_directories(app + "data");
  std::ofstream(app + "data/3.3_data_created");
  std::ofstream(app + "data/data.ini") << "Backgrounds = " << store << "\nData = " << store << "\nLogs = " << store
                                       << "\nTerrain = " << store << "\nVendor = Vantrel\n";
  MakeRun run(installation, "reset");
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(findProgramWindow(run, handle));
  ASSERT_TRUE(ProgramWindow::waitFor([&] { return run.showsWelcomePage(handle); }, programDeadline));
  // The page's words: bright text below its title, on the left half of the window.
  EXPECT_TRUE(keepsUntil(
      run, handle, "program-welcome-after-reset.png",
      [](video::IImage* image) {
        int bright = 0;
        for (u32 y = makeRunWindow.Height / 4; y < makeRunWindow.Height * 3 / 4; y += 2)
          for (u32 x = 0; x < makeRunWindow.Width / 2; x += 2) bright += image->getPixel(x, y).getLuminance() > 200 ? 1 : 0;
        return bright > 500;
      },
      programDeadline))
      << "see program-welcome-after-reset.png";
  const pid_t program = run.window.findInGroup("vantrel");
  ASSERT_GT(program, 0);
  // The X server may end with the program: the test's connection to it goes first.
  run.window.disconnect();
  ASSERT_EQ(kill(program, SIGTERM), 0);
  EXPECT_EQ(run.window.waitForExit(programDeadline), 0);
  run.expectNoSanitizerReport();
  const std::string log = logWithoutTimes(store + ".Vantrel/Logs/log.txt");
  for (const char* stray : {"could not be loaded", "has been updated"}) {
    EXPECT_EQ(log.find(stray), std::string::npos) << stray << " in " << log;
  }
  EXPECT_NE(log.find("\nStopped by signal 15\nProgram ends with exit code 0\n"), std::string::npos) << log;
  EXPECT_EQ(IniFile(app + "data/config.ini").get("", "minor"), "12");
}

// Where light text stands in a picture of light text on black: its leftmost and rightmost column
// and how many separate bands of rows (lines) hold some.
struct LightTextExtent {
  int left = INT_MAX;
  int right = -1;
  int lines = 0;
};
LightTextExtent lightTextExtent(video::IImage* image) {
  LightTextExtent extent;
  const core::dimension2du size = image->getDimension();
  bool inLine = false;
  for (u32 y = 0; y < size.Height; ++y) {
    bool light = false;
    for (u32 x = 0; x < size.Width; ++x) {
      if (image->getPixel(x, y).getLuminance() < 160) continue;
      light = true;
      extent.left = std::min(extent.left, static_cast<int>(x));
      extent.right = std::max(extent.right, static_cast<int>(x));
    }
    if (light && !inLine) ++extent.lines;
    inLine = light;
  }
  return extent;
}

// A second copy of the installation, started while one runs, says in full that one runs, on lines
// that keep clear of its window's edges, with what ends it; it ends by itself or at once at a key.
TEST_F(ProgramRunAtStart, ASecondCopySaysInFullThatOneRunsAndEndsByItselfOrAtAKey) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
  MakeRun first(shared->installation, "first-copy", {"1280", "720"});
  Window firstHandle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(first, firstHandle));

  // One after the other: the run script picks the first free display for each.
  MakeRun waiting(shared->installation, "second-copy-waiting");
  Window waitingHandle = 0, keyedHandle = 0;
  ASSERT_NO_FATAL_FAILURE(findProgramWindow(waiting, waitingHandle));
  // The X server ends with the program: no connection may stay to one that ends by itself.
  waiting.window.disconnect();
  MakeRun keyed(shared->installation, "second-copy-keyed");
  ASSERT_NO_FATAL_FAILURE(findProgramWindow(keyed, keyedHandle));
  LightTextExtent extent;
  EXPECT_TRUE(keepsUntil(
      keyed, keyedHandle, "program-second-copy.png",
      [&](video::IImage* image) {
        extent = lightTextExtent(image);
        return extent.lines >= 2;
      },
      programDeadline))
      << "the message and, a blank line below, how the window ends; see program-second-copy.png";
  const int width = static_cast<int>(makeRunWindow.Width);
  EXPECT_GT(extent.left, width / 20) << "see program-second-copy.png";
  EXPECT_LT(extent.right, width - width / 20) << "see program-second-copy.png";
  const std::string told = TempDir::read(keyed.output);
  EXPECT_NE(told.find("Vantrel is running already with the settings in " + app() + "data/"), std::string::npos) << told;

  keyed.window.pressKeyAndDisconnect(keyedHandle, XK_Escape);
  EXPECT_EQ(keyed.window.waitForExit(programDeadline), 1) << "a key ends the second copy";
  keyed.expectNoSanitizerReport();
  // Untouched, the other one ends by itself.
  EXPECT_EQ(waiting.window.waitForExit(SystemManager::SECOND_COPY_SCREEN_MS / 1000.0 + programDeadline), 1);
  waiting.expectNoSanitizerReport();

  // One more on the first copy's own X server covers it with its message and takes the input focus.
  // Ended at Escape with the pointer beside the first window, it leaves the focus to nobody: the
  // first copy takes it back (else keys would go wherever the pointer is) and shows its page again
  // where the message was. The pictures are of the screen, as the pilot sees it.
  const core::rect<s32> firstArea(0, 0, 1280, 720);
  video::IImage* page = first.window.grab(first.window.screen(), null->getVideoDriver());
  ASSERT_TRUE(showsAPicture(page));
  const std::string firstDisplay = announcedDisplay(TempDir::read(first.output));
  MakeRun covering(shared->installation, "second-copy-covering", {}, {"DISPLAY=" + firstDisplay});
  ASSERT_TRUE(covering.started && covering.window.connect(firstDisplay));
  Window coveringHandle = 0;
  ASSERT_TRUE(ProgramWindow::waitFor(
      [&] { return (coveringHandle = covering.window.findWindow("Vantrel", firstHandle)) != 0; }, programDeadline))
      << TempDir::read(covering.errors);
  EXPECT_TRUE(ProgramWindow::waitFor([&] { return first.window.focus() == coveringHandle; }, programDeadline))
      << "the covering copy takes the focus";
  first.window.movePointerTo(static_cast<int>(makeRunWindow.Width) - 40, static_cast<int>(makeRunWindow.Height) - 40);
  EXPECT_TRUE(keepsUntil(first, first.window.screen(), "program-second-copy-covering.png",
                         [&](video::IImage* screen) {
                           return changedPixels(page, screen, firstArea) > firstArea.getArea() / 2 &&
                                  lightTextExtent(screen).lines >= 2;
                         }))
      << "the message over the first copy's page; see program-second-copy-covering.png";
  // Its connection goes with the key: the window is gone before a release could reach it.
  covering.window.pressKeyAndDisconnect(coveringHandle, XK_Escape);
  EXPECT_EQ(covering.window.waitForExit(programDeadline), 1) << "a key ends the covering copy";
  covering.expectNoSanitizerReport();
  EXPECT_TRUE(ProgramWindow::waitFor([&] { return first.window.focus() == firstHandle; }, programDeadline))
      << "the first copy has the focus again, not " << first.window.focus();
  EXPECT_TRUE(returnsTo(first, first.window.screen(), page, firstArea, "program-second-copy-gone.png"))
      << "the first copy's page where the message was; see program-second-copy-gone.png";
  page->drop();
  first.closeCleanly(firstHandle);
}

// A command line the program cannot follow gets a line on what was wrong and the usage text on
// standard error and exit code 2, before any window; asking for help gets the usage on standard
// output.
TEST(ProgramCommandLine, IsAnsweredWithTheUsageText) {
  TempDir tmp;
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string refusal;
  };
  const Case cases[] = {
      {{"-1", "-1"}, 2, "The width \"-1\" is not a whole number from 1 to 16384.\n"},
      {{"800", "99999"}, 2, "The height \"99999\" is not a whole number from 1 to 16384.\n"},
      {{"--bogus"}, 2, "\"--bogus\" alone is no command line: give a width and a height, or --help.\n"},
      {{"--help"}, 0, ""},
  };
  for (const Case& c : cases) {
    ProgramWindow program;
    std::vector<std::string> args{VANTREL_PROGRAM};
    args.insert(args.end(), c.arguments.begin(), c.arguments.end());
    ASSERT_TRUE(program.start({args, {}, {"DISPLAY"}, tmp.path(), tmp.file("stdout.txt"), tmp.file("stderr.txt")}));
    EXPECT_EQ(program.waitForExit(programDeadline), c.exitCode) << c.arguments[0];
    const bool refused = !c.refusal.empty();
    const std::string answer = TempDir::read(tmp.file(refused ? "stderr.txt" : "stdout.txt"));
    const std::string other = TempDir::read(tmp.file(refused ? "stdout.txt" : "stderr.txt"));
    EXPECT_EQ(answer.rfind(c.refusal + "Usage: " + std::string(VANTREL_PROGRAM) + " without parameters", 0), 0u)
        << answer;
    EXPECT_NE(answer.find("desktopConfig.ini"), std::string::npos) << answer;
    EXPECT_EQ(other, "") << c.arguments[0];
  }
}

}  // namespace
