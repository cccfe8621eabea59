#include "ProgramWindow.h"

#include "IniFile.h"
#include "foundation/LoopbackHelpers.h"
#include "sensors/drivers/GDL90Frames.h"
#include "LocationChooser.h"
#include "TempDir.h"
#include "assetFiles.h"
#include "diagnostics.h"
#include "programVersion.h"

#include <IGUIElement.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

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

  // The welcome page of a first start lies over the profile chooser, with its OK button in the
  // confirmation colour where the chooser has its grey Help button.
  bool showsWelcomePage(Window handle) {
    const video::SColor ok = window.pixel(handle, welcomeOk.X, welcomeOk.Y);
    return ok.getBlue() > ok.getRed() + 40;
  }

  // Picks the first sensor profile tile until the main loop runs (the caption shows the frame
  // rate). OK on the welcome page is clicked only while it shows, and the page must be gone before
  // the next click. A tile click does nothing while the page is up.
  bool chooseFirstProfileUntilTheMainLoopRuns(Window handle) {
    const core::position2di firstTile(178, 231);
    return ProgramWindow::waitFor(
        [&] {
          if (captionShowsFrameRate(handle)) return true;
          if (!showsWelcomePage(handle)) {
            window.click(handle, firstTile.X, firstTile.Y);
            return false;
          }
          window.click(handle, welcomeOk.X, welcomeOk.Y);
          ProgramWindow::waitFor([&] { return !showsWelcomePage(handle); }, 10);
          return false;
        },
        90);
  }

  // The main loop has drawn a frame: the caption shows the frame rate.
  bool captionShowsFrameRate(Window handle) {
    return window.caption(handle).rfind(std::string(programVersion) + " [", 0) == 0;
  }

  // Waits until the main loop runs.
  bool mainLoopRuns(Window handle) {
    return ProgramWindow::waitFor([&] { return captionShowsFrameRate(handle); }, 90);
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
  const core::position2di welcomeOk{static_cast<s32>(makeRunWindow.Width / 2), 930};
};

// What an idle screen may cost: the program redraws only what changed, so a still screen takes
// next to no processor time.
constexpr double idleCpuLimit = 0.05;

// The share of one core the program takes while its screen stays as it is: its processor time
// (every thread) over a few seconds, after a moment for the last change to be drawn. Negative when
// the program is not found.
double idleCpuShare(const ProgramWindow& window) {
  const pid_t program = window.findInGroup("vantrel");
  if (program < 0) return -1.0;
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const auto start = std::chrono::steady_clock::now();
  const double before = ProgramWindow::cpuSeconds(program);
  std::this_thread::sleep_for(std::chrono::seconds(3));
  const double used = ProgramWindow::cpuSeconds(program) - before;
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  return before < 0.0 ? -1.0 : used / wall.count();
}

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

// Whether most points of a grid over the rectangle show the moving map's green of the dark chart
// style, whatever it draws on top.
bool showsTheMap(video::IImage* image, const core::rect<u32>& area) {
  const video::SColor green(0xff518949);
  int onMap = 0;
  for (u32 i = 0; i < 10; ++i) {
    for (u32 j = 0; j < 10; ++j) {
      const video::SColor c = image->getPixel(area.UpperLeftCorner.X + area.getWidth() * i / 10,
                                              area.UpperLeftCorner.Y + area.getHeight() * j / 10);
      const bool near = std::abs(static_cast<int>(c.getRed()) - static_cast<int>(green.getRed())) < 12 &&
                        std::abs(static_cast<int>(c.getGreen()) - static_cast<int>(green.getGreen())) < 12 &&
                        std::abs(static_cast<int>(c.getBlue()) - static_cast<int>(green.getBlue())) < 12;
      onMap += near ? 1 : 0;
    }
  }
  return onMap >= 60;
}

// Whether the picture shows the first page of the standard configuration: in landscape (1280 x 720,
// page area 0 to 673) the 3D view on the left half and the 2D map on the right half; in portrait
// (720 x 1280, page area 47 to 1233 below the menu's top bar) the 3D view on the upper half and
// the 2D map on the lower half. The 3D view's placeholder shows its name brighter than the
// background; the map its green up to the middle of the screen.
bool showsTheDefaultPage(video::IImage* image, bool portrait) {
  if (!image) return false;
  if (!portrait) {
    const video::SColor background = image->getPixel(500, 500);
    return brightInRow(image, 336, 260, 380, background) && !brightInRow(image, 500, 400, 600, background) &&
           !showsTheMap(image, {20, 100, 620, 650}) && showsTheMap(image, {660, 20, 1260, 650}) &&
           showsTheMap(image, {642, 20, 662, 650});
  }
  const video::SColor background = image->getPixel(500, 400);
  return brightInColumn(image, 360, 44, 50, background) && brightInRow(image, 344, 300, 420, background) &&
         !brightInColumn(image, 500, 100, 600, background) && !showsTheMap(image, {20, 100, 700, 620}) &&
         showsTheMap(image, {20, 660, 700, 1220}) && showsTheMap(image, {20, 642, 700, 662});
}

