#include "ProgramWindow.h"

#include "IniFile.h"
#include "LocationChooser.h"
#include "TempDir.h"
#include "assetFiles.h"
#include "diagnostics.h"
#include "programVersion.h"

#include <IGUIElement.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace irr;

namespace {

// The window make run gets on the virtual screen its run script starts (1920 x 1080): 90 % of it in 16:9.
const core::dimension2du makeRunWindow(1728, 972);

// Where the storage chooser of a window of that size has its OK button.
core::position2di chooserOkButton(core::dimension2du windowSize) {
  IrrlichtDevice* null = createDevice(video::EDT_NULL, windowSize);
  IniFile layout;
  readIniWithAssetSupport(null->getFileSystem(), sourceDir() + "/media/GUI/location.gui", layout);
  core::position2di ok;
  {
    LocationChooser chooser(null, layout, [] { return std::vector<MountPoint>(); });
    ok = chooser.getOkButton()->getAbsolutePosition().getCenter();
  }
  null->drop();
  return ok;
}

// The mount points that have no program directory yet: where a run may create one, the test
// removes it again.
std::set<std::string> mountsWithoutProgramDirectory() {
  std::set<std::string> mounts;
  std::ifstream list("/proc/mounts");
  std::string device, mount, rest;
  while (list >> device >> mount && std::getline(list, rest)) {
    std::string base = mount.back() == '/' ? mount : mount + "/";
    if (!fs::exists(base + ".Vantrel")) mounts.insert(base);
  }
  return mounts;
}

// A fresh installation in a temporary folder: the program (linked, so its home is this folder)
// with its media, an empty user home and a working directory elsewhere.
class Installation {
 public:
  Installation() {
    fs::create_directories(app());
    fs::create_directories(userHome());
    fs::create_directories(elsewhere());
    fs::create_symlink(VANTREL_PROGRAM, program());
    fs::create_directory_symlink(sourceDir() + "/media", app() + "media");
    // The online service's calls go to a closed port of this machine.
    std::ofstream(app() + "desktopConfig.ini") << "serviceEndpoint = http://127.0.0.1:9/rpc\n";
  }
  std::string app() const { return tmp.path() + "/app/"; }
  std::string program() const { return app() + "vantrel"; }
  std::string userHome() const { return tmp.file("user"); }
  std::string elsewhere() const { return tmp.file("elsewhere"); }