// The squares of the panels of a kind on a page of the stored landscape layout of a 1280 x 720
// window (page area 0 to 673), each shrunk to its middle half so that edges and frames stay out.
std::vector<core::rect<s32>> instrumentSquares(const IniFile& config, int page, int factoryIndex) {
  std::vector<core::rect<s32>> squares;
  const int count = std::atoi(config.get("", "PanelCount").c_str());
  for (int i = 0; i < count; ++i) {
    const std::string s = "P" + std::to_string(i);
    if (config.get(s, "Portrait") == "1" || std::atoi(config.get(s, "Page").c_str()) != page ||
        std::atoi(config.get(s, "FactoryIndex").c_str()) != factoryIndex)
      continue;
    const double x0 = 1280 * std::atof(config.get(s, "ViewPortSX").c_str());
    const double y0 = 673 * std::atof(config.get(s, "ViewPortSY").c_str());
    const double x1 = 1280 * std::atof(config.get(s, "ViewPortTX").c_str());
    const double y1 = 673 * std::atof(config.get(s, "ViewPortTY").c_str());
    const double side = std::min(x1 - x0, y1 - y0) / 4;
    const double cx = (x0 + x1) / 2;
    const double cy = (y0 + y1) / 2;
    squares.emplace_back(static_cast<s32>(cx - side), static_cast<s32>(cy - side), static_cast<s32>(cx + side),
                         static_cast<s32>(cy + side));
  }
  return squares;
}

// How many pixels of the square differ clearly between the two pictures.
int changedPixels(video::IImage* a, video::IImage* b, const core::rect<s32>& square) {
  int changed = 0;
  for (s32 y = square.UpperLeftCorner.Y; y < square.LowerRightCorner.Y; ++y) {
    for (s32 x = square.UpperLeftCorner.X; x < square.LowerRightCorner.X; ++x) {
      const video::SColor p = a->getPixel(static_cast<u32>(x), static_cast<u32>(y));
      const video::SColor q = b->getPixel(static_cast<u32>(x), static_cast<u32>(y));
      const int difference = std::abs(static_cast<int>(p.getRed()) - static_cast<int>(q.getRed())) +
                             std::abs(static_cast<int>(p.getGreen()) - static_cast<int>(q.getGreen())) +
                             std::abs(static_cast<int>(p.getBlue()) - static_cast<int>(q.getBlue()));
      if (difference > 60) ++changed;
    }
  }
  return changed;
}

// Whether the instrument's failure flag (a red box over its middle) shows in the square.
bool showsFailureFlag(video::IImage* image, const core::rect<s32>& square) {
  const core::vector2d<s32> c = square.getCenter();
  const video::SColor p = image->getPixel(static_cast<u32>(c.X + square.getWidth() / 3), static_cast<u32>(c.Y));
  return p.getRed() > 180 && p.getGreen() < 70 && p.getBlue() < 70;
}

// The pixels of the rectangle in the light grey of the airport labels' boxes in the dark chart
// style.
int labelBoxPixels(video::IImage* image, const core::rect<u32>& area) {
  const int box[3] = {200, 200, 200};
  int count = 0;
  for (u32 y = area.UpperLeftCorner.Y; y < area.LowerRightCorner.Y; ++y) {
    for (u32 x = area.UpperLeftCorner.X; x < area.LowerRightCorner.X; ++x) {
      const video::SColor c = image->getPixel(x, y);
      count += std::abs(static_cast<int>(c.getRed()) - box[0]) < 10 &&
                       std::abs(static_cast<int>(c.getGreen()) - box[1]) < 10 &&
                       std::abs(static_cast<int>(c.getBlue()) - box[2]) < 10
                   ? 1
                   : 0;
    }
  }
  return count;
}

// A GDL90 receiver on the loopback interface that knows its own position over San Francisco Bay
// (where the sample set has several airports), at 3000 ft, heading north, and one traffic target
// north-east of it.
class Gdl90Ownship {
 public:
  explicit Gdl90Ownship(unsigned short port) : port(port), handle(socket(AF_INET, SOCK_DGRAM, 0)) {}
  ~Gdl90Ownship() { close(handle); }
  Gdl90Ownship(const Gdl90Ownship&) = delete;
  Gdl90Ownship& operator=(const Gdl90Ownship&) = delete;

  void sendSecond() const {
    const Bytes datagram = frames::concat({frames::frame(frames::documentHeartbeat()),
                                           frames::frame(frames::report(0xC0FFEE, 37.6, -122.25, 3000, 100, 9, 0x0A, "OWN")),
                                           frames::frame(frames::report(0xAB4549, 37.66, -122.18, 3500, 120, 9, 0x14, "N825V"))});
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sendto(handle, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }

 private:
  unsigned short port;
  int handle;
};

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

  // A screen that nobody touches costs next to nothing (each figure is kept in the test's record):
  // first the welcome page over the profile chooser, whose loop draws it only when it changed.
  const auto expectIdleOf = [](const ProgramWindow& window, const std::string& screen) {
    const double share = idleCpuShare(window);
    EXPECT_GE(share, 0.0) << screen;
    EXPECT_LT(share, idleCpuLimit) << screen;
    RecordProperty("idleCpuPercent" + screen, std::to_string(share * 100.0));
    diag("Processor share of the program on the still %s: %.1f %%\n", screen.c_str(), share * 100.0);
  };
  const auto expectIdle = [&](const std::string& screen) { expectIdleOf(first.window, screen); };
  ASSERT_TRUE(ProgramWindow::waitFor([&] { return first.showsWelcomePage(handle); }, 60));
  expectIdle("WelcomePage");

  // The profile chooser under it, in its own paced loop.
  first.window.click(handle, first.welcomeOk.X, first.welcomeOk.Y);
  ASSERT_TRUE(ProgramWindow::waitFor([&] { return !first.showsWelcomePage(handle); }, 10));
  expectIdle("ProfileChooser");