 private:
  TempDir tmp;
};

// The display the run script announces ("... on display :N."); empty until it has.
std::string announcedDisplay(const std::string& output) {
  const std::string marker = "on display :";
  const size_t at = output.find(marker);
  if (at == std::string::npos) return "";
  const size_t digits = at + marker.size();
  const size_t end = output.find_first_not_of("0123456789", digits);
  if (end == std::string::npos || end == digits) return "";
  return ":" + output.substr(digits, end - digits);
}

// One start as make run does it: through the run script, without size arguments and without a
// display (the script starts a virtual X server), from a working directory that is not the home.
class MakeRun {
 public:
  MakeRun(const Installation& installation, const std::string& name, const std::vector<std::string>& arguments = {})
      : output(installation.userHome() + "/" + name + ".stdout.txt"),
        errors(installation.userHome() + "/" + name + ".stderr.txt") {
    // The OpenGL driver the engine loads keeps a few blocks to the end that the leak checker cannot
    // attribute to it; a leak of ours always shows as a direct one, which the report must not hold.
    std::vector<std::string> command{"/bin/bash", sourceDir() + "/scripts/run-program.sh", installation.program()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    started = window.start({command,
                            {"HOME=" + installation.userHome(),
                             "LSAN_OPTIONS=exitcode=0:suppressions=" + sourceDir() + "/tests/lsan.supp:print_suppressions=0"},
                            {"DISPLAY"},
                            installation.elsewhere(),
                            output,
                            errors});
  }

  // Connects to the announced display and finds the program's window there; 0 when it does not come.
  Window programWindow() {
    std::string display;
    if (!ProgramWindow::waitFor([&] { return !(display = announcedDisplay(TempDir::read(output))).empty(); }, 30)) {
      return 0;
    }
    if (!window.connect(display)) return 0;
    Window handle = 0;
    ProgramWindow::waitFor([&] { return (handle = window.findWindow("Vantrel")) != 0; }, 60);
    return handle;
  }

  // Picks the first sensor profile tile until the main loop runs (the caption shows the frame
  // rate). On a first start a welcome page comes first, over the chooser, with its OK button in
  // the confirmation colour where the chooser has its grey Help button: OK is clicked only while
  // it shows, and the page must be gone before the next click. A tile click does nothing while the
  // page is up.
  bool chooseFirstProfileUntilTheMainLoopRuns(Window handle) {
    const core::position2di firstTile(178, 231);
    const core::position2di welcomeOk(static_cast<s32>(makeRunWindow.Width / 2), 930);
    const auto welcomePage = [&] {
      const video::SColor ok = window.pixel(handle, welcomeOk.X, welcomeOk.Y);
      return ok.getBlue() > ok.getRed() + 40;
    };
    return ProgramWindow::waitFor(
        [&] {
          if (window.caption(handle).rfind(std::string(programVersion) + " [", 0) == 0) return true;
          if (!welcomePage()) {
            window.click(handle, firstTile.X, firstTile.Y);
            return false;
          }
          window.click(handle, welcomeOk.X, welcomeOk.Y);
          ProgramWindow::waitFor([&] { return !welcomePage(); }, 10);
          return false;
        },
        90);
  }

  // Waits until the main loop runs (the caption shows the frame rate).
  bool mainLoopRuns(Window handle) {
    return ProgramWindow::waitFor([&] { return window.caption(handle).rfind(std::string(programVersion) + " [", 0) == 0; },
                                  90);
  }

  // The processor seconds the program itself (not its run script or X server) has used so far; -1
  // when it cannot be found.
  double processorSeconds() const {
    for (const auto& entry : fs::directory_iterator("/proc")) {
      std::ifstream stat(entry.path() / "stat");
      std::string line;
      if (!std::getline(stat, line)) continue;
      const size_t close = line.rfind(')');
      if (close == std::string::npos || line.find("(vantrel)") == std::string::npos) continue;
      // After the name: the state, then ppid, pgrp, session, tty, tpgid, flags, four fault counts,
      // utime and stime.
      std::istringstream fields(line.substr(close + 2));
      std::string state;
      long values[12] = {};
      fields >> state;
      for (long& value : values) fields >> value;
      if (!fields || values[1] != window.processGroup()) continue;
      return static_cast<double>(values[10] + values[11]) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return -1;
  }

  // What the program wrote to standard error must hold no report of the sanitizers.
  void expectNoSanitizerReport() const {
    const std::string report = TempDir::read(errors);
    EXPECT_EQ(report.find("Direct leak"), std::string::npos) << report;
    EXPECT_EQ(report.find("ERROR: AddressSanitizer"), std::string::npos) << report;
  }

  ProgramWindow window;
  std::string output;
  std::string errors;
  bool started = false;
};

// Whether most of the window shows something other than one flat colour.
bool showsAPicture(video::IImage* image) {
  if (!image) return false;
  const core::dimension2du size = image->getDimension();
  std::set<u32> colours;
  for (u32 y = 0; y < size.Height; y += 16) {
    for (u32 x = 0; x < size.Width; x += 16) colours.insert(image->getPixel(x, y).color);
  }
  return colours.size() > 20;
}

// Whether a pixel brighter than the background lies in the row between the two columns.
bool brightInRow(video::IImage* image, u32 y, u32 x0, u32 x1, video::SColor background) {
  for (u32 x = x0; x <= x1; ++x)
    if (image->getPixel(x, y).getLuminance() > background.getLuminance() + 60) return true;
  return false;
}

bool brightInColumn(video::IImage* image, u32 x, u32 y0, u32 y1, video::SColor background) {
  for (u32 y = y0; y <= y1; ++y)
    if (image->getPixel(x, y).getLuminance() > background.getLuminance() + 60) return true;
  return false;
}

// Whether the picture shows the first page of the standard configuration: in landscape (1280 x 720,
// page area 0 to 673) the 3D view on the left half and the 2D map on the right half; in portrait
// (720 x 1280, page area 47 to 1233 below the menu's top bar) the 3D view on the upper half and
// the 2D map on the lower half. The panels draw their frames brighter than the background.
bool showsTheDefaultPage(video::IImage* image, bool portrait) {
  if (!image) return false;
  if (!portrait) {
    const video::SColor background = image->getPixel(500, 500);
    return brightInRow(image, 200, 636, 644, background) && brightInRow(image, 500, 636, 644, background) &&
           !brightInRow(image, 500, 400, 600, background) && !brightInRow(image, 500, 700, 1200, background);
  }
  const video::SColor background = image->getPixel(500, 400);
  return brightInColumn(image, 100, 636, 644, background) && brightInColumn(image, 600, 636, 644, background) &&
         brightInColumn(image, 360, 44, 50, background) && !brightInColumn(image, 500, 100, 600, background) &&
         !brightInColumn(image, 500, 700, 1200, background);
}

// The number of airports the sample set's notice gives; 0 without the set.
int sampleAirportCount(const std::string& chartData) {
  const std::string notice = TempDir::read(chartData + "/SampleAirports/SOURCE.txt");
  const size_t at = notice.find("Airports: ");
  return at == std::string::npos ? 0 : std::atoi(notice.c_str() + at + 10);
}

class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override { null = createDevice(video::EDT_NULL, makeRunWindow); }
  void TearDown() override {
    if (null) null->drop();
  }

  // Grabs the window into the artefact folder for a person to look at; true when it shows a picture.
  bool keepPicture(ProgramWindow& window, Window handle, const std::string& name) {
    video::IImage* image = window.grab(handle, null->getVideoDriver());
    const bool picture = showsAPicture(image);
    if (image) {
      null->getVideoDriver()->writeImageToFile(image, (artefactDir() + "/" + name).c_str());
      image->drop();
    }
    return picture;
  }

  IrrlichtDevice* null = nullptr;
};

// make run's way of starting: the size comes from the virtual X server (the engine cannot tell it
// there), the media from the program's home whatever the working directory, and the log keeps one
// entry per line from the version to the end. The next start keeps that log and reads the chart
// data installed where the chosen storage location keeps them.
TEST_F(ProgramRun, FirstStartChoosesStorageWritesTheDefaultsShowsTheLoadingScreenAndClosesCleanly) {
  Installation installation;
  const std::string app = installation.app();
  const std::set<std::string> cleanMounts = mountsWithoutProgramDirectory();
  MakeRun first(installation, "first");
  ASSERT_TRUE(first.started);
  const Window handle = first.programWindow();
  ASSERT_NE(handle, 0u) << TempDir::read(first.output) << TempDir::read(first.errors);
  EXPECT_EQ(first.window.size(handle), makeRunWindow);

  // The storage chooser. The engine draws only a focused window, and without a window manager the
  // program takes the focus itself.
  ASSERT_TRUE(ProgramWindow::waitFor([&] { return keepPicture(first.window, handle, "program-storage-chooser.png"); }, 30));
  EXPECT_FALSE(fs::exists(app + "data/data.ini"));
  const core::position2di ok = chooserOkButton(makeRunWindow);
  first.window.click(handle, ok.X, ok.Y);

  ASSERT_TRUE(ProgramWindow::waitFor([&] { return fs::exists(app + "data/data.ini"); }, 30));
  const IniFile locations(app + "data/data.ini");
  // A location outside the installation (the chooser offers the one with the most free space
  // first) loses the program directory this run made there.
  struct Cleanup {
    ~Cleanup() {
      for (const std::string& base : bases) {
        if (clean.count(base)) fs::remove_all(base + ".Vantrel");
      }
    }
    std::set<std::string> clean;
    std::set<std::string> bases;
  } cleanup{cleanMounts, {}};
  for (const char* key : {"Backgrounds", "Terrain", "Data", "Logs"}) cleanup.bases.insert(locations.get("", key));
  const std::string logs = locations.get("", "Logs") + ".Vantrel/Logs/";
  // The loading screen stays at least 4 s once the log exists.
  ASSERT_TRUE(ProgramWindow::waitFor([&] { return fs::exists(logs + "log.txt"); }, 30));
  EXPECT_TRUE(ProgramWindow::waitFor([&] { return keepPicture(first.window, handle, "program-loading-screen.png"); }, 3));
  // The shaders come from the home, not from the working directory (the fonts read theirs before
  // the log exists, so the console copy is looked at).
  const std::string console = TempDir::read(first.output);
  EXPECT_EQ(console.find("cannot be read"), std::string::npos) << console;

  for (const char* file : {"data/3.3_data_created", "data/config.ini", "data/calibration.ini",
                           "data/extSensorConfig.ini", "data/hotspot.ini", "data/aircrafts.ini"}) {
    EXPECT_TRUE(fs::exists(app + file)) << file;
  }
  EXPECT_EQ(locations.get("", "Vendor"), "Vantrel");

  ASSERT_TRUE(first.chooseFirstProfileUntilTheMainLoopRuns(handle));
  // The chosen profile is stored: the position simulation is the one sensor.
  EXPECT_EQ(IniFile(app + "data/config.ini").get("S1", "FactoryIndex"), "7");
  first.window.close(handle);
  EXPECT_EQ(first.window.waitForExit(60), 0);
  first.expectNoSanitizerReport();
  const std::string log = TempDir::read(logs + "log.txt");
  EXPECT_EQ(log.rfind(std::string(programVersion) + "\n" + logs + "\n", 0), 0u) << logs << " holds " << log;
  for (const char* entry : {"\ncpp: Create Managers\n", "\ncpp: Set Up Factories\n", "\nCreate AMLBox\n",
                            "\ncpp: FlightStateIMUFactory is not part of this build", "\ncpp: Load Settings\n",
                            "\nNavigation database: 0 data sets, 0 elements", "\nProgram ends with exit code 0\n"}) {
    EXPECT_NE(log.find(entry), std::string::npos) << entry;
  }

  // The next start: the chart data set installed in the chosen location is loaded, and the first
  // start's log is kept beside the new one.
  const std::string chartData = locations.get("", "Data") + ".Vantrel/ChartData";
  const int airports = sampleAirportCount(VANTREL_SAMPLE_AIRPORTS);
  if (airports > 0) fs::copy(VANTREL_SAMPLE_AIRPORTS, chartData, fs::copy_options::recursive);
  MakeRun next(installation, "next");
  ASSERT_TRUE(next.started);
  const Window nextHandle = next.programWindow();
  ASSERT_NE(nextHandle, 0u) << TempDir::read(next.output) << TempDir::read(next.errors);
  ASSERT_TRUE(next.chooseFirstProfileUntilTheMainLoopRuns(nextHandle));
  next.window.close(nextHandle);
  EXPECT_EQ(next.window.waitForExit(60), 0);
  next.expectNoSanitizerReport();
  EXPECT_EQ(TempDir::read(logs + "log.old.txt"), log);
  const std::string loaded =
      "\nNavigation database: " + std::to_string(airports > 0 ? 1 : 0) + " data sets, " + std::to_string(airports) + " elements";
  EXPECT_NE(TempDir::read(logs + "log.txt").find(loaded), std::string::npos) << loaded;

  // The default page in landscape and in portrait, each at its own start as make run does it with
  // a window size; the stored sensor is used without asking. While nothing changes on screen the
  // program's share of a processor is measured.
  IniFile builtIn(app + "data/builtInConfig.ini");
  builtIn.set("", "autoSensors", "1");
  ASSERT_TRUE(builtIn.save(app + "data/builtInConfig.ini"));
  const struct {
    u32 width, height;
    const char* name;
  } orientations[] = {{1280, 720, "landscape"}, {720, 1280, "portrait"}};
  for (const auto& o : orientations) {
    MakeRun run(installation, o.name, {std::to_string(o.width), std::to_string(o.height)});
    ASSERT_TRUE(run.started);
    const Window pageHandle = run.programWindow();
    ASSERT_NE(pageHandle, 0u) << TempDir::read(run.output) << TempDir::read(run.errors);
    ASSERT_TRUE(run.mainLoopRuns(pageHandle)) << o.name;
    EXPECT_EQ(run.window.size(pageHandle), core::dimension2du(o.width, o.height));
    const bool portrait = o.height > o.width;
    const std::string picture = artefactDir() + "/program-default-page-" + o.name + ".png";
    EXPECT_TRUE(ProgramWindow::waitFor(
        [&] {
          video::IImage* image = run.window.grab(pageHandle, null->getVideoDriver());
          const bool shown = showsTheDefaultPage(image, portrait);
          if (image) {
            null->getVideoDriver()->writeImageToFile(image, picture.c_str());
            image->drop();
          }
          return shown;
        },
        30))
        << o.name << ": see " << picture;
    if (!portrait) {
      const double before = run.processorSeconds();
      std::this_thread::sleep_for(std::chrono::seconds(5));
      const double share = (run.processorSeconds() - before) / 5.0;
      diag("Processor share of the program on a still page: %.3f\n", share);
      RecordProperty("idleProcessorShare", std::to_string(share));
      EXPECT_GE(before, 0.0);
    }
    run.window.close(pageHandle);
    EXPECT_EQ(run.window.waitForExit(60), 0);
    run.expectNoSanitizerReport();
  }
  if (airports == 0) GTEST_SKIP() << "the sample airports were not built (npm registry unreachable)";
}

// A command line the program cannot follow gets the usage text on standard error and exit code 2,
// before any window; asking for help gets it on standard output.
TEST(ProgramCommandLine, IsAnsweredWithTheUsageText) {
  TempDir tmp;
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    bool usageOnError;
  };
  const Case cases[] = {
      {{"-1", "-1"}, 2, true},
      {{"99999", "99999"}, 2, true},
      {{"--bogus"}, 2, true},
      {{"--help"}, 0, false},
  };
  for (const Case& c : cases) {
    ProgramWindow program;
    std::vector<std::string> args{VANTREL_PROGRAM};
    args.insert(args.end(), c.arguments.begin(), c.arguments.end());
    ASSERT_TRUE(program.start({args, {}, {"DISPLAY"}, tmp.path(), tmp.file("stdout.txt"), tmp.file("stderr.txt")}));
    EXPECT_EQ(program.waitForExit(30), c.exitCode) << c.arguments[0];
    const std::string usage = TempDir::read(tmp.file(c.usageOnError ? "stderr.txt" : "stdout.txt"));
    const std::string other = TempDir::read(tmp.file(c.usageOnError ? "stdout.txt" : "stderr.txt"));
    EXPECT_EQ(usage.rfind("Usage: " + std::string(VANTREL_PROGRAM) + " without parameters", 0), 0u) << usage;
    EXPECT_NE(usage.find("desktopConfig.ini"), std::string::npos) << usage;
    EXPECT_EQ(other, "") << c.arguments[0];
  }
}

}  // namespace