  ASSERT_TRUE(first.chooseFirstProfileUntilTheMainLoopRuns(handle));
  // The chosen profile is stored: the position simulation is the one sensor. Without chart data it
  // stands still, so the main screen with its panels has nothing to redraw.
  EXPECT_EQ(IniFile(app + "data/config.ini").get("S1", "FactoryIndex"), "7");
  expectIdle("MainScreen");
  first.window.close(handle);
  EXPECT_EQ(first.window.waitForExit(60), 0);
  first.expectNoSanitizerReport();
  const std::string log = TempDir::read(logs + "log.txt");
  EXPECT_EQ(log.rfind(std::string(programVersion) + "\n" + logs + "\n", 0), 0u) << logs << " holds " << log;
  for (const char* entry : {"\ncpp: Create Managers\n", "\ncpp: Set Up Factories\n", "\nCreate AMLBox\n",
                            "\ncpp: USBSensorFactory is not part of this build", "\ncpp: Load Settings\n",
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
  // program's share of a processor is measured. The sensor is a GDL90 receiver instead of the
  // position simulation, whose location is chosen in a dialog that comes with a later subsystem:
  // once the page stands still, the test's own receiver on the loopback interface puts the
  // aircraft among the sample airports, whose labels show up around it.
  IniFile builtIn(app + "data/builtInConfig.ini");
  builtIn.set("", "autoSensors", "1");
  ASSERT_TRUE(builtIn.save(app + "data/builtInConfig.ini"));
  const unsigned short gdl90Port = loopback::freePort(SOCK_DGRAM);
  IniFile config(app + "data/config.ini");
  config.set("S1", "FactoryIndex", "6");
  config.set("S1", "FactoryName", "GDL90 compatible device");
  config.set("S1", "port", std::to_string(gdl90Port));
  ASSERT_TRUE(config.save(app + "data/config.ini"));
  const Gdl90Ownship receiver(gdl90Port);
  const struct {
    u32 width, height;
    const char* name;
    core::rect<u32> map;
  } orientations[] = {{1280, 720, "landscape", {640, 0, 1280, 673}}, {720, 1280, "portrait", {0, 640, 720, 1233}}};
  for (const auto& o : orientations) {
    MakeRun run(installation, o.name, {std::to_string(o.width), std::to_string(o.height)});
    ASSERT_TRUE(run.started);
    const Window pageHandle = run.programWindow();
    ASSERT_NE(pageHandle, 0u) << TempDir::read(run.output) << TempDir::read(run.errors);
    ASSERT_TRUE(run.mainLoopRuns(pageHandle)) << o.name;
    EXPECT_EQ(run.window.size(pageHandle), core::dimension2du(o.width, o.height));
    const bool portrait = o.height > o.width;
    const std::string picture = artefactDir() + "/program-default-page-" + o.name + ".png";
    const auto keepPageWhen = [&](const std::function<bool(video::IImage*)>& shows) {
      video::IImage* image = run.window.grab(pageHandle, null->getVideoDriver());
      const bool shown = image && showsTheDefaultPage(image, portrait) && shows(image);
      if (image) {
        null->getVideoDriver()->writeImageToFile(image, picture.c_str());
        image->drop();
      }
      return shown;
    };
    EXPECT_TRUE(ProgramWindow::waitFor([&] { return keepPageWhen([](video::IImage*) { return true; }); }, 30))
        << o.name << ": see " << picture;
    expectIdleOf(run.window, std::string("DefaultPage") + (portrait ? "Portrait" : "Landscape"));
    if (airports > 0) {
      // Two labels at least: the map's view is 0.7 degrees high in landscape, 0.35 in portrait.
      EXPECT_TRUE(ProgramWindow::waitFor(
          [&] {
            receiver.sendSecond();
            return keepPageWhen([&](video::IImage* image) { return labelBoxPixels(image, o.map) > 3000; });
          },
          30))
          << o.name << ": see " << picture;
    }
    run.window.close(pageHandle);
    EXPECT_EQ(run.window.waitForExit(60), 0);
    run.expectNoSanitizerReport();
  }

  // The instruments follow a replayed flight (a recording written by the program's own recorder):
  // on the page of dials, made the start page in the device settings, two pictures a few seconds
  // apart differ where the attitude indicators, compasses and altimeters are, and none of them shows
  // its failure flag. The replay's notice is confirmed with the Return key first.
  const std::string flight = logs + "sample-flight.dat";
  ASSERT_EQ(std::system(("'" + std::string(VANTREL_FLIGHT_WRITER) + "' '" + flight + "' 600").c_str()), 0);
  IniFile replayConfig(app + "data/config.ini");
  replayConfig.set("", "SensorCount", "2");
  replayConfig.set("S1", "FactoryIndex", "1");
  replayConfig.set("S1", "fileName", "sample-flight.dat");
  replayConfig.set("S1", "level", "GOOD");
  for (const char* type : {"D1", "D2", "D4", "D5", "D6"}) replayConfig.set("", type, "1");
  ASSERT_TRUE(replayConfig.save(app + "data/config.ini"));
  builtIn.set("", "startPage", "5");
  ASSERT_TRUE(builtIn.save(app + "data/builtInConfig.ini"));
  MakeRun replay(installation, "instruments", {"1280", "720"});
  ASSERT_TRUE(replay.started);
  const Window replayHandle = replay.programWindow();
  ASSERT_NE(replayHandle, 0u) << TempDir::read(replay.output) << TempDir::read(replay.errors);
  ASSERT_TRUE(replay.mainLoopRuns(replayHandle));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  replay.window.pressKey(replayHandle, XK_Return);
  std::vector<core::rect<s32>> squares;
  for (int factory : {0, 4, 5}) {
    const std::vector<core::rect<s32>> found = instrumentSquares(replayConfig, 5, factory);
    EXPECT_FALSE(found.empty()) << factory;
    squares.insert(squares.end(), found.begin(), found.end());
  }
  std::this_thread::sleep_for(std::chrono::seconds(2));
  video::IImage* before = replay.window.grab(replayHandle, null->getVideoDriver());
  std::this_thread::sleep_for(std::chrono::seconds(3));
  video::IImage* after = replay.window.grab(replayHandle, null->getVideoDriver());
  ASSERT_TRUE(before && after);
  null->getVideoDriver()->writeImageToFile(before, (artefactDir() + "/program-instruments-1.png").c_str());
  null->getVideoDriver()->writeImageToFile(after, (artefactDir() + "/program-instruments-2.png").c_str());
  for (const core::rect<s32>& square : squares) {
    EXPECT_GT(changedPixels(before, after, square), square.getArea() / 50)
        << square.UpperLeftCorner.X << "," << square.UpperLeftCorner.Y << ": see program-instruments-1.png and -2.png";
    EXPECT_FALSE(showsFailureFlag(after, square)) << square.UpperLeftCorner.X << "," << square.UpperLeftCorner.Y;
  }
  before->drop();
  after->drop();
  replay.window.close(replayHandle);
  EXPECT_EQ(replay.window.waitForExit(60), 0);
  replay.expectNoSanitizerReport();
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
