#include "ProgramWindow.h"

#include "SystemManager.h"

#include "IniFile.h"
#include "foundation/LoopbackHelpers.h"
#include "sensors/drivers/GDL90Frames.h"
#include "sensorunit/radio/UATSynth.h"
#include "support/UplinkBuilder.h"
#include "LocationChooser.h"
#include "LoopbackHTTPSServer.h"
#include "TestCertificateAuthority.h"
#include "ScreenSizes.h"
#include "TempDir.h"
#include "assetFiles.h"
#include "diagnostics.h"
#include "iniSection.h"
#include "map3d/horizonLine.h"
#include "instrumentScales.h"
#include "mathUtils.h"
#include "FlightGearData.h"
#include "procedures/DirectCourseFigures.h"
#include "IPv4TCPSocket.h"
#include "IRPCValue.h"
#include "JSONRPC2Client.h"
#include "ZSocket.h"
#include "missionMessages.h"
#include "units.h"
#include "video/GStreamerCamera.h"
#include "programVersion.h"
#include "sha2.h"
#include "syncPackage.h"
#include "textOccurrences.h"

#include <IGUIElement.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;
using namespace irr;

namespace {

// The window make run gets on the virtual screen its run script starts (1920 x 1080): 90 % of it in 16:9.
const core::dimension2du makeRunWindow(1728, 972);

// How long the test waits for what the program does by itself (a start, a download, a picture)
// before it calls it a hang: generous, since a 2-core machine busy with other work takes many
// times as long as a quiet one. The waits end as soon as the program is there.
constexpr double programDeadline = 300;

// The position simulation's location dialog in a window of that size: its layout
// (media/GUI/simulation.gui, simulation_portrait.gui in an upright window) fills the upper seven
// eighths; each element keeps its shape in the middle of its cell.
struct LocationDialogWindow {
  LocationDialogWindow(s32 windowWidth, s32 windowHeight)
      : width(windowWidth), height(windowHeight * 7 / 8), portrait(windowHeight > windowWidth) {}
  core::position2di point(double x, double y) const {
    return {static_cast<s32>(std::lround(x * width)), static_cast<s32>(std::lround(y * height))};
  }
  core::position2di name() const { return portrait ? point(0.36, 0.045) : point(0.18, 0.08); }
  core::position2di heading() const { return portrait ? point(0.75, 0.405) : point(0.87, 0.08); }
  core::position2di altitude() const { return portrait ? point(0.75, 0.475) : point(0.87, 0.21); }
  // The list of what the search found.
  core::rect<s32> found() const {
    const core::position2di top = portrait ? point(0.03, 0.08) : point(0.02, 0.15);
    const core::position2di bottom = portrait ? point(0.97, 0.36) : point(0.48, 0.48);
    return {top, bottom};
  }
  // Inside Cancel and Start, left of their captions.
  core::position2di cancel() const { return portrait ? point(0.08, 0.565) : point(0.54, 0.41); }
  core::position2di start() const { return portrait ? point(0.58, 0.565) : point(0.78, 0.41); }
  // Cancel in the cancellation red, Start in the confirmation blue.
  bool shows(const std::function<video::SColor(core::position2di)>& pixel) const {
    const video::SColor red = pixel(cancel());
    const video::SColor blue = pixel(start());
    return red.getRed() > 160 && red.getGreen() < 110 && red.getBlue() < 130 && blue.getBlue() > blue.getRed() + 40 &&
           blue.getBlue() > 180;
  }
  bool shows(video::IImage* image) const {
    return image && shows([image](core::position2di at) {
             return image->getPixel(static_cast<u32>(at.X), static_cast<u32>(at.Y));
           });
  }

  s32 width;
  s32 height;
  bool portrait;
};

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
    // The pilot answered the preferences before and asked not to be asked again: the maps keep
    // their own options and the dark chart style.
    fs::create_directories(app() + "data");
    std::ofstream(app() + "data/preferences.ini") << "settings = 0\nstyle = 0\nremember = 1\n";
  }
  std::string app() const { return tmp.path() + "/app/"; }
  std::string program() const { return app() + "vantrel"; }
  std::string userHome() const { return tmp.file("user"); }
  std::string elsewhere() const { return tmp.file("elsewhere"); }

 private:
  TempDir tmp;
};

// The window's close unloads the software OpenGL driver before the leak checker looks, and the
// blocks the driver keeps then come from a module with no name, which no suppression can match
// (some machines' drivers keep direct ones). Loaded from the start, the driver stays, and its
// blocks are named and suppressed like those of the rest of the system's OpenGL stack.
void keepSoftwareDriverLoaded(std::vector<std::string>& environment) {
  for (const char* folder : {"/usr/lib/x86_64-linux-gnu/dri/", "/usr/lib64/dri/", "/usr/lib/dri/"}) {
    const std::string driver = std::string(folder) + "swrast_dri.so";
    if (!fs::exists(driver)) continue;
    // The sanitizer's runtime then no longer comes first among the libraries: that is fine here.
    environment.push_back("LD_PRELOAD=" + driver);
    environment.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
    return;
  }
}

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
// Entries of `environment` are added to the program's (DISPLAY=... starts it on that display).
class MakeRun {
 public:
  MakeRun(const Installation& installation, const std::string& name, const std::vector<std::string>& arguments = {},
          const std::vector<std::string>& environment = {})
      : output(installation.userHome() + "/" + name + ".stdout.txt"),
        errors(installation.userHome() + "/" + name + ".stderr.txt") {
    // The OpenGL driver the engine loads keeps a few blocks to the end that the leak checker cannot
    // attribute to it; a leak of ours always shows as a direct one, which the report must not hold.
    std::vector<std::string> command{"/bin/bash", sourceDir() + "/scripts/run-program.sh", installation.program()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<std::string> entries{
        "HOME=" + installation.userHome(),
        "LSAN_OPTIONS=exitcode=0:suppressions=" + sourceDir() + "/tests/lsan.supp:print_suppressions=0"};
    keepSoftwareDriverLoaded(entries);
    entries.insert(entries.end(), environment.begin(), environment.end());
    started = window.start({command,
                            entries,
                            {"DISPLAY"},
                            installation.elsewhere(),
                            output,
                            errors});
  }

  // Connects to the announced display and finds the program's window there; 0 when it does not come.
  Window programWindow() {
    std::string display;
    if (!ProgramWindow::waitFor([&] { return !(display = announcedDisplay(TempDir::read(output))).empty(); },
                                programDeadline)) {
      return 0;
    }
    if (!window.connect(display)) return 0;
    Window handle = 0;
    ProgramWindow::waitFor([&] { return (handle = window.findWindow("Vantrel")) != 0; }, programDeadline);
    return handle;
  }

  // The welcome page of a first start lies over the profile chooser, with its OK button in the
  // confirmation colour where the chooser has its grey Help button.
  bool showsWelcomePage(Window handle) {
    const video::SColor ok = window.pixel(handle, welcomeOk.X, welcomeOk.Y);
    return ok.getBlue() > ok.getRed() + 40;
  }

  // The position simulation (the first profile) opens its location dialog before the main loop
  // draws when chart data are installed: Cancel leaves it, and locationDialogShown tells. True when
  // it showed.
  bool leaveTheLocationDialog(Window handle) {
    const core::dimension2du size = window.size(handle);
    const LocationDialogWindow dialog(static_cast<s32>(size.Width), static_cast<s32>(size.Height));
    if (!dialog.shows([&](core::position2di at) { return window.pixel(handle, at.X, at.Y); })) return false;
    locationDialogShown = true;
    window.click(handle, dialog.cancel().X, dialog.cancel().Y);
    ProgramWindow::waitFor([&] { return captionShowsFrameRate(handle); }, 10);
    return true;
  }

  // Picks the first sensor profile tile until the main loop runs (the caption shows the frame
  // rate), leaving the location dialog. OK on the welcome page is clicked only while it shows, and
  // the page must be gone before the next click. A tile click does nothing while the page is up.
  bool chooseFirstProfileUntilTheMainLoopRuns(Window handle) {
    const core::position2di firstTile(178, 231);
    return ProgramWindow::waitFor(
        [&] {
          if (captionShowsFrameRate(handle)) return true;
          if (leaveTheLocationDialog(handle)) return false;
          if (!showsWelcomePage(handle)) {
            window.click(handle, firstTile.X, firstTile.Y);
            return false;
          }
          window.click(handle, welcomeOk.X, welcomeOk.Y);
          ProgramWindow::waitFor([&] { return !showsWelcomePage(handle); }, programDeadline);
          return false;
        },
        programDeadline);
  }

  // The main loop has drawn a frame: the caption shows the frame rate.
  bool captionShowsFrameRate(Window handle) {
    return window.caption(handle).rfind(std::string(programVersion) + " [", 0) == 0;
  }

  // Waits until the main loop runs, leaving the location dialog of a stored position simulation.
  bool mainLoopRuns(Window handle) {
    return ProgramWindow::waitFor(
        [&] {
          if (captionShowsFrameRate(handle)) return true;
          leaveTheLocationDialog(handle);
          return false;
        },
        programDeadline);
  }

  // What the program wrote to standard error must hold no report of the sanitizers.
  void expectNoSanitizerReport() const {
    const std::string report = TempDir::read(errors);
    EXPECT_EQ(report.find("Direct leak"), std::string::npos) << report;
    EXPECT_EQ(report.find("ERROR: AddressSanitizer"), std::string::npos) << report;
  }

  // Clicks at the point while the window shows what `shows` tells, giving each click two seconds to
  // take it away; true when it is gone within the seconds.
  bool clickAway(Window handle, core::position2di at, const std::function<bool()>& shows, double seconds) {
    return ProgramWindow::waitFor(
        [&] {
          if (!shows()) return true;
          window.click(handle, at.X, at.Y);
          ProgramWindow::waitFor([&] { return !shows(); }, 2);
          return false;
        },
        seconds);
  }

  // Closes the window as the user does: the program ends with exit code 0 and no sanitizer report.
  void closeCleanly(Window handle) {
    window.close(handle);
    EXPECT_EQ(window.waitForExit(programDeadline), 0);
    expectNoSanitizerReport();
  }

  ProgramWindow window;
  std::string output;
  std::string errors;
  bool started = false;
  const core::position2di welcomeOk{static_cast<s32>(makeRunWindow.Width / 2), 930};
  bool locationDialogShown = false;
};

// What an idle screen may cost: the program redraws only what changed, and its loops and workers
// sleep until input comes (a sensor's receiver announces its datagrams) while nothing is to be
// drawn, so a still screen takes next to no processor time. The wake-ups (of all threads together)
// do not depend on the machine's speed or load: a loop or worker that looks on a timer many times
// a second shows there however fast the machine is. The share is of the unoptimised sanitizer
// build, whose main loop looks at the time once a second for about 1 % of a core on a machine busy
// with other tests.
constexpr double idleCpuLimit = 0.02;
constexpr double idleWakeUpLimit = 12.0;


// How a still window went: the program's share of one core and its threads' wake-ups a second.
struct StillWindow {
  double cpuShare = -1.0;
  double wakeUps = 0.0;
  bool withinLimits() const { return cpuShare >= 0.0 && cpuShare < idleCpuLimit && wakeUps < idleWakeUpLimit; }
};

// The wake-ups a second of the threads living through a still window; each thread that was awake
// is logged, busiest first.
double tellThreadActivity(const std::map<pid_t, ProgramWindow::ThreadActivity>& before,
                          const std::map<pid_t, ProgramWindow::ThreadActivity>& after, double seconds) {
  struct Awake {
    std::string name;
    double cpu;
    double sleepsPerSecond;
  };
  std::vector<Awake> awake;
  double wakeUps = 0.0;
  for (const auto& [thread, now] : after) {
    const auto earlier = before.find(thread);
    if (earlier == before.end()) continue;
    const double cpu = now.cpuSeconds - earlier->second.cpuSeconds;
    const double sleeps = static_cast<double>(now.sleeps - earlier->second.sleeps) / seconds;
    wakeUps += sleeps;
    if (cpu > 0.0 || sleeps > 0.0) awake.push_back({now.name, cpu / seconds, sleeps});
  }
  std::sort(awake.begin(), awake.end(), [](const Awake& a, const Awake& b) { return a.cpu > b.cpu; });
  for (const Awake& thread : awake) {
    diag("  thread %s: %.2f %% of a core, %.1f wake-ups a second\n", thread.name.c_str(), thread.cpu * 100.0,
         thread.sleepsPerSecond);
  }
  return wakeUps;
}

// Whether no thread of the process has work at the moment: each sleeps, none runs or waits for a
// processor.
bool noThreadRunnable(pid_t program) {
  const auto threads = ProgramWindow::threadActivity(program);
  return !threads.empty() &&
         std::none_of(threads.begin(), threads.end(), [](const auto& thread) { return thread.second.runnable; });
}

// What the program costs while its screen stays as it is: its processor time (every thread, to the
// nanosecond) and its wake-ups over a still window of a few seconds. The caller waits until the
// screen's own work has ended (the program says so); what it then drew last may still be on its
// way, so windows follow one another, a bounded number, until one is within the limits: a thread
// that wakes on a timer costs as much in every window and fails them all. Each window is logged;
// the first within the limits is answered, else the one of the lowest share (negative when the
// program is not found).
StillWindow stillWindow(const ProgramWindow& window, const std::string& screen) {
  StillWindow best;
  const pid_t program = window.findInGroup("vantrel");
  if (program < 0) return best;
  // The first window starts once the last change is drawn: at two looks in a row (50 ms apart) no
  // thread has work, and the program ran for at most a millisecond between them. A thread a busy
  // machine keeps waiting still has work, so the look does not depend on the machine's speed.
  // Bounded: the windows tell what a program that never settles costs.
  double ran = ProgramWindow::cpuSeconds(program);
  bool asleep = false;
  ProgramWindow::waitFor(
      [&] {
        const double now = ProgramWindow::cpuSeconds(program);
        const bool wasAsleep = asleep;
        asleep = noThreadRunnable(program);
        const bool settled = wasAsleep && asleep && now - ran < 0.001;
        ran = now;
        return settled;
      },
      programDeadline);
  constexpr int windows = 6;
  constexpr auto still = std::chrono::seconds(4);
  for (int attempt = 0; attempt < windows && !best.withinLimits(); ++attempt) {
    const auto threadsBefore = ProgramWindow::threadActivity(program);
    const auto start = std::chrono::steady_clock::now();
    const double before = ProgramWindow::cpuSeconds(program);
    std::this_thread::sleep_for(still);
    const double after = ProgramWindow::cpuSeconds(program);
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    if (before < 0.0 || after < 0.0) return StillWindow{};
    StillWindow measured;
    measured.cpuShare = (after - before) / wall.count();
    diag("Still %s, window %d: %.2f %% of a core\n", screen.c_str(), attempt + 1, measured.cpuShare * 100.0);
    measured.wakeUps = tellThreadActivity(threadsBefore, ProgramWindow::threadActivity(program), wall.count());
    if (best.cpuShare < 0.0 || measured.withinLimits() || measured.cpuShare < best.cpuShare) best = measured;
  }
  return best;
}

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

// Whether most points of a row across the rectangle, a fifth down from its top, show the 3D view's
// sky: blue well above red.
bool showsTheSky(video::IImage* image, const core::rect<u32>& area) {
  const u32 y = area.UpperLeftCorner.Y + area.getHeight() / 5;
  int sky = 0;
  for (u32 i = 0; i < 10; ++i) {
    const video::SColor c = image->getPixel(area.UpperLeftCorner.X + area.getWidth() * (2 * i + 1) / 20, y);
    sky += c.getBlue() > c.getRed() + 30 ? 1 : 0;
  }
  return sky >= 7;
}

// Whether the picture shows the first page of the standard configuration: in landscape (1280 x 720,
// page area 0 to 673) the 3D view on the left half and the 2D map on the right half; in portrait
// (720 x 1280, page area 47 to 1233 below the menu's top bar) the 3D view on the upper half and
// the 2D map on the lower half. The 3D view shows its sky over the horizon; the map its green up to
// the middle of the screen.
bool showsTheDefaultPage(video::IImage* image, bool portrait) {
  if (!image) return false;
  if (!portrait) {
    return showsTheSky(image, {0, 0, 640, 673}) && !showsTheMap(image, {20, 100, 620, 650}) &&
           showsTheMap(image, {660, 20, 1260, 650}) && showsTheMap(image, {642, 20, 662, 650});
  }
  // The menu's top bar carries F1 to F5 with their names, brighter than the bar; the 3D view's sky
  // begins below it.
  const video::SColor bar = image->getPixel(2, 44);
  return brightInRow(image, 23, 20, 700, bar) && showsTheSky(image, {0, 47, 720, 640}) &&
         !showsTheMap(image, {20, 100, 700, 620}) &&
         showsTheMap(image, {20, 660, 700, 1220}) && showsTheMap(image, {20, 642, 700, 662});
}

// The panel sections of the kind on the page of the stored landscape layout.
std::vector<std::string> panelSections(const IniFile& config, int page, int factoryIndex) {
  std::vector<std::string> sections;
  const int count = getFromIniSection(config, "", "PanelCount", 0);
  for (int i = 0; i < count; ++i) {
    const std::string s = "P" + std::to_string(i);
    if (!getFromIniSection(config, s, "Portrait", false) && getFromIniSection(config, s, "Page", -1) == page &&
        getFromIniSection(config, s, "FactoryIndex", -1) == factoryIndex)
      sections.push_back(s);
  }
  return sections;
}

// The rectangle of the stored panel in the landscape layout of a 1280 x 720 window (page area 0 to
// 673).
core::rect<s32> panelRectangle(const IniFile& config, const std::string& section) {
  return core::rect<s32>(static_cast<s32>(1280 * getFromIniSection(config, section, "ViewPortSX", 0.0)),
                         static_cast<s32>(673 * getFromIniSection(config, section, "ViewPortSY", 0.0)),
                         static_cast<s32>(1280 * getFromIniSection(config, section, "ViewPortTX", 0.0)),
                         static_cast<s32>(673 * getFromIniSection(config, section, "ViewPortTY", 0.0)));
}

// The squares the panels of a kind draw into on a page of the stored landscape layout: the largest
// square centred in each panel's rectangle.
std::vector<core::rect<s32>> panelSquares(const IniFile& config, int page, int factoryIndex) {
  std::vector<core::rect<s32>> squares;
  for (const std::string& s : panelSections(config, page, factoryIndex))
    squares.push_back(makeQuadratic(panelRectangle(config, s)));
  return squares;
}

// The same squares, each shrunk to its middle half so that edges and frames stay out.
std::vector<core::rect<s32>> instrumentSquares(const IniFile& config, int page, int factoryIndex) {
  std::vector<core::rect<s32>> squares;
  for (const core::rect<s32>& square : panelSquares(config, page, factoryIndex)) {
    const core::vector2d<s32> c = square.getCenter();
    const s32 quarter = square.getWidth() / 4;
    squares.emplace_back(c.X - quarter, c.Y - quarter, c.X + quarter, c.Y + quarter);
  }
  return squares;
}

// The pixels of the rectangle whose colour passes the test.
template <typename Test>
std::vector<core::vector2d<s32>> pixelsWhere(video::IImage* image, const core::rect<s32>& area, Test test) {
  std::vector<core::vector2d<s32>> found;
  for (s32 y = area.UpperLeftCorner.Y; y < area.LowerRightCorner.Y; ++y)
    for (s32 x = area.UpperLeftCorner.X; x < area.LowerRightCorner.X; ++x)
      if (test(image->getPixel(static_cast<u32>(x), static_cast<u32>(y)))) found.emplace_back(x, y);
  return found;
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

// Where the menu sits in a 1280 x 720 window: the bar below the page area, and the menu window on
// the bar at the right edge, half as wide as it is high, with its buttons in two columns of four
// (media/GUI/newMenu.gui).
constexpr s32 menuTestWidth = 1280;
constexpr s32 menuTestHeight = 720;

s32 menuBarTop() { return menuTestHeight - ScreenSizes::of(menuTestWidth, menuTestHeight).buttonHeight; }

// The menu window in a window of that size: on the bottom bar at the right edge, half as wide as it
// is high, below the top bar in portrait.
core::rect<s32> menuWindowArea(s32 width = menuTestWidth, s32 height = menuTestHeight) {
  const ScreenSizes sizes = ScreenSizes::of(static_cast<u32>(width), static_cast<u32>(height));
  const s32 barTop = height - sizes.buttonHeight;
  const s32 side = std::min(width, barTop - (sizes.portrait ? sizes.buttonHeight : 0));
  return {width - side / 2, barTop - side, width, barTop};
}

// The middle of a button of the menu window (media/GUI/newMenu.gui): two columns, four rows a
// quarter of the window high, each button in the top 1-14 % of its row above its caption.
core::position2di menuWindowButton(int column, int row) {
  const s32 width = menuBarTop() / 2;
  return {menuTestWidth - width + width * (1 + 2 * column) / 4, menuBarTop() * (3 + 10 * row) / 40};
}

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

// The "Yes" of the download question in a 1280 x 720 window: the box in the middle of the screen,
// its two lines of text above "No" and "Yes" side by side.
const core::position2di kDownloadQuestionYes(774, 397);
// The first entry, "Chart and terrain packages", of the choice that Download Charts offers.
const core::position2di kDownloadChoicePackages(640, 332);
// Its second entry, "Map tiles of the area the map shows".
const core::position2di kDownloadChoiceAreaTiles(640, 388);

// A part of the page's map (its right half) that the set-up and help lists and the aircraft set-up
// leave free, the manual covers.
const core::rect<s32> mapBesideMenuLists(960, 400, 1190, 640);

// A list the menu opens (the set-up and the help list) stands in the middle of the screen: a
// title row, then a row a button high for each entry, a fifth of a row apart.
struct MenuListRows {
  explicit MenuListRows(int entries, s32 screenWidth = menuTestWidth, s32 screenHeight = menuTestHeight)
      : touch(ScreenSizes::of(static_cast<u32>(screenWidth), static_cast<u32>(screenHeight))),
        centreX(screenWidth / 2),
        margin(static_cast<s32>(0.01 * touch.unit + 0.5)),
        height(static_cast<s32>(3.0 * margin + 1.2 * touch.buttonHeight * (entries + 1))),
        top(screenHeight / 2 - height / 2) {}
  core::position2di entry(int index) const {
    return {centreX, top + touch.buttonHeight + 2 * margin + static_cast<s32>(touch.buttonHeight * (0.7 + 1.2 * index))};
  }
  // The middle of the list, where its rows are whatever their labels' widths.
  core::rect<s32> middle() const { return {centreX - 80, top, centreX + 80, top + height}; }

  ScreenSizes touch;
  s32 centreX;
  s32 margin;
  s32 height;
  s32 top;
};

// Whether the instrument's failure flag (a red box over its middle) shows in the square.
bool showsFailureFlag(video::IImage* image, const core::rect<s32>& square) {
  const core::vector2d<s32> c = square.getCenter();
  const video::SColor p = image->getPixel(static_cast<u32>(c.X + square.getWidth() / 3), static_cast<u32>(c.Y));
  return p.getRed() > 180 && p.getGreen() < 70 && p.getBlue() < 70;
}

// The pixels of the rectangle in the grey of a label's box: light (200) for the airport labels of
// the dark chart style, dark (0x40) for the runway designators.
int labelBoxPixels(video::IImage* image, const core::rect<u32>& area, int grey = 200) {
  int count = 0;
  for (u32 y = area.UpperLeftCorner.Y; y < area.LowerRightCorner.Y; ++y) {
    for (u32 x = area.UpperLeftCorner.X; x < area.LowerRightCorner.X; ++x) {
      const video::SColor c = image->getPixel(x, y);
      count += std::abs(static_cast<int>(c.getRed()) - grey) < 10 && std::abs(static_cast<int>(c.getGreen()) - grey) < 10 &&
                       std::abs(static_cast<int>(c.getBlue()) - grey) < 10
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

  // Over the bay, or wherever the test puts the aircraft.
  void sendSecond(double latitude = 37.6, double longitude = -122.25) const {
    const Bytes datagram = frames::concat({frames::frame(frames::documentHeartbeat()),
                                           frames::frame(frames::report(0xC0FFEE, latitude, longitude, 3000, 100, 9, 0x0A, "OWN")),
                                           frames::frame(frames::report(0xAB4549, 37.66, -122.18, 3500, 120, 9, 0x14, "N825V"))});
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    sendto(handle, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }

  // A second of the own aircraft alone at the ground speed, with its height above the ellipsoid.
  void sendFlightSecond(double latitude, double longitude, int ellipsoidFeet, int knots) const {
    Bytes height(5, 0);
    height[0] = 0x0B;
    frames::put16(height, 1, ellipsoidFeet / 5);
    const Bytes datagram = frames::concat({frames::frame(frames::documentHeartbeat()),
                                           frames::frame(frames::report(0xC0FFEE, latitude, longitude, ellipsoidFeet, knots, 9, 0x0A, "OWN")),
                                           frames::frame(height)});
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

// Sends the receiver's second four times a second on a thread of its own while it lives: the
// program hears the aircraft all the time, also while a dialog's loop leaves the sensors unread.
// Over the bay unless told where.
class SteadyOwnship {
 public:
  explicit SteadyOwnship(const Gdl90Ownship& receiver, double latitude = 37.6, double longitude = -122.25)
      : sender([this, &receiver, latitude, longitude] {
          auto next = std::chrono::steady_clock::now();
          while (!stop) {
            receiver.sendSecond(latitude, longitude);
            next += std::chrono::milliseconds(250);
            std::this_thread::sleep_until(next);
          }
        }) {}
  ~SteadyOwnship() {
    stop = true;
    sender.join();
  }
  SteadyOwnship(const SteadyOwnship&) = delete;
  SteadyOwnship& operator=(const SteadyOwnship&) = delete;

 private:
  std::atomic<bool> stop{false};
  std::thread sender;
};

// The program's log without the time of day ("14:03:27.512 ") that begins each of its lines.
std::string logWithoutTimes(const std::string& path) {
  const std::string log = TempDir::read(path);
  std::string text;
  for (size_t begin = 0; begin < log.size();) {
    const size_t end = std::min(log.find('\n', begin), log.size() - 1) + 1;
    const std::string line = log.substr(begin, end - begin);
    const bool timed = line.size() > 13 && line[2] == ':' && line[5] == ':' && line[8] == '.' && line[12] == ' ';
    text += timed ? line.substr(13) : line;
    begin = end;
  }
  return text;
}

// The screens the usage statistics (data/statistics.ini) saw, in the order they were shown, each
// after a blank.
std::string usageTrail(const std::string& statisticsFile) {
  const IniFile statistics(statisticsFile);
  std::string trail;
  for (const auto& section : statistics.getSections()) trail += statistics.get(section.first, "lastVisibleGUIElements");
  return trail;
}

// The number of airports the sample set's notice gives; 0 without the set.
int sampleAirportCount(const std::string& chartData) {
  const std::string notice = TempDir::read(chartData + "/SampleAirports/SOURCE.txt");
  const size_t at = notice.find("Airports: ");
  return at == std::string::npos ? 0 : std::atoi(notice.c_str() + at + 10);
}

// The installation the suite's tests share, as a user's: each test is one more start of the program
// in it, after the first start, which chose the storage location. A location outside the
// installation (the chooser offers the one with the most free space first) loses the program
// directory the runs made there, when it had none before.
struct SharedInstallation {
  ~SharedInstallation() {
    for (const std::string& base : storageBases) {
      if (cleanMounts.count(base)) fs::remove_all(base + ".Vantrel");
    }
  }

  Installation installation;
  const std::set<std::string> cleanMounts = mountsWithoutProgramDirectory();
  std::set<std::string> storageBases;
  // Where the first start's choice keeps the logs and the chart data.
  std::string logs;
  std::string chartData;
  bool firstStartRan = false;
  bool firstStartSucceeded = false;
};

class MenuKeysWindow;

class ProgramRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { shared = new SharedInstallation(); }
  static void TearDownTestSuite() {
    delete shared;
    shared = nullptr;
  }
  void SetUp() override { null = createDevice(video::EDT_NULL, makeRunWindow); }
  void TearDown() override {
    if (null) null->drop();
    // The next test finds the pages where the standard layout has them.
    if (swappedPage != 0) swapWithFirstPage(swappedPage);
    swappedPage = 0;
  }

  static std::string app() { return shared->installation.app(); }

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

  // Waits until the window shows what the test asks for, keeping it as the named picture in the
  // artefacts; true when it came within the seconds. Before each look, `send` feeds the program what
  // the picture waits on (a receiver's second of flight).
  bool keepsUntil(MakeRun& run, Window handle, const std::string& name, const std::function<bool(video::IImage*)>& shows,
                  double seconds = programDeadline, const std::function<void()>& send = {}) {
    return ProgramWindow::waitFor(
        [&] {
          if (send) send();
          video::IImage* now = run.window.grab(handle, null->getVideoDriver());
          if (!now) return false;
          null->getVideoDriver()->writeImageToFile(now, (artefactDir() + "/" + name).c_str());
          const bool shown = shows(now);
          now->drop();
          return shown;
        },
        seconds);
  }

  // Waits until at least the share of the area's pixels differs from the picture.
  bool changesFrom(MakeRun& run, Window handle, video::IImage* before, const core::rect<s32>& area,
                   const std::string& name, double share = 1.0 / 3) {
    return keepsUntil(run, handle, name,
                      [&](video::IImage* now) { return changedPixels(before, now, area) > area.getArea() * share; });
  }

  // Waits until the area looks as in the picture again (all but a few pixels).
  bool returnsTo(MakeRun& run, Window handle, video::IImage* before, const core::rect<s32>& area,
                 const std::string& name) {
    return keepsUntil(run, handle, name,
                      [&](video::IImage* now) { return changedPixels(before, now, area) < area.getArea() / 50; });
  }

  // A direct-to as a pilot adds one over the default page (the picture): F1 opens the procedure
  // window, Nearest lists the airports around the receiver's position, the row's airport is chosen
  // and Direct adds it after the current procedure and closes the window. Pictures
  // <prefix>-window-<row + 1>.png and <prefix>-chosen-<row + 1>.png.
  void addNearestDirect(MakeRun& run, Window handle, const Gdl90Ownship& receiver, video::IImage* page, int row,
                        const std::string& prefix) {
    const std::string step = std::to_string(row + 1);
    receiver.sendSecond();
    run.window.pressKey(handle, XK_F1);
    ASSERT_TRUE(changesFrom(run, handle, page, {0, 0, menuTestWidth, menuTestHeight},
                            prefix + "-window-" + step + ".png", 0.5))
        << "F1 opens the procedure window";
    const core::position2di nearest = procedureWindowPoint(0.37, 0.17);
    run.window.click(handle, nearest.X, nearest.Y);
    const core::position2di destination = procedureWindowPoint(0.25, 0.23 + 0.065 * (row + 0.5));
    run.window.click(handle, destination.X, destination.Y);
    receiver.sendSecond();
    keepsUntil(run, handle, prefix + "-chosen-" + step + ".png", [](video::IImage*) { return true; });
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
        << "Direct closes the window: see " << prefix << "-chosen-" << step << ".png";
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

  // The started program's window.
  static void findProgramWindow(MakeRun& run, Window& handle) {
    ASSERT_TRUE(run.started);
    handle = run.programWindow();
    ASSERT_NE(handle, 0u) << TempDir::read(run.output) << TempDir::read(run.errors);
  }
  // The started program's window, once its main loop runs.
  static void startMainLoop(MakeRun& run, Window& handle) {
    ASSERT_NO_FATAL_FAILURE(findProgramWindow(run, handle));
    ASSERT_TRUE(run.mainLoopRuns(handle)) << TempDir::read(run.errors);
  }

  // A start in a 1280 x 720 window with a receiver that hears nothing, whose start puts no notice
  // in the way, until the page shows; its picture (the caller drops it), null when it did not come.
  // On a page with a map the picture is taken once the map's terrain image is drawn (the log says
  // when), so that it shows the page as it then stays.
  video::IImage* startOnSilentPage(MakeRun& run, Window& handle, bool withMap = false) {
    if (!run.started) return nullptr;
    handle = run.programWindow();
    if (handle == 0 || !run.mainLoopRuns(handle)) return nullptr;
    if (withMap) waitForTheTerrainImages("the silent page");
    video::IImage* page = nullptr;
    ProgramWindow::waitFor(
        [&] {
          if (page) page->drop();
          page = run.window.grab(handle, null->getVideoDriver());
          return showsAPicture(page);
        },
        programDeadline);
    return page;
  }

  // The bar's last button opens the menu window over the page in the picture.
  bool opensMenuWindow(MakeRun& run, Window handle, video::IImage* page) {
    run.window.click(handle, menuTestWidth - 64, (menuBarTop() + menuTestHeight) / 2);
    return changesFrom(run, handle, page, menuWindowArea(), "program-menu-window.png");
  }

  // The menu window opened over the page in the picture, then its download button (first column,
  // third row), which offers the choice of what to download in the middle of the screen.
  bool opensDownloadChoice(MakeRun& run, Window handle, video::IImage* page, const std::string& picture) {
    if (!opensMenuWindow(run, handle, page)) return false;
    const core::position2di button = menuWindowButton(0, 2);
    run.window.click(handle, button.X, button.Y);
    return changesFrom(run, handle, page, {400, 300, 880, 420}, picture);
  }

  // The menu window opened over the page in the picture, then the
  // entry of one of its lists: the button at the column and row opens the list of the entries.
  bool opensMenuListEntry(MakeRun& run, Window handle, video::IImage* page, int column, int row, int entries,
                          int entry, const std::string& listPicture) {
    if (!opensMenuWindow(run, handle, page)) return false;
    const core::position2di button = menuWindowButton(column, row);
    run.window.click(handle, button.X, button.Y);
    const MenuListRows list(entries);
    if (!changesFrom(run, handle, page, list.middle(), listPicture)) return false;
    const core::position2di chosen = list.entry(entry);
    run.window.click(handle, chosen.X, chosen.Y);
    return true;
  }

  // The map's terrain image is the last and longest work of a start whose screen holds a map: the
  // log says when no image is outstanding any more.
  static void waitForTheTerrainImages(const std::string& screen) {
    EXPECT_TRUE(ProgramWindow::waitFor(
        [] { return TempDir::read(shared->logs + "log.txt").find(", none waiting\n") != std::string::npos; },
        programDeadline))
        << screen << ": the log never said that the map's terrain images are done";
  }

  // A screen that nobody touches costs next to nothing; each figure is kept in the test's record.
  static void expectIdle(const ProgramWindow& window, const std::string& screen) {
    const StillWindow still = stillWindow(window, screen);
    EXPECT_GE(still.cpuShare, 0.0) << screen;
    EXPECT_LT(still.cpuShare, idleCpuLimit) << screen;
    EXPECT_LT(still.wakeUps, idleWakeUpLimit) << screen;
    RecordProperty("idleCpuPercent" + screen, std::to_string(still.cpuShare * 100.0));
    RecordProperty("idleWakeUps" + screen, std::to_string(still.wakeUps));
    diag("Processor share of the program on the still %s: %.1f %%, %.1f wake-ups a second\n", screen.c_str(),
         still.cpuShare * 100.0, still.wakeUps);
  }

  // The first start with its checks, once: a later test run on its own makes it first. False when
  // it could not go on to the end (a later test then has nothing to start from).
  bool firstStartDone() {
    if (!shared->firstStartRan) {
      shared->firstStartRan = true;
      firstStart();
      shared->firstStartSucceeded = !HasFatalFailure();
    }
    return shared->firstStartSucceeded;
  }

  // The sample airports the test build makes, installed where the chosen storage location keeps
  // chart data; their number (0 without them).
  static int installSampleAirports() {
    const int airports = sampleAirportCount(VANTREL_SAMPLE_AIRPORTS);
    if (airports > 0 && !fs::exists(shared->chartData + "/SampleAirports"))
      fs::copy(VANTREL_SAMPLE_AIRPORTS, shared->chartData, fs::copy_options::recursive);
    if (airports > 0) fs::remove(app() + standInPackage);
    return airports;
  }

  // Takes the sample airports away again; the next installSampleAirports brings them back.
  static void removeSampleAirports() {
    fs::remove_all(shared->chartData + "/SampleAirports");
    fs::remove(shared->chartData + "/SampleAirports.sci");
    countAPackageAsInstalled();
  }

  // Without chart data a start opens the download manager first; a package counted as installed
  // lets the installation's starts reach the main screen as a pilot's with chart data do.
  static void countAPackageAsInstalled() {
    fs::create_directories(app() + "data/Packages");
    std::ofstream(app() + standInPackage) << "Downloaded=1\nVersion=1\n";
  }
  static constexpr const char* standInPackage = "data/Packages/DataTestInstallation.ini";

  // The next start uses the stored sensors without asking and shows the landscape page first: it
  // changes places with the first page of the stored layout until the test ends (pages are
  // otherwise reached with F7 and F8, which a notice covering the page would hold back).
  static void startWithoutAskingOn(int page) {
    IniFile builtIn(app() + "data/builtInConfig.ini");
    builtIn.set("", "autoSensors", "1");
    ASSERT_TRUE(builtIn.save(app() + "data/builtInConfig.ini"));
    if (page == 0) return;
    swapWithFirstPage(page);
    swappedPage = page;
  }

  // The landscape page and the first one change places in the stored layout; again, they change back.
  static void swapWithFirstPage(int page) {
    IniFile config(app() + "data/config.ini");
    const int count = getFromIniSection(config, "", "PanelCount", 0);
    for (int i = 0; i < count; ++i) {
      const std::string section = "P" + std::to_string(i);
      if (getFromIniSection(config, section, "Portrait", 0) != 0) continue;
      const int stored = getFromIniSection(config, section, "Page", -1);
      if (stored == page) config.set(section, "Page", "0");
      if (stored == 0) config.set(section, "Page", std::to_string(page));
    }
    EXPECT_TRUE(config.save(app() + "data/config.ini"));
  }

  // The stored sensor replays a flight that the recording tool writes (with the program's
  // recorder) into the logs folder, and feeds every instrument.
  static void replaySampleFlight(IniFile& config) {
    const std::string flight = shared->logs + "sample-flight.dat";
    ASSERT_EQ(std::system(("'" + std::string(VANTREL_FLIGHT_WRITER) + "' '" + flight + "' 600").c_str()), 0);
    config.set("", "SensorCount", "2");
    config.set("S1", "FactoryIndex", "1");
    config.set("S1", "fileName", "sample-flight.dat");
    config.set("S1", "level", "GOOD");
    for (const char* type : {"D1", "D2", "D4", "D5", "D6"}) config.set("", type, "1");
  }

  // The stored sensor is the flight simulator's, listening on the loopback interface (where
  // RecordedTurn sends), and it feeds every instrument; the caller saves the layout.
  static void useFlightGearSensor(IniFile& config) {
    config.set("", "SensorCount", "2");
    config.set("S1", "FactoryIndex", "4");
    config.set("S1", "FactoryName", "FlightGear Flight Simulator");
    config.set("S1", "senderAddress", "127.0.0.1");
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13}) config.set("", "D" + std::to_string(type), "1");
  }

  // The stored sensor is used without asking, and it is a GDL90 receiver on the given port instead
  // of the position simulation, whose location dialog would open at every start.
  static void useGdl90Receiver(unsigned short port) {
    ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
    IniFile config(app() + "data/config.ini");
    config.set("S1", "FactoryIndex", "6");
    config.set("S1", "FactoryName", "GDL90 compatible device");
    config.set("S1", "port", std::to_string(port));
    ASSERT_TRUE(config.save(app() + "data/config.ini"));
  }

  // The replayed flight on a start page of the map (left), the compass and the details panel
  // (right), without the sample airports; then, once a start shows it, the replay's notice over the
  // middle of the page confirmed. See the tests below.
  static void replayOnAMapPage();
  static void confirmTheReplayNotice(MakeRun& run, Window handle);
  // The started program's window once its main loop runs and the replay's notice is confirmed.
  static void startPastTheReplayNotice(MakeRun& run, Window& handle) {
    ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
    ASSERT_NO_FATAL_FAILURE(confirmTheReplayNotice(run, handle));
  }
  // The default page in one orientation, at a start as make run does it with a window size; see
  // the tests below.
  void expectDefaultPage(u32 width, u32 height, const std::string& name, const core::rect<u32>& map);
  void expectRunwaysZoomedIn(MakeRun& run, Window pageHandle, const Gdl90Ownship& receiver);
  // Imports the aircraft profiles' package of the logs folder over the page; see the tests below.
  void importAircraftProfiles(MakeRun& run, Window handle, video::IImage* page, const std::string& name);
  // The unit's calibration from the menu bar in a window of that size; see the tests below.
  void expectUnitCalibration(s32 width, s32 height, const std::string& name);
  // The menu's keys in a window of that size, then the step given while the set-up list shows.
  void expectMenuKeys(s32 width, s32 height, const std::string& name,
                      const std::function<void(MenuKeysWindow&, video::IImage*)>& inTheSetUpList);
  // Presses Return (which confirms the replay's notice, that may cover the panels at first) until
  // a picture and one taken up to 5 s later differ as `moved` says; `before` and `after` are the
  // last two pictures, each to be dropped by the caller.
  bool pressReturnUntilMoving(MakeRun& replay, Window handle,
                              const std::function<bool(video::IImage*, video::IImage*)>& moved,
                              video::IImage*& before, video::IImage*& after);

  static SharedInstallation* shared;
  IrrlichtDevice* null = nullptr;
  // The page the test's start put first; 0 for none.
  static int swappedPage;

 private:
  void firstStart();
};

SharedInstallation* ProgramRun::shared = nullptr;
int ProgramRun::swappedPage = 0;

// make run's way of starting: the size comes from the virtual X server (the engine cannot tell it
// there), the media from the program's home whatever the working directory, and the log keeps one
// entry per line from the version to the end. The welcome page, the profile chooser under it and
// the main screen cost next to no processor time while they stand still.
void ProgramRun::firstStart() {
  // As make run does before the first start: the sample airports where the storage chooser offers
  // the user's home; the chooser preselects that location for chart data.
  const int airports = sampleAirportCount(VANTREL_SAMPLE_AIRPORTS);
  const std::string userChartData = shared->installation.userHome() + "/.Vantrel/ChartData";
  if (airports > 0) {
    fs::create_directories(userChartData);
    fs::copy(VANTREL_SAMPLE_AIRPORTS, userChartData, fs::copy_options::recursive);
  } else {
    countAPackageAsInstalled();
  }
  MakeRun first(shared->installation, "first");
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(findProgramWindow(first, handle));
  EXPECT_EQ(first.window.size(handle), makeRunWindow);
  EXPECT_FALSE(first.window.hasFixedSize(handle)) << "a window that is not full screen can be resized";

  // The storage chooser. The engine draws only a focused window, and without a window manager the
  // program takes the focus itself.
  ASSERT_TRUE(ProgramWindow::waitFor([&] { return keepPicture(first.window, handle, "program-storage-chooser.png"); },
                                     programDeadline));
  EXPECT_FALSE(fs::exists(app() + "data/data.ini"));
  const core::position2di ok = chooserOkButton(makeRunWindow);
  first.window.click(handle, ok.X, ok.Y);

  ASSERT_TRUE(ProgramWindow::waitFor([&] { return fs::exists(app() + "data/data.ini"); }, programDeadline));
  const IniFile locations(app() + "data/data.ini");
  for (const char* key : {"Backgrounds", "Terrain", "Data", "Logs"})
    shared->storageBases.insert(locations.get("", key));
  shared->logs = locations.get("", "Logs") + ".Vantrel/Logs/";
  shared->chartData = locations.get("", "Data") + ".Vantrel/ChartData";
  const std::string& logs = shared->logs;
  // The loading screen stays at least 4 s once the log exists.
  ASSERT_TRUE(ProgramWindow::waitFor([&] { return fs::exists(logs + "log.txt"); }, programDeadline));
  EXPECT_TRUE(ProgramWindow::waitFor([&] { return keepPicture(first.window, handle, "program-loading-screen.png"); }, 3));
  // The shaders come from the home, not from the working directory (the fonts read theirs before
  // the log exists, so the console copy is looked at).
  const std::string console = TempDir::read(first.output);
  EXPECT_EQ(console.find("cannot be read"), std::string::npos) << console;

  for (const char* file : {"data/3.3_data_created", "data/config.ini", "data/calibration.ini",
                           "data/extSensorConfig.ini", "data/hotspot.ini", "data/aircrafts.ini"}) {
    EXPECT_TRUE(fs::exists(app() + file)) << file;
  }
  EXPECT_EQ(locations.get("", "Vendor"), "Vantrel");
  if (airports > 0) {
    for (const char* key : {"Backgrounds", "Terrain", "Data", "Logs"}) {
      EXPECT_EQ(locations.get("", key), shared->installation.userHome() + "/") << key;
    }
  }

  // The welcome page over the profile chooser, whose loop draws it only when it changed, then the
  // profile chooser under it, in its own paced loop.
  ASSERT_TRUE(ProgramWindow::waitFor([&] { return first.showsWelcomePage(handle); }, programDeadline));
  expectIdle(first.window, "WelcomePage");
  first.window.click(handle, first.welcomeOk.X, first.welcomeOk.Y);
  ASSERT_TRUE(ProgramWindow::waitFor([&] { return !first.showsWelcomePage(handle); }, programDeadline));
  expectIdle(first.window, "ProfileChooser");
  // The mouse wheel scrolls the profiles: a step down moves them up, a step up brings them back.
  const s32 width = static_cast<s32>(makeRunWindow.Width);
  const s32 height = static_cast<s32>(makeRunWindow.Height);
  const core::rect<s32> profiles(width / 10, height / 5, width * 9 / 10, height * 3 / 4);
  video::IImage* chooser = first.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(chooser);
  null->getVideoDriver()->writeImageToFile(chooser, (artefactDir() + "/program-profile-chooser.png").c_str());
  first.window.wheel(handle, profiles.getCenter().X, profiles.getCenter().Y, true);
  EXPECT_TRUE(changesFrom(first, handle, chooser, profiles, "program-profile-chooser-scrolled.png", 1.0 / 10))
      << "see program-profile-chooser.png and program-profile-chooser-scrolled.png";
  first.window.wheel(handle, profiles.getCenter().X, profiles.getCenter().Y, false);
  EXPECT_TRUE(returnsTo(first, handle, chooser, profiles, "program-profile-chooser-back.png"))
      << "see program-profile-chooser.png and program-profile-chooser-back.png";
  chooser->drop();

  ASSERT_TRUE(first.chooseFirstProfileUntilTheMainLoopRuns(handle));
  // The chosen profile is stored: the position simulation is the one sensor. With the sample
  // airports its location dialog opened at once (and was cancelled). It stands still, so the main
  // screen with its panels has nothing to redraw.
  EXPECT_EQ(IniFile(app() + "data/config.ini").get("S1", "FactoryIndex"), "7");
  EXPECT_EQ(first.locationDialogShown, airports > 0);
  waitForTheTerrainImages("MainScreen");
  expectIdle(first.window, "MainScreen");
  // Nothing was drawn for seconds: the caption does not keep the rate of the last frames.
  const std::string caption = first.window.caption(handle);
  EXPECT_EQ(caption.substr(caption.size() - 6), " FPS:0") << caption;
  first.closeCleanly(handle);
  const std::string log = logWithoutTimes(logs + "log.txt");
  EXPECT_EQ(log.rfind(std::string(programVersion) + "\n" + logs + "\n", 0), 0u) << logs << " holds " << log;
  const std::string loaded =
      "\nNavigation database: " + std::to_string(airports > 0 ? 1 : 0) + " data sets, " + std::to_string(airports) + " elements";
  for (const std::string& entry : {std::string("\ncpp: Create Managers\n"), std::string("\ncpp: Set Up Factories\n"),
                                   std::string("\nCreate AMLBox\n"),
                                   std::string("\ncpp: Load Settings\n"), loaded,
                                   std::string("\nProgram ends with exit code 0\n")}) {
    EXPECT_NE(log.find(entry), std::string::npos) << entry;
  }
  for (const char* stray : {"$BRLED", "Merge Area Leafes", "could not be loaded", "has been updated", "no factory for"}) {
    EXPECT_EQ(log.find(stray), std::string::npos) << stray;
  }
  // The teardown in its order: the logbook completes a flight while the sensors tell, the sensors go
  // while the panels exist, the panels before the chart, the chart before the panel manager, the
  // usage statistics before the service client they hand their last record, and the log last.
  size_t step = log.find("\nProgram ends with exit code 0\n");
  for (const char* next : {"Detach Logbook", "Unload Sensors", "Unload Panels", "Chart Gone", "Panel Manager Gone",
                           "Usage Statistics Gone", "Service Client Gone", "Close Log"}) {
    step = log.find("\ncpp: " + std::string(next) + "\n", step);
    ASSERT_NE(step, std::string::npos) << next << " after the step before it in " << log;
  }
  EXPECT_EQ(log.size() - step, std::string("\ncpp: Close Log\n").size()) << "the log's own end is its last line";
  const std::string trail = usageTrail(app() + "data/statistics.ini");
  EXPECT_NE(trail.find(" SensorConfig"), std::string::npos) << "the profile chooser is named: " << trail;
}

TEST_F(ProgramRun, FirstStartChoosesStorageWritesTheDefaultsAndClosesCleanly) {
  ASSERT_FALSE(shared->firstStartRan) << "the first start ran before this test";
  firstStartDone();
}

// The next start keeps the last start's log beside the new one and reads the chart data set
// installed where the chosen storage location keeps it.
TEST_F(ProgramRun, NextStartKeepsTheLastLogAndLoadsTheInstalledChartData) {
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

// Over San Francisco International, zoomed in 7.6 times (five taps on the zoom strip's plus), the
// landscape page's map shows its four runways with the designators of their ends in dark grey boxes.
void ProgramRun::expectRunwaysZoomedIn(MakeRun& run, Window pageHandle, const Gdl90Ownship& receiver) {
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

void ProgramRun::expectDefaultPage(u32 width, u32 height, const std::string& name, const core::rect<u32>& map) {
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
TEST_F(ProgramRun, DefaultPageInLandscapeShowsTheAirportsAroundTheReceiversPositionAndRunwaysCloseIn) {
  expectDefaultPage(1280, 720, "landscape", {640, 0, 1280, 673});
}

TEST_F(ProgramRun, DefaultPageInPortraitShowsTheAirportsAroundTheReceiversPosition) {
  expectDefaultPage(720, 1280, "portrait", {0, 640, 720, 1233});
}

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
TEST_F(ProgramRun, WeatherOfNamedAirportsIsReadDecodedAndShownOnTheMap) {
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
TEST_F(ProgramRun, TheLogbookRecordsAFlightByItselfAndTheSyncDialogOpens) {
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

// The instruments follow a replayed flight (a recording written by the program's own recorder):
// on the page of dials, shown first, the attitude indicators,
// compasses and altimeters change between two pictures, and none of them shows its failure flag.
// The replay's notice is confirmed with the Return key first.
TEST_F(ProgramRun, InstrumentsFollowAReplayedFlight) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  IniFile config(app() + "data/config.ini");
  ASSERT_NO_FATAL_FAILURE(replaySampleFlight(config));
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(5));
  std::vector<core::rect<s32>> squares;
  for (int factory : {0, 4, 5}) {
    const std::vector<core::rect<s32>> found = instrumentSquares(config, 5, factory);
    EXPECT_FALSE(found.empty()) << factory;
    squares.insert(squares.end(), found.begin(), found.end());
  }

  MakeRun replay(shared->installation, "instruments", {"1280", "720"});
  Window replayHandle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(replay, replayHandle));
  // The notice comes with the replay in the first frames and covers instruments until Return
  // confirms it (without it, Return does nothing).
  video::IImage* before = nullptr;
  video::IImage* after = nullptr;
  const bool moving = pressReturnUntilMoving(replay, replayHandle, [&](video::IImage* a, video::IImage* b) {
    return std::all_of(squares.begin(), squares.end(), [&](const core::rect<s32>& square) {
      return changedPixels(a, b, square) > square.getArea() / 50;
    });
  }, before, after);
  ASSERT_TRUE(before && after);
  null->getVideoDriver()->writeImageToFile(before, (artefactDir() + "/program-instruments-1.png").c_str());
  null->getVideoDriver()->writeImageToFile(after, (artefactDir() + "/program-instruments-2.png").c_str());
  EXPECT_TRUE(moving) << "see program-instruments-1.png and -2.png";
  for (const core::rect<s32>& square : squares)
    EXPECT_FALSE(showsFailureFlag(after, square)) << square.UpperLeftCorner.X << "," << square.UpperLeftCorner.Y;
  before->drop();
  after->drop();
  replay.closeCleanly(replayHandle);
}

bool ProgramRun::pressReturnUntilMoving(MakeRun& replay, Window handle,
                                        const std::function<bool(video::IImage*, video::IImage*)>& moved,
                                        video::IImage*& before, video::IImage*& after) {
  const auto grab = [&](video::IImage*& image) {
    if (image) image->drop();
    image = replay.window.grab(handle, null->getVideoDriver());
    return image != nullptr;
  };
  // The notice's Ok button: a plain grey strip where the pages show no such grey. The instruments
  // run on under the notice, so moving alone does not say that Return has confirmed it.
  const auto noticeCovers = [](video::IImage* image) {
    int grey = 0, all = 0;
    for (u32 y = 380; y < 390; ++y) {
      for (u32 x = 490; x < 790; x += 2, ++all) {
        const video::SColor c = image->getPixel(x, y);
        const int r = c.getRed(), g = c.getGreen(), b = c.getBlue();
        if (std::abs(r - g) < 6 && std::abs(g - b) < 6 && r > 40 && r < 110) ++grey;
      }
    }
    return grey * 100 >= all * 95;
  };
  return ProgramWindow::waitFor(
      [&] {
        replay.window.pressKey(handle, XK_Return);
        return grab(before) && !noticeCovers(before) &&
               ProgramWindow::waitFor([&] { return grab(after) && moved(before, after); }, 5);
      },
      programDeadline);
}

// The same flight replayed on the first page of the standard configuration: the 3D view follows
// the aircraft, so two of its pictures a few seconds apart differ.
TEST_F(ProgramRun, TheThreeDViewFollowsAReplayedFlight) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  IniFile config(app() + "data/config.ini");
  ASSERT_NO_FATAL_FAILURE(replaySampleFlight(config));
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
  const std::vector<core::rect<s32>> views = panelSquares(config, 0, 3);
  ASSERT_FALSE(views.empty());

  MakeRun replay(shared->installation, "map3d", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(replay, handle));
  video::IImage* before = nullptr;
  video::IImage* after = nullptr;
  const bool moving = pressReturnUntilMoving(replay, handle, [&](video::IImage* a, video::IImage* b) {
    return changedPixels(a, b, views.front()) > views.front().getArea() / 20;
  }, before, after);
  ASSERT_TRUE(before && after);
  null->getVideoDriver()->writeImageToFile(before, (artefactDir() + "/program-3d-view-1.png").c_str());
  null->getVideoDriver()->writeImageToFile(after, (artefactDir() + "/program-3d-view-2.png").c_str());
  EXPECT_TRUE(moving) << "see program-3d-view-1.png and -2.png";
  before->drop();
  after->drop();
  replay.closeCleanly(handle);
}

// A camera mounted looking ahead (data/videoConfig.ini gives its field of view and angles), shown
// by a small video panel on the first page: the 3D view of the replayed flight draws its picture
// over the scenery in the middle of the view. The layout and the camera settings are put back.
TEST_F(ProgramRun, TheThreeDViewShowsACameraWhereItIsMounted) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  const std::string configPath = app() + "data/config.ini";
  const std::string layout = TempDir::read(configPath);
  IniFile config(configPath);
  ASSERT_NO_FATAL_FAILURE(replaySampleFlight(config));
  const int port = freeRtpPort();
  ASSERT_NE(port, 0);
  const std::string id = "rtp/mjpg/127.0.0.1/" + std::to_string(port) + "/0";
  const int count = getFromIniSection(config, "", "PanelCount", 0);
  const std::string section = "P" + std::to_string(count);
  for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
           {"FactoryIndex", "21"}, {"FactoryName", "VideoPanel"}, {"Page", "0"}, {"Portrait", "0"},
           {"ViewPortSX", "0.9"}, {"ViewPortSY", "0.0"}, {"ViewPortTX", "1.0"}, {"ViewPortTY", "0.1"},
           {"defaultStreamID", id}})
    config.set(section, key, value);
  config.set("", "PanelCount", std::to_string(count + 1));
  ASSERT_TRUE(config.save(configPath));
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
  IniFile cameras;
  for (const char* angle : {"pitch", "yaw", "roll"}) cameras.set(id, angle, "0");
  cameras.set(id, "hfov", "30");
  ASSERT_TRUE(cameras.save(app() + "data/videoConfig.ini"));
  const std::vector<core::rect<s32>> views = panelSquares(config, 0, 3);
  ASSERT_FALSE(views.empty());
  GStreamerCamera camera("videotestsrc is-live=true pattern=solid-color foreground-color=0xff20e0e0 ! "
                         "video/x-raw,format=I420,width=320,height=240,framerate=15/1 ! jpegenc ! rtpjpegpay ! "
                         "udpsink host=127.0.0.1 port=" + std::to_string(port));
  ASSERT_TRUE(camera.started);

  MakeRun run(shared->installation, "projection", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  // Most of a box between the middle of the view and its aircraft symbol shows the camera.
  const core::position2di middle = views.front().getCenter();
  const core::rect<s32> box(middle.X + 8, middle.Y - 30, middle.X + 40, middle.Y - 10);
  const auto cyan = [](video::SColor c) { return c.getRed() < 80 && c.getGreen() > 190 && c.getBlue() > 190; };
  video::IImage* shot = nullptr;
  const bool shown = ProgramWindow::waitFor(
      [&] {
        run.window.pressKey(handle, XK_Return);
        if (shot) shot->drop();
        shot = run.window.grab(handle, null->getVideoDriver());
        return shot && static_cast<s32>(pixelsWhere(shot, box, cyan).size()) > box.getArea() / 2;
      },
      programDeadline);
  ASSERT_TRUE(shot);
  null->getVideoDriver()->writeImageToFile(shot, (artefactDir() + "/program-3d-view-camera.png").c_str());
  EXPECT_TRUE(shown) << "see program-3d-view-camera.png";
  shot->drop();
  run.closeCleanly(handle);
  std::ofstream(configPath, std::ios::binary | std::ios::trunc) << layout;
  std::filesystem::remove(app() + "data/videoConfig.ini");
}

// A mission computer of the test on the loopback interface at the fixed ports: it takes the
// program's compressed JSON-RPC connection and says that the searchlight is on, and sends the
// flight data and its radar's obstacles to the multicast group ten times a second, from 127.0.0.1.
class LoopbackMissionComputer {
 public:
  LoopbackMissionComputer(std::string flightData, std::string radar)
      : flightData(std::move(flightData)), radar(std::move(radar)) {
    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sender = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    int on = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(missiondata::RPC_PORT);
    const bool listening = bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(listener, 4) == 0;
    address.sin_port = 0;
    const in_addr loopbackInterface{htonl(INADDR_LOOPBACK)};
    ready = listening && bind(sender, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            setsockopt(sender, IPPROTO_IP, IP_MULTICAST_IF, &loopbackInterface, sizeof loopbackInterface) == 0;
    if (ready) worker = std::thread([this] { serve(); });
  }
  ~LoopbackMissionComputer() {
    stop = true;
    if (worker.joinable()) worker.join();
    close(listener);
    close(sender);
  }
  LoopbackMissionComputer(const LoopbackMissionComputer&) = delete;
  LoopbackMissionComputer& operator=(const LoopbackMissionComputer&) = delete;

  bool ready = false;
  std::atomic<bool> connected{false};

 private:
  void serve() {
    JSONRPC2Client peer(false, false);
    auto lastSent = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    while (!stop) {
      if (!connected) accept(peer);
      peer.update();
      if (std::chrono::steady_clock::now() - lastSent >= std::chrono::milliseconds(100)) {
        lastSent = std::chrono::steady_clock::now();
        send(flightData, missiondata::FLIGHT_DATA_PORT);
        send(radar, missiondata::RADAR_PORT);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    peer.disconnect();
  }
  void accept(JSONRPC2Client& peer) {
    pollfd waiting{listener, POLLIN, 0};
    if (poll(&waiting, 1, 0) != 1) return;
    const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) return;
    if (!peer.useSocket(new ZSocket(new IPv4TCPSocket(connection), 1048576, 1048576, 9, true), 60000, UINT_MAX)) return;
    peer.callRemoteProcedure("setLightInState", {new IntegerValue(2)}, nullptr, 0, true);
    connected = true;
  }
  void send(const std::string& datagram, unsigned short port) const {
    sockaddr_in group{};
    group.sin_family = AF_INET;
    group.sin_port = htons(port);
    inet_pton(AF_INET, missiondata::MULTICAST_GROUP, &group.sin_addr);
    sendto(sender, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&group), sizeof group);
  }

  const std::string flightData;
  const std::string radar;
  int listener = -1;
  int sender = -1;
  std::atomic<bool> stop{false};
  std::thread worker;
};

// A helicopter's mission computer is the stored sensor (the mission data kind, at 127.0.0.1): the
// 3D view on the first page draws its radar's obstacle ahead as a band, and the bar's ninth key
// (calibrate) opens the searchlight's control screen at the lower right, above the bar, its light
// button lit as the computer says. The client joins the computer's multicast group, so this runs
// only in the network namespace of the program test's CTest entry, which has nothing but loopback.
TEST_F(ProgramRun, TheMissionComputersRadarAndControlScreenShow) {
  if (!std::getenv("VANTREL_ISOLATED_NETWORK"))
    GTEST_SKIP() << "runs only in its own network namespace (ctest -R '^app_gl$')";
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
  const std::string configPath = app() + "data/config.ini";
  const std::string layout = TempDir::read(configPath);
  IniFile config(configPath);
  config.set("", "SensorCount", "2");
  config.set("S1", "FactoryIndex", "10");
  config.set("S1", "FactoryName", "MissionData");
  config.set("S1", "ipAddress", "127.0.0.1");
  for (int type : {0, 1, 2, 4, 5, 6, 7, 8, 24}) config.set("", "D" + std::to_string(type), "1");
  ASSERT_TRUE(config.save(configPath));
  const std::vector<core::rect<s32>> views = panelSquares(config, 0, 3);
  ASSERT_FALSE(views.empty());
  LoopbackMissionComputer computer(
      R"({"longitude": -122.25, "latitude": 37.6, "altitude": 300.0, "satCount": 9, "warningLevel": 0})",
      R"([{"orientation": [0, 0, 0, 1], "relativePosition": [0, 0, 0], "obstacles": [{"pos": [0, 0, 40], )"
      R"("standardDeviation": [10, 5, 1], "radialVelocity": 0, "power": 40}]}])");
  ASSERT_TRUE(computer.ready) << "the mission computer's ports cannot be bound";

  MakeRun run(shared->installation, "mission", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  EXPECT_TRUE(ProgramWindow::waitFor([&] { return computer.connected.load(); }, programDeadline));
  const core::rect<s32> view = views.front();
  // The obstacle 40 m ahead, 60 degrees wide and 30 high, is a translucent green band over the
  // sky and the ground (nothing else in the view is that green).
  EXPECT_TRUE(keepsUntil(
      run, handle, "program-mission-radar.png",
      [&](video::IImage* now) {
        run.window.pressKey(handle, XK_Return);
        const size_t green = pixelsWhere(now, view, [](video::SColor c) {
                               return c.getGreen() > c.getRed() + 60 && c.getGreen() > c.getBlue() + 30;
                             }).size();
        return green > static_cast<size_t>(view.getArea() / 10);
      },
      programDeadline))
      << "see program-mission-radar.png";
  video::IImage* radar = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(radar);
  run.window.click(handle, 1280 * 17 / 20, 720 - (720 - menuBarTop()) / 2);
  const s32 side = static_cast<s32>(0.4 * std::sqrt(1280.0 * 720.0));
  const core::rect<s32> control(1280 - side, menuBarTop() - side, 1280, menuBarTop());
  EXPECT_TRUE(changesFrom(run, handle, radar, control, "program-mission-control.png", 0.5))
      << "see program-mission-control.png";
  radar->drop();
  run.closeCleanly(handle);
  std::ofstream(configPath, std::ios::binary | std::ios::trunc) << layout;
}

// The flight simulator's recorded right turn, sent to the program's FlightGear sensor on the
// loopback interface at the recording's pace (750 datagrams in 20 s), datagram by datagram on a
// thread of its own.
class RecordedTurn {
 public:
  RecordedTurn() : handle(socket(AF_INET, SOCK_DGRAM, 0)) {
    std::ifstream file(sourceDir() + "/tests/sensors/drivers/fixtures/capture-turn.bin", std::ios::binary);
    const std::vector<unsigned char> all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (size_t at = 0; at + FlightGearData::SIZE <= all.size(); at += FlightGearData::SIZE) {
      datagrams.emplace_back(all.begin() + static_cast<long>(at), all.begin() + static_cast<long>(at + FlightGearData::SIZE));
      values.push_back(FlightGearData::decode(&all[at]));
    }
  }
  ~RecordedTurn() {
    stop = true;
    if (sender.joinable()) sender.join();
    close(handle);
  }
  RecordedTurn(const RecordedTurn&) = delete;
  RecordedTurn& operator=(const RecordedTurn&) = delete;

  void start() {
    sender = std::thread([this] {
      const sockaddr_in to = simulatorPort();
      auto next = std::chrono::steady_clock::now();
      for (size_t i = 0; i < datagrams.size() && !stop;) {
        // Held, the simulator goes on sending its last state, so the aircraft stands still in it.
        const size_t index = i < holdAt ? i++ : holdAt - 1;
        sendto(handle, datagrams[index].data(), datagrams[index].size(), 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof to);
        sent = i;
        next += std::chrono::microseconds(1000000 / rate);
        std::this_thread::sleep_until(next);
      }
    });
  }

  // Datagrams one byte short of the protocol's, one a millisecond; how many went out.
  size_t sendGarbage(size_t count) const {
    const sockaddr_in to = simulatorPort();
    const std::vector<unsigned char> bytes(FlightGearData::SIZE - 1, 0x20);
    size_t sent = 0;
    for (size_t i = 0; i < count; ++i) {
      if (sendto(handle, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) > 0) ++sent;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return sent;
  }

  // Stops the recording after its first `count` datagrams (at least one) until a later hold: a
  // picture of a loaded machine may lag the data by seconds, and of a held state it cannot.
  void holdAfter(size_t count) { holdAt = std::max<size_t>(count, 1); }
  // The simulator stops sending.
  void silence() {
    stop = true;
    if (sender.joinable()) sender.join();
  }

  // Whether the first `count` datagrams have been sent. Until a second before, each call confirms
  // the simulator sensor's notice with Return: it comes with the first step and covers the page
  // (without a notice, Return does nothing).
  bool reached(size_t count, MakeRun& run, Window window) const {
    if (sent >= count) return true;
    if (sent + rate < count) run.window.pressKey(window, XK_Return);
    return false;
  }

  // The recorded values from `seconds` before the last datagram sent up to it.
  std::vector<FlightGearData> lastSeconds(double seconds) const {
    const size_t last = sent;
    const size_t count = std::min(last, static_cast<size_t>(seconds * rate) + 1);
    return {values.begin() + static_cast<long>(last - count), values.begin() + static_cast<long>(last)};
  }

  static constexpr int rate = 37;
  // The FlightGear sensor's port on the loopback interface.
  static sockaddr_in simulatorPort() {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(6789);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return to;
  }
  std::vector<std::vector<unsigned char>> datagrams;
  std::vector<FlightGearData> values;
  std::atomic<size_t> sent{0};

 private:
  std::atomic<size_t> holdAt{SIZE_MAX};
  int handle;
  std::atomic<bool> stop{false};
  std::thread sender;
};

// The gauge angle (degrees clockwise from the top) of a needle: the middle of the light pixels on
// the circle of radius r (a share of the side) about the square's centre, between the two angles
// clockwise. NaN where the circle holds no light pixel there.
double needleAngle(video::IImage* image, const core::rect<s32>& square, double r, double from, double to) {
  const core::vector2d<s32> c = square.getCenter();
  double sumX = 0, sumY = 0;
  int count = 0;
  for (double a = from; a <= to; a += 0.25) {
    const double radians = a / DEGREES_PER_RADIAN;
    const s32 x = c.X + static_cast<s32>(std::lround(r * square.getWidth() * std::sin(radians)));
    const s32 y = c.Y - static_cast<s32>(std::lround(r * square.getWidth() * std::cos(radians)));
    const video::SColor p = image->getPixel(static_cast<u32>(x), static_cast<u32>(y));
    if (p.getRed() < 170 || p.getGreen() < 170 || p.getBlue() < 170) continue;
    sumX += std::sin(radians);
    sumY += std::cos(radians);
    ++count;
  }
  if (count == 0) return std::nan("");
  double angle = std::atan2(sumX, sumY) * DEGREES_PER_RADIAN;
  return angle < 0 ? angle + 360 : angle;
}

// Whether an angle lies within the range of the expected ones, widened by the tolerance (all in
// degrees, the expected ones unwrapped).
bool withinRange(double angle, const std::vector<double>& expected, double tolerance) {
  const auto [low, high] = std::minmax_element(expected.begin(), expected.end());
  for (double turn : {-360.0, 0.0, 360.0})
    if (angle + turn >= *low - tolerance && angle + turn <= *high + tolerance) return true;
  return false;
}

// The flight instruments follow a right turn recorded in a flight simulator, whose datagrams the
// test sends to the program's FlightGear sensor: on the page of dials, two pictures seconds apart
// show the speed indicator's needle at the indicated airspeed, the vertical speed indicator's at the
// climb or descent and the turn coordinator's aircraft banked by the turn rate, each within 3
// degrees of what the recording says over the seconds before the picture, none with its failure
// flag.
TEST_F(ProgramRun, TheFlightInstrumentsFollowARecordedTurn) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  IniFile config(app() + "data/config.ini");
  useFlightGearSensor(config);
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(5));
  const std::vector<core::rect<s32>> speed = panelSquares(config, 5, 9);
  const std::vector<core::rect<s32>> vsi = panelSquares(config, 5, 8);
  const std::vector<core::rect<s32>> turn = panelSquares(config, 5, 1);
  ASSERT_FALSE(speed.empty() || vsi.empty() || turn.empty());
  // The speed scale of the installation's current aircraft profile in knots, the units' setting.
  const std::string speedSection = panelSections(config, 5, 9).front();
  const double fallOff = getFromIniSection(config, speedSection, "speedFallOff", 1.0);
  const IniFile profiles(app() + "data/aircrafts.ini");
  const std::string profile = "A" + std::to_string(getFromIniSection(profiles, "", "currentAircraft", -1));
  ASSERT_TRUE(profiles.isSectionAvailable(profile));
  VSpeeds speeds;
  speeds.vso = getFromIniSection(profiles, profile, "Vso", 0);
  speeds.vne = getFromIniSection(profiles, profile, "Vne", 0);
  const SpeedScale scale = speedScaleInUnit(speedScaleOfProfile(&speeds), 1.0);

  MakeRun run(shared->installation, "flightgear", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  RecordedTurn recording;
  // First two seconds of garbage, a datagram a millisecond one byte short of the protocol's.
  const size_t garbage = recording.sendGarbage(2000);
  recording.start();
  for (int picture = 1; picture <= 2; ++picture) {
    // A few seconds into the turn, and again when the aircraft has turned further.
    // On a loaded machine the notice may come late, after the last Return: a picture in which the
    // turn coordinator's wing cannot be found is confirmed with Return and taken again.
    const size_t at = picture == 1 ? 6 * RecordedTurn::rate : 16 * RecordedTurn::rate;
    video::IImage* image = nullptr;
    std::vector<FlightGearData> recent;
    ASSERT_TRUE(ProgramWindow::waitFor(
        [&] {
          if (!recording.reached(at, run, handle)) return false;
          if (image) image->drop();
          image = run.window.grab(handle, null->getVideoDriver());
          recent = recording.lastSeconds(4);
          if (image && !std::isnan(needleAngle(image, turn.front(), 0.22, 45, 135))) return true;
          run.window.pressKey(handle, XK_Return);
          return false;
        },
        programDeadline));
    ASSERT_TRUE(image);
    const std::string name = "program-flight-instruments-" + std::to_string(picture) + ".png";
    null->getVideoDriver()->writeImageToFile(image, (artefactDir() + "/" + name).c_str());

    std::vector<double> speeds, climbs, banks;
    for (const FlightGearData& d : recent) {
      speeds.push_back(speedAngle(d.indicatedAirspeed, scale.scaleMin, scale.scaleMax, fallOff));
      climbs.push_back(270 + verticalSpeedDeflection(d.verticalSpeed / units::METRES_PER_FOOT * 60));
    }
    // The turn rate of the heading over each half second.
    for (size_t i = RecordedTurn::rate / 2; i < recent.size(); ++i) {
      double change = (recent[i].rotation[1] - recent[i - RecordedTurn::rate / 2].rotation[1]) * DEGREES_PER_RADIAN;
      change = std::remainder(change, 360.0);
      banks.push_back(90 - turnSymbolRotation(change * 2));
    }
    const double speedNeedle = needleAngle(image, speed.front(), 0.1, 0, 360);
    const double vsiNeedle = needleAngle(image, vsi.front(), 0.1, 0, 360);
    const double rightWing = needleAngle(image, turn.front(), 0.22, 45, 135);
    EXPECT_TRUE(withinRange(speedNeedle, speeds, 3)) << speedNeedle << " vs " << speeds.front() << "; see " << name;
    EXPECT_TRUE(withinRange(vsiNeedle, climbs, 3)) << vsiNeedle << " vs " << climbs.front() << "; see " << name;
    EXPECT_TRUE(withinRange(rightWing, banks, 3)) << rightWing << " vs " << banks.front() << "; see " << name;
    for (const core::rect<s32>& square : {speed.front(), vsi.front(), turn.front()})
      EXPECT_FALSE(showsFailureFlag(image, square)) << square.UpperLeftCorner.X << "; see " << name;
    image->drop();
  }
  run.closeCleanly(handle);
  // The garbage is counted in the log, not told a line a datagram.
  const std::string log = logWithoutTimes(shared->logs + "log.txt");
  EXPECT_GT(garbage, 1000u);
  EXPECT_LE(occurrences(log, "FlightGearSocket refused input"), 3u) << log;
  EXPECT_NE(log.find("FlightGearSocket refused input: a datagram of 167 bytes"), std::string::npos) << log;
}

// The phase of the flight display's track scale: the track (modulo 10 degrees) that puts its 10-degree
// ticks where they are. The ticks are found in the lower half of the view as the rows of light runs
// (8 to 24 pixels wide) at the widest equal spacing (the 5-degree ticks halve it lower down); the
// scale's middle is the view's. NaN without such a row.
double trackScalePhase(video::IImage* image, const core::rect<s32>& view) {
  const int cx = view.getCenter().X;
  double bestSpacing = 0;
  std::vector<double> bestRuns;
  for (int y = view.getCenter().Y; y < view.LowerRightCorner.Y; ++y) {
    std::vector<double> runs;
    int start = -1;
    for (int x = view.UpperLeftCorner.X; x <= view.LowerRightCorner.X; ++x) {
      const video::SColor p = x < view.LowerRightCorner.X ? image->getPixel(static_cast<u32>(x), static_cast<u32>(y))
                                                          : video::SColor(0);
      const bool light = p.getRed() > 225 && p.getGreen() > 225 && p.getBlue() > 225;
      if (light && start < 0) start = x;
      if (!light && start >= 0) {
        if (x - start >= 8 && x - start <= 24) runs.push_back((start + x - 1) / 2.0);
        start = -1;
      }
    }
    if (runs.size() < 3) continue;
    std::vector<double> gaps;
    for (size_t i = 1; i < runs.size(); ++i) gaps.push_back(runs[i] - runs[i - 1]);
    const double spacing = *std::min_element(gaps.begin(), gaps.end());
    const bool even = std::all_of(gaps.begin(), gaps.end(), [&](double g) {
      const double steps = std::round(g / spacing);
      return std::fabs(g - steps * spacing) <= 3;
    });
    if (even && spacing > bestSpacing + 3) {
      bestSpacing = spacing;
      bestRuns = runs;
    }
  }
  if (bestRuns.empty()) return std::nan("");
  // A tick at x stands for track + (x - cx) / ppd, a multiple of 10.
  const double ppd = bestSpacing / 10;
  double sumX = 0, sumY = 0;
  for (double x : bestRuns) {
    const double phase = -(x - cx) / ppd * 36 / DEGREES_PER_RADIAN;
    sumX += std::cos(phase);
    sumY += std::sin(phase);
  }
  const double phase = std::atan2(sumY, sumX) * DEGREES_PER_RADIAN / 36;
  return phase < 0 ? phase + 10 : phase;
}

// The recorded right turn on the first page of the standard configuration, whose 3D view carries
// the flight display: at two instants seconds apart the horizon lies within 2 degrees of the
// recorded bank, and the track scale's ticks stand where the recorded heading puts them (within a
// degree and a half) as the turn goes from about 280 through north to about 010.
TEST_F(ProgramRun, TheFlightDisplayBanksAndTurnsWithARecordedTurn) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  // The airports around the bay put their labels into the view; none lies on the speed tape.
  const bool airports = installSampleAirports() > 0;
  IniFile config(app() + "data/config.ini");
  useFlightGearSensor(config);
  config.set("", "trackMode", "True North");
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
  const std::vector<std::string> views = panelSections(config, 0, 3);
  ASSERT_FALSE(views.empty());
  const core::rect<s32> view = panelRectangle(config, views.front());

  MakeRun run(shared->installation, "flightgear-pfd", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  RecordedTurn recording;
  recording.start();
  std::vector<double> headings;
  for (int picture = 1; picture <= 2; ++picture) {
    // At 291 degrees in a bank of 23, and at about 5 degrees rolling out of the turn; the simulator
    // sensor's notice is confirmed with Return until the horizon shows.
    const size_t at = picture == 1 ? 6 * RecordedTurn::rate : 35 * RecordedTurn::rate / 2;
    recording.holdAfter(at);
    video::IImage* image = nullptr;
    std::vector<FlightGearData> recent;
    HorizonLine horizon;
    double phase = std::nan("");
    // A frame of a loaded machine may show the track tape's flag for a moment: the picture taken
    // is one with both the horizon and the tape's ticks.
    const bool shown = ProgramWindow::waitFor(
        [&] {
          if (!recording.reached(at, run, handle)) return false;
          if (image) image->drop();
          image = run.window.grab(handle, null->getVideoDriver());
          recent = recording.lastSeconds(2);
          if (!image) return false;
          horizon = findHorizonLine([&](int x, int y) { return image->getPixel(static_cast<u32>(x), static_cast<u32>(y)); },
                                    view);
          // The aircraft symbol's wing bars lie level through the view's middle in the horizon's
          // grey; in a frame still catching up with the turn, the tape may hide enough of the
          // horizon for them to win. Both pictures are banked, so such a line counts as no horizon.
          const bool symbolBars = std::abs(horizon.angle) < 1.5 && std::abs(horizon.offset) < view.getHeight() / 8;
          if (horizon.support >= 15 && !symbolBars) {
            phase = trackScalePhase(image, view);
            return !std::isnan(phase);
          }
          run.window.pressKey(handle, XK_Return);
          return false;
        },
        programDeadline);
    ASSERT_TRUE(image);
    const std::string name = "program-flight-display-" + std::to_string(picture) + ".png";
    null->getVideoDriver()->writeImageToFile(image, (artefactDir() + "/" + name).c_str());
    EXPECT_TRUE(shown) << "no horizon or no track scale; see " << name;
    std::vector<double> banks, phases;
    for (const FlightGearData& d : recent) {
      banks.push_back(d.rotation[2] * DEGREES_PER_RADIAN);
      headings.push_back(std::fmod(d.rotation[1] * DEGREES_PER_RADIAN + 360, 360));
      phases.push_back(std::fmod(headings.back(), 10));
    }
    // Rising to the right in a right bank, as the bank scale turns.
    EXPECT_TRUE(withinRange(horizon.angle, banks, 2)) << horizon.angle << " vs " << banks.front() << "; see " << name;
    EXPECT_TRUE(withinRange(phase, phases, 1.5) || withinRange(phase - 10, phases, 1.5) ||
                withinRange(phase + 10, phases, 1.5))
        << phase << " vs " << phases.front() << "; see " << name;
    // The speed tape (a seventh of the view's width in from its left, over its middle third)
    // shows no label box, nor a label's stem.
    const core::rect<u32> speedTape(static_cast<u32>(view.UpperLeftCorner.X + view.getWidth() / 7),
                                    static_cast<u32>(view.UpperLeftCorner.Y + view.getHeight() / 3),
                                    static_cast<u32>(view.UpperLeftCorner.X + 2 * view.getWidth() / 7),
                                    static_cast<u32>(view.UpperLeftCorner.Y + 2 * view.getHeight() / 3));
    if (airports) {
      EXPECT_LT(labelBoxPixels(image, speedTape), 300) << "a label on the speed tape; see " << name;
    }
    image->drop();
  }
  // The recording turned from the west-north-west through north.
  EXPECT_NEAR(headings.front(), 280, 25);
  EXPECT_NEAR(std::remainder(headings.back() - 10, 360), 0, 25);
  run.closeCleanly(handle);
}

// Adds to the layout, on the page, a copy of the first landscape panel of the kind with its
// options, over the rectangle (fractions of the page area).
void addPanelCopy(IniFile& config, int factoryIndex, int page, const core::rect<f64>& area) {
  std::string from;
  for (int p = 0; from.empty() && p < 12; ++p) {
    const std::vector<std::string> found = panelSections(config, p, factoryIndex);
    if (!found.empty()) from = found.front();
  }
  ASSERT_FALSE(from.empty()) << factoryIndex;
  const int count = getFromIniSection(config, "", "PanelCount", 0);
  const std::string to = "P" + std::to_string(count);
  config.setSection(to, config.getSection(from));
  config.set(to, "Page", std::to_string(page));
  config.set(to, "Portrait", "0");
  config.set(to, "ViewPortSX", std::to_string(area.UpperLeftCorner.X));
  config.set(to, "ViewPortSY", std::to_string(area.UpperLeftCorner.Y));
  config.set(to, "ViewPortTX", std::to_string(area.LowerRightCorner.X));
  config.set(to, "ViewPortTY", std::to_string(area.LowerRightCorner.Y));
  config.set("", "PanelCount", std::to_string(count + 1));
}

// The page of the glide read-out and the side view, on a replayed flight: the side view draws the
// profile ahead with its altitude grid (its labels at its left edge); the picture shows both.
TEST_F(ProgramRun, TheGlideInformationAndTheSideViewShowOnTheirPage) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  IniFile config(app() + "data/config.ini");
  ASSERT_NO_FATAL_FAILURE(replaySampleFlight(config));
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(6));
  const std::vector<core::rect<s32>> sideViews = panelSquares(config, 6, 16);
  ASSERT_FALSE(sideViews.empty());
  ASSERT_FALSE(panelSections(config, 6, 17).empty());

  MakeRun run(shared->installation, "sideview", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  video::IImage* shot = nullptr;
  const auto light = [](video::SColor c) { return c.getRed() > 180 && c.getGreen() > 180 && c.getBlue() > 180; };
  const core::rect<s32>& side = sideViews.front();
  const core::rect<s32> gridLabels(side.UpperLeftCorner.X, side.UpperLeftCorner.Y,
                                   side.UpperLeftCorner.X + side.getWidth() / 8, side.LowerRightCorner.Y);
  // The replay's notice is confirmed with Return until the side view shows a profile.
  const bool shown = ProgramWindow::waitFor(
      [&] {
        run.window.pressKey(handle, XK_Return);
        if (shot) shot->drop();
        shot = run.window.grab(handle, null->getVideoDriver());
        return shot && !pixelsWhere(shot, gridLabels, light).empty();
      },
      programDeadline);
  ASSERT_TRUE(shot);
  null->getVideoDriver()->writeImageToFile(shot, (artefactDir() + "/program-side-view-page.png").c_str());
  EXPECT_TRUE(shown) << "see program-side-view-page.png";
  shot->drop();
  run.closeCleanly(handle);
}

// The compass's procedure marker (pink) and the map's direct-to button (violet).
bool isPink(video::SColor c) { return c.getRed() > 200 && c.getGreen() > 40 && c.getGreen() < 140 && c.getBlue() > 200; }
bool isViolet(video::SColor c) {
  return c.getBlue() > 170 && c.getRed() > 120 && c.getRed() < c.getBlue() && c.getGreen() < 110;
}

void ProgramRun::replayOnAMapPage() {
  removeSampleAirports();
  IniFile config(app() + "data/config.ini");
  ASSERT_NO_FATAL_FAILURE(replaySampleFlight(config));
  const int page = 12;
  addPanelCopy(config, 2, page, {0, 0, 0.5, 1});
  addPanelCopy(config, 5, page, {0.5, 0, 1, 0.5});
  addPanelCopy(config, 15, page, {0.5, 0.5, 1, 1});
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(page));
}

// The notice is confirmed with its Ok button; the map's green shows beside it first and then where
// it stood. A click is given time to close the notice before the next.
void ProgramRun::confirmTheReplayNotice(MakeRun& run, Window handle) {
  const auto green = [&](int x, int y) {
    const video::SColor c = run.window.pixel(handle, x, y);
    return c.getGreen() > c.getRed() + 30;
  };
  ASSERT_TRUE(ProgramWindow::waitFor([&] { return green(100, 500); }, programDeadline)) << "the map on the start page";
  const auto noticeShows = [&] {
    const video::SColor c = run.window.pixel(handle, 400, 360);
    return std::abs(static_cast<int>(c.getRed()) - static_cast<int>(c.getBlue())) < 12 && c.getRed() < 120;
  };
  ASSERT_TRUE(ProgramWindow::waitFor(
      [&] {
        if (green(400, 360)) return true;
        if (noticeShows()) {
          run.window.click(handle, 640, 397);
          ProgramWindow::waitFor([&] { return !noticeShows(); }, 2);
        }
        return false;
      },
      programDeadline))
      << "the replay's notice was not confirmed";
}

// A direct-to set where a pilot sets one, on the moving map by a long press and the position's
// direct-to button, is flown along a replayed flight: on a page of the map, the compass and the
// details panel, the compass's bearing marker appears and turns, and the details panel's way left
// to the target changes as the aircraft flies.
TEST_F(ProgramRun, ADirectToSetOnTheMapIsFollowedByTheCompassAndTheDetailsPanel) {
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
  // shows tenths of a mile) opens the long-tap menu; its one row, the pressed position, has the
  // direct-to button.
  run.window.longPress(handle, 320, 256, 1.5);
  core::vector2d<s32> direct;
  ASSERT_TRUE(ProgramWindow::waitFor(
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

// The own aircraft's symbol, white on the map, in the square of the given half side about the point.
bool showsAircraftAt(video::IImage* image, int x, int y, int half = 24) {
  return pixelsWhere(image, {x - half, y - half, x + half, y + half}, [](video::SColor c) {
           return c.getRed() > 230 && c.getGreen() > 230 && c.getBlue() > 230;
         }).size() > 40;
}

// A map dragged sideways keeps the shift and moves on with the aircraft, also after the return to
// the follow mode five seconds after the drag, as the welcome page's map help says; the centre
// button shows then, and brings the aircraft back to the middle.
TEST_F(ProgramRun, ADraggedMapKeepsItsShiftUntilTheCentreButtonBringsTheAircraftBack) {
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
  // handles of a flight plan an earlier start may have left.
  run.window.drag(handle, 500, 600, 500 - (middle.X - shifted.X), 600);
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

namespace {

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

}  // namespace

// The aircraft stands at the start of the recorded turn (its first datagram, repeated: heading
// 279.6 true, 76 kt) with a direct-to kept in the active plan, to Oakland (48 degrees, 9.5 NM,
// behind the right wing) and to San Carlos (137 degrees, 8.5 NM, behind the left one). Worked out
// on their own, the course turns right for Oakland and left for San Carlos, and the pilot is
// steered about 4 degrees into that turn: the flight display's desired bearing stands on that side
// of the track, its tunnel bends that way, and the compass's marker (over the map's lower right)
// points there; none steers away from the target beyond the turn. When the simulator stops, the
// flight display flags its values and nothing steers from the last position.
TEST_F(ProgramRun, ADirectToFromAStandingStartIsFlownIntoItsTurnByEveryReader) {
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
    // The simulator's notice is confirmed with Return until the compass shows its marker, the
    // flight display its desired bearing and the 3D view the tunnel ahead (built once a second).
    const core::rect<s32> ahead(view.UpperLeftCorner.X, view.UpperLeftCorner.Y, view.LowerRightCorner.X,
                                view.getCenter().Y);
    const std::string name = std::string("program-direct-turn-") + c.name + ".png";
    video::IImage* image = nullptr;
    const bool shown = ProgramWindow::waitFor(
        [&] {
          run.window.pressKey(handle, XK_Return);
          if (image) image->drop();
          image = run.window.grab(handle, null->getVideoDriver());
          return image && pixelsWhere(image, compass, isPink).size() > 20 &&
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

namespace {

// The RTL-SDR sensor a pilot adds in the sensor set-up as the third sensor, receiving from a
// recording in a loop, and the default page that shows the map.
void useRtlSdrRecording(IniFile& config, const std::string& recording) {
  config.set("", "SensorCount", "3");
  config.set("S2", "FactoryIndex", "11");
  config.set("S2", "FactoryName", "RTL-SDR Receiver");
  config.set("S2", "iqRecording", recording);
  config.set("S2", "loopRecording", "1");
  config.set("", "D15", "2");
}

// The traffic symbol: the white arrowhead tinted 0x87a3ff.
bool isTrafficBlue(video::SColor c) {
  return std::abs(static_cast<int>(c.getRed()) - 0x87) < 24 && std::abs(static_cast<int>(c.getGreen()) - 0xa3) < 24 &&
         c.getBlue() > 225;
}

}  // namespace

// A dongle-less radio replays a Mode S recording made south of Sicily, looped, as the RTL-SDR sensor
// a pilot adds in the sensor set-up. Its one aircraft descends on a south-south-easterly track from
// 37.07 N 13.80 E to 36.97 N 13.85 E (the recording holds replies from over a minute of its flight, so
// each loop shows it along that way); the test's GDL90 receiver puts the own aircraft at 36.85 N
// 13.85 E. The default page's map, north up about the own aircraft, draws the decoded aircraft in
// the traffic symbol's blue above it.
TEST_F(ProgramRun, TheMapShowsTheAircraftOfAReplayedModeSRecording) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  const std::string configPath = app() + "data/config.ini";
  const std::string storedConfig = TempDir::read(configPath);
  const unsigned short gdl90Port = loopback::freePort(SOCK_DGRAM);
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(gdl90Port));
  IniFile config(configPath);
  useRtlSdrRecording(config, sourceDir() + "/tests/sensorunit/fixtures/modes1.bin");
  ASSERT_TRUE(config.save(configPath));
  const Gdl90Ownship receiver(gdl90Port);

  MakeRun run(shared->installation, "modes-traffic", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  // The traffic symbol on the map in the right half of the page area.
  const std::string picture = "program-modes-traffic.png";
  std::vector<core::vector2d<s32>> symbol;
  EXPECT_TRUE(keepsUntil(
      run, handle, picture,
      [&](video::IImage* image) {
        symbol = pixelsWhere(image, {640, 0, 1280, 673}, isTrafficBlue);
        return symbol.size() > 40;
      },
      programDeadline, [&] { receiver.sendSecond(36.85, 13.85); }))
      << symbol.size() << " pixels of the traffic symbol; see " << picture;
  // The map's middle (960, 336) is the own position; a degree of latitude is about 960 pixels:
  // the aircraft's way lies 115 to 215 pixels above it and up to 40 pixels to the left.
  if (!symbol.empty()) {
    core::vector2d<s32> sum;
    for (const core::vector2d<s32>& p : symbol) sum += p;
    const core::vector2d<s32> middle = sum / static_cast<s32>(symbol.size());
    EXPECT_NEAR(middle.X, 960 - 20, 35) << "see " << picture;
    EXPECT_NEAR(middle.Y, 336 - 165, 65) << "see " << picture;
  }
  run.closeCleanly(handle);
  std::ofstream(configPath, std::ios::binary | std::ios::trunc) << storedConfig;
}

namespace {

// A 978 MHz recording made here: two aircraft near the own position, one 0.1 degree north and one
// 0.15 degree east of it at 3500 ft, and a ground uplink with a METAR; about half a second of I/Q
// (two samples a bit, unsigned 8-bit) that the radio replays in a loop.
// An aircraft's message block at 3500 ft, airborne, with velocity magnitudes (knots + 1); a long one
// (payload type 1) also says it is a light aircraft called UAT1.
std::vector<uint8_t> uatAircraftBlock(int payloadType, uint32_t address, double latitude, double longitude,
                                      uint32_t north, uint32_t east) {
  const auto code = [](double degrees) { return static_cast<uint32_t>(std::lround(degrees / 360.0 * 16777216.0)); };
  uplinkbuilder::BitWriter block;
  block.put(static_cast<uint32_t>(payloadType), 5).put(0, 3).put(address, 24);
  block.put(code(latitude), 23).put(code(longitude), 24).put(0, 1).put(181, 12).put(8, 4);
  block.put(0, 2).put(0, 1).put(0, 1).put(north, 10).put(0, 1).put(east, 10);
  if (payloadType == 1) {
    // Base 40 digits from byte 17: the emitter category 1, then "UAT1    "; byte 26 tells a call sign.
    block.put(0, 17 * 8 - block.bits).put(1 * 1600 + 30 * 40 + 10, 16).put(29 * 1600 + 1 * 40 + 36, 16);
    block.put(36 * 1600 + 36 * 40 + 36, 16).put(0, 24).put(0x02, 8);
  }
  block.bytes.resize(payloadType == 0 ? 18 : 34);
  return block.bytes;
}

void writeUatRecording(const std::string& path) {
  const std::vector<uint8_t> north = uatAircraftBlock(1, 0xA0B0C1, 36.95, 13.85, 101, 1);
  const std::vector<uint8_t> east = uatAircraftBlock(0, 0xA0B0C2, 36.85, 14.0, 1, 91);
  UATUplinkPackage uplink = uplinkbuilder::uplinkPackage(
      {{0, uplinkbuilder::textFrame(413, "METAR LICC 151550Z 27010KT CAVOK 18/10 Q1015=")}});
  uplink.data.resize(432);
  uatsynth::UatSignal signal(7);
  signal.idle(100000);
  signal.frame(uatsynth::UatSignal::ADSB_SYNC, uatsynth::withParity(north, 14));
  signal.idle(100000);
  signal.frame(uatsynth::UatSignal::ADSB_SYNC, uatsynth::withParity(east, 12));
  signal.idle(100000);
  signal.frame(uatsynth::UatSignal::UPLINK_SYNC, uatsynth::uplinkFrame(uplink.data));
  signal.idle(200000);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(signal.iq.data()),
                                              static_cast<std::streamsize>(signal.iq.size()));
}

}  // namespace

// The RTL-SDR sensor receives from a 978 MHz recording but starts on 1090 MHz, as a dongle does, where
// the recording gives nothing: the pilot opens the radio-mode window with F6, picks "ADS-B 978 Mhz"
// and confirms with OK. Then both aircraft show in the traffic symbol's blue where they are, north
// and east of the own aircraft in the map's middle, and the log holds the dumps of the decoded
// messages the sensor's settings ask for, the uplink's METAR report among them.
TEST_F(ProgramRun, TheMapShowsUATTrafficOnceThePilotSwitchesTheRadioTo978MHz) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  const std::string configPath = app() + "data/config.ini";
  const std::string storedConfig = TempDir::read(configPath);
  const std::string recording = shared->installation.userHome() + "/uat978.bin";
  writeUatRecording(recording);
  const unsigned short gdl90Port = loopback::freePort(SOCK_DGRAM);
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(gdl90Port));
  IniFile config(configPath);
  useRtlSdrRecording(config, recording);
  config.set("S2", "describeUATFrames", "1");
  ASSERT_TRUE(config.save(configPath));
  const Gdl90Ownship receiver(gdl90Port);

  MakeRun run(shared->installation, "uat-traffic", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  // The map's middle (960, 336) is the own position, a degree of latitude about 960 pixels: the
  // northern aircraft lies about 96 pixels above it, the eastern one about 115 to its right.
  const core::rect<s32> northArea(900, 190, 1020, 290), eastArea(1030, 286, 1130, 386);
  const auto blueIn = [&](video::IImage* image, const core::rect<s32>& area) {
    return pixelsWhere(image, area, isTrafficBlue).size();
  };
  // F6, the fourth use in the list ("ADS-B 978 Mhz"), OK. The window keeps the layout's 1.6:1 in the
  // 1280 x 673 above the bar, its list starts 13 % down and 3 % in, its rows are as high as the bar's
  // buttons (47 pixels); OK lies at the bottom right.
  run.window.pressKey(handle, XK_F6);
  const s32 windowLeft = (1280 - 1077) / 2;
  const core::position2di uatRow(windowLeft + static_cast<s32>(0.25 * 1077), static_cast<s32>(0.13 * 673) + 3 * 47 + 23);
  const core::position2di ok(windowLeft + static_cast<s32>(0.835 * 1077), static_cast<s32>(0.93 * 673));
  // OK is drawn in the confirmation colour.
  EXPECT_TRUE(ProgramWindow::waitFor(
      [&] {
        receiver.sendSecond(36.85, 13.85);
        const video::SColor shown = run.window.pixel(handle, ok.X, ok.Y);
        return shown.getBlue() > shown.getRed() + 40;
      },
      programDeadline))
      << "see program-uat-radio-modes.png";
  if (video::IImage* radioModes = run.window.grab(handle, null->getVideoDriver())) {
    null->getVideoDriver()->writeImageToFile(radioModes, (artefactDir() + "/program-uat-radio-modes.png").c_str());
    radioModes->drop();
  }
  run.window.click(handle, uatRow.X, uatRow.Y);
  run.window.click(handle, ok.X, ok.Y);

  const std::string picture = "program-uat-traffic.png";
  size_t northPixels = 0, eastPixels = 0;
  EXPECT_TRUE(keepsUntil(
      run, handle, picture,
      [&](video::IImage* image) {
        northPixels = blueIn(image, northArea);
        eastPixels = blueIn(image, eastArea);
        return northPixels > 40 && eastPixels > 40;
      },
      programDeadline, [&] { receiver.sendSecond(36.85, 13.85); }))
      << northPixels << " and " << eastPixels << " pixels of the traffic symbols; see " << picture;
  run.closeCleanly(handle);
  const std::string log = logWithoutTimes(shared->logs + "log.txt");
  EXPECT_NE(log.find("Address:           A0B0C1 (ICAO address via ADS-B)"), std::string::npos);
  EXPECT_NE(log.find(" Callsign:          UAT1\n"), std::string::npos);
  EXPECT_NE(log.find(" Report type:       METAR\n Report location:   LICC\n"), std::string::npos);
  std::ofstream(configPath, std::ios::binary | std::ios::trunc) << storedConfig;
}

// Settings that were reset (config.ini and its copy deleted after a first start) give the first
// start's pages again: the welcome page with its text, the fonts loaded and no word of an update.
// The welcome page ends at the first SIGTERM, as a closed window ends the program.
namespace {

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

}  // namespace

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
void ProgramRun::expectMenuKeys(s32 width, s32 height, const std::string& name,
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
TEST_F(ProgramRun, TheMenuKeysSwitchPagesAndOpenAndCancelTheLayoutEditor) {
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
TEST_F(ProgramRun, TheMenuKeysInPortraitSwitchPagesAndOpenTheMenuWindowAndTheSetUpList) {
  expectMenuKeys(720, 1280, "portrait", [this](MenuKeysWindow& window, video::IImage* page) {
    const MenuListRows setupList(9, window.width, window.height);
    const core::position2di generalSetup = setupList.entry(3);
    window.run.window.click(window.handle, generalSetup.X, generalSetup.Y);
    const core::rect<s32> rows(0, 0, window.width, window.barTop);
    ASSERT_TRUE(window.changes("program-general-setup-portrait.png", rows, rows.getArea() / 4))
        << "General Setup opens: see program-general-setup-portrait.png";
    video::IImage* top = window.last;
    top->grab();
    // Over the labels' half, away from the lists of choices.
    for (int step = 0; step < 3; ++step) window.run.window.wheel(window.handle, window.width / 4, window.height / 2, true);
    EXPECT_TRUE(window.changes("program-general-setup-portrait-scrolled.png", rows, rows.getArea() / 20))
        << "the wheel scrolls the rows: see program-general-setup-portrait-scrolled.png";
    for (int step = 0; step < 3; ++step) window.run.window.wheel(window.handle, window.width / 4, window.height / 2, false);
    EXPECT_TRUE(ProgramWindow::waitFor([&] { return window.keep("program-general-setup-portrait-back.png") &&
                                                    differingPixels(top, window.last, rows) < rows.getArea() / 100; },
                                       programDeadline))
        << "as many steps back show the top again: see program-general-setup-portrait-back.png";
    top->drop();
    window.run.window.pressKey(window.handle, XK_Escape);
    EXPECT_TRUE(returnsTo(window.run, window.handle, page, rows, "program-general-setup-portrait-closed.png"))
        << "Escape closes it: see program-general-setup-portrait-closed.png";
  });
}

// A page change is no touch of the new page's map. In portrait, F8 shows the page of the map and
// the side view with the pointer resting over the map; once the side view has its first profile
// the map still follows the aircraft: no read-out of a moved map ("Distance: ..." in a white box
// at its lower left), no centre button over the lock.
TEST_F(ProgramRun, APageChangeLeavesTheNewPagesMapFollowingTheAircraft) {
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
  // The side view draws its first profile in place of its name; the frames after it still show
  // the map following.
  const core::rect<s32> sideView(0, 770, 720, 940);
  EXPECT_TRUE(window.changes("program-page-change-3.png", sideView, 2000))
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

// The aircraft set-up as a pilot reaches it: the menu window's gear button, then "Aircraft Setup"
// in the set-up list. The set-up stands in the middle of the screen with the current profile; its
// Help shows the aircraft page of the manual over the whole screen, whose links open their pages at
// a plain click and whose Ok goes back to the set-up, and Cancel closes the set-up over the page as
// it was.
TEST_F(ProgramRun, TheAircraftSetupOpensFromTheSetUpListWithItsHelpPage) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(loopback::freePort(SOCK_DGRAM)));
  MakeRun run(shared->installation, "aircraft-setup", {std::to_string(menuTestWidth), std::to_string(menuTestHeight)});
  Window handle = 0;
  video::IImage* page = startOnSilentPage(run, handle);
  ASSERT_TRUE(page) << TempDir::read(run.output) << TempDir::read(run.errors);
  ASSERT_TRUE(opensMenuListEntry(run, handle, page, 0, 0, 9, 1, "program-setup-list.png"))
      << "see program-menu-window.png and program-setup-list.png";
  // Four button widths wide and seven button heights high with margins, in the middle; its last row
  // holds Cancel, Help and OK.
  const ScreenSizes sizes = ScreenSizes::of(menuTestWidth, menuTestHeight);
  const s32 bw = sizes.buttonWidth;
  const s32 bh = sizes.buttonHeight;
  const s32 m = 4 * bw / 28;
  const s32 top = menuTestHeight / 2 - (7 * bh + 2 * m) / 2;
  const core::rect<s32> setup(menuTestWidth / 2 - 2 * bw, top, menuTestWidth / 2 + 2 * bw, top + 7 * bh + 2 * m);
  const s32 lastRow = top + m + 6 * bh + bh / 2;
  EXPECT_TRUE(changesFrom(run, handle, page, setup, "program-aircraft-setup.png", 0.5))
      << "see program-aircraft-setup.png";
  // The manual's grey window covers the whole screen, the map beside the set-up too.
  run.window.click(handle, menuTestWidth / 2, lastRow);
  EXPECT_TRUE(changesFrom(run, handle, page, mapBesideMenuLists, "program-aircraft-help.png"))
      << "see program-aircraft-help.png";
  // A plain click on the page's first link, Contents (below its text, at the left), opens the
  // contents with no more input: their picture of the help window shows in the middle.
  video::IImage* help = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(help);
  run.window.click(handle, 212, 340);
  EXPECT_TRUE(changesFrom(run, handle, help, {400, 300, 880, 600}, "program-aircraft-help-contents.png", 0.5))
      << "see program-aircraft-help-contents.png";
  help->drop();
  const core::rect<s32> barsLeftHalf(0, menuBarTop(), menuTestWidth / 2, menuTestHeight);
  // The manual's Ok stands below the middle of its page.
  run.window.click(handle, menuTestWidth / 2, menuTestHeight - 10 - bh / 2);
  EXPECT_TRUE(returnsTo(run, handle, page, barsLeftHalf, "program-aircraft-setup-again.png"))
      << "see program-aircraft-setup-again.png";
  EXPECT_TRUE(changesFrom(run, handle, page, setup, "program-aircraft-setup-again.png", 0.5))
      << "see program-aircraft-setup-again.png";
  // Cancel closes it: its red button is gone.
  const s32 cancelX = setup.UpperLeftCorner.X + 6 * bw / 7;
  const core::rect<s32> cancelsMiddle(cancelX - bw / 4, lastRow - bh / 4, cancelX + bw / 4, lastRow + bh / 4);
  const auto cancellationRed = [](video::SColor c) { return c.getRed() > 160 && c.getGreen() < 110 && c.getBlue() < 130; };
  run.window.click(handle, cancelX, lastRow);
  EXPECT_TRUE(keepsUntil(run, handle, "program-aircraft-setup-closed.png", [&](video::IImage* image) {
    return pixelsWhere(image, cancelsMiddle, cancellationRed).empty();
  })) << "see program-aircraft-setup-closed.png";
  page->drop();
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
void ProgramRun::importAircraftProfiles(MakeRun& run, Window handle, video::IImage* page, const std::string& name) {
  ASSERT_TRUE(opensMenuWindow(run, handle, page));
  const core::position2di syncButton = menuWindowButton(1, 2);
  run.window.click(handle, syncButton.X, syncButton.Y);
  const core::rect<s32> middle(400, 250, 880, 470);
  ASSERT_TRUE(changesFrom(run, handle, page, middle, "program-" + name + "-sync.png"));
  run.window.click(handle, 375, 202);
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
  run.window.click(handle, 536, 178);
  run.window.click(handle, 1108, 665);
}

// An aircraft profile file with other V-speeds, imported through the user-data dialog, is flown
// with at once: the speed dial on the page of dials is made anew with the profile's scale and arcs,
// without a restart.
TEST_F(ProgramRun, AnImportedAircraftProfileMovesTheSpeedDialsArcsAtOnce) {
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

namespace {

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

}  // namespace

// A helicopter's profile imported as a pilot imports one (see above) is flown with at once: the
// moving map of the default page shows the helicopter in place of the aeroplane, its rotor disc,
// cabin and tail far more of the map about the aircraft than the aeroplane's wings and fuselage.
TEST_F(ProgramRun, AnImportedHelicopterProfileShowsTheHelicopterOnTheMap) {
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

// The manual as a pilot opens it: the menu window's help button, then "Manual (offline)" in the
// help list. Its contents page fills the screen.
TEST_F(ProgramRun, TheManualOpensFromTheHelpList) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(loopback::freePort(SOCK_DGRAM)));
  MakeRun run(shared->installation, "manual", {std::to_string(menuTestWidth), std::to_string(menuTestHeight)});
  Window handle = 0;
  video::IImage* page = startOnSilentPage(run, handle);
  ASSERT_TRUE(page) << TempDir::read(run.output) << TempDir::read(run.errors);
  ASSERT_TRUE(opensMenuListEntry(run, handle, page, 1, 3, 6, 0, "program-help-list.png"))
      << "see program-menu-window.png and program-help-list.png";
  // The manual's grey window covers the whole screen, the map beside the list too.
  EXPECT_TRUE(changesFrom(run, handle, page, mapBesideMenuLists, "program-help-contents.png"))
      << "see program-help-contents.png";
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
TEST_F(ProgramRun, ThePreferencesSetTheProfileAndTheChartStyleOfTheMaps) {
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
        run.window.click(handle, box.X, box.Y);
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

// Whether the colour is the download progress box's translucent light blue over the dark page.
bool isProgressBoxBlue(video::SColor c) { return c.getBlue() > 170 && c.getBlue() > c.getRed() + 40 && c.getGreen() > 110; }

// Whether the pixel is of the grey, within the bounds, that the update boxes are drawn in.
bool isUpdateBoxGrey(video::IImage* image, s32 x, s32 y, u32 low, u32 high) {
  const video::SColor c = image->getPixel(static_cast<u32>(x), static_cast<u32>(y));
  return c.getRed() >= low && c.getRed() <= high && c.getGreen() == c.getRed() && c.getBlue() == c.getRed();
}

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
TEST_F(ProgramRun, AStartOffersTheQueuedPackageAndTheMenuTheNextOne) {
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
TEST_F(ProgramRun, ADownloadedChartPackageIsOnTheMapInTheSameRun) {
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
TEST_F(ProgramRun, TheMenuOpensTheDownloadManagerWithItsSignIn) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  MakeRun run(shared->installation, "download-manager", {std::to_string(menuTestWidth), std::to_string(menuTestHeight)});
  Window handle = 0;
  video::IImage* page = startOnSilentPage(run, handle);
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
TEST_F(ProgramRun, WithoutAServiceTheSignInSaysSoAndNothingClaimsMissingData) {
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
TEST_F(ProgramRun, AStartWithoutChartDataOpensTheDownloadManagerFirst) {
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

// The colours of the calibration screen's pictures: the cockpit's sky, the model's screen with its
// horizon and the yellow aircraft symbol in its middle.
bool isCalibrationSky(video::SColor c) { return c.getBlue() > c.getRed() + 40; }
bool isCalibrationEarth(video::SColor c) { return c.getRed() > c.getBlue() + 50 && c.getGreen() > c.getBlue(); }
bool isCalibrationSymbol(video::SColor c) { return c.getRed() > 200 && c.getGreen() > 140 && c.getBlue() < 90; }

// The second-generation sensor unit stored in its slot, with no unit plugged in: a pilot opens
// the attitude calibration with the menu bar's Calib. button. The screen shows the device's model,
// level, over the cockpit picture (media/GUI/calibration.gui and calibration_portrait.gui place it
// at the top left, or across the top in portrait); Cancel leaves it for the page.
void ProgramRun::expectUnitCalibration(s32 width, s32 height, const std::string& name) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
  IniFile config(app() + "data/config.ini");
  config.set("S1", "FactoryIndex", "9");
  config.set("S1", "FactoryName", "VOZ Azezade / Brimolith 2");
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  MakeRun run(shared->installation, "calibration-" + name, {std::to_string(width), std::to_string(height)});
  Window handle = 0;
  video::IImage* page = startOnSilentPage(run, handle);
  ASSERT_TRUE(page) << TempDir::read(run.output) << TempDir::read(run.errors);
  const bool portrait = height > width;
  const core::rect<double> share = portrait ? core::rect<double>(0.02, 0.005, 0.98, 0.22)
                                            : core::rect<double>(0.01, 0.01, 0.45, 0.55);
  const core::rect<s32> tablet(static_cast<s32>(share.UpperLeftCorner.X * width), static_cast<s32>(share.UpperLeftCorner.Y * height),
                               static_cast<s32>(share.LowerRightCorner.X * width), static_cast<s32>(share.LowerRightCorner.Y * height));
  const auto at = [&](video::IImage* image, double x, double y) {
    return image->getPixel(static_cast<u32>(tablet.UpperLeftCorner.X + x * tablet.getWidth()),
                           static_cast<u32>(tablet.UpperLeftCorner.Y + y * tablet.getHeight()));
  };
  const auto showsTheModel = [&](video::IImage* image) {
    return isCalibrationSky(at(image, 0.85, 0.12)) && isCalibrationSymbol(at(image, 0.5, 0.5)) &&
           isCalibrationSky(at(image, 0.5, 0.4)) && isCalibrationEarth(at(image, 0.5, 0.6));
  };
  // The bar's ninth key: the fourth of the lower row in portrait.
  const s32 bar = ScreenSizes::of(width, height).buttonHeight;
  run.window.click(handle, portrait ? width * 7 / 10 : width * 17 / 20, height - bar / 2);
  const std::string picture = "program-calibration-" + name + ".png";
  EXPECT_TRUE(keepsUntil(run, handle, picture, showsTheModel)) << "see " << picture;
  // Cancel: the middle button of the last row.
  run.window.click(handle, portrait ? width / 2 : width * 73 / 100, portrait ? height * 96 / 100 : height * 94 / 100);
  EXPECT_TRUE(keepsUntil(run, handle, "program-calibration-" + name + "-left.png",
                         [&](video::IImage* image) { return !isCalibrationSymbol(at(image, 0.5, 0.5)); }))
      << "Cancel leaves it: see program-calibration-" << name << "-left.png";
  page->drop();
  run.closeCleanly(handle);
}

TEST_F(ProgramRun, TheUnitsCalibrationOpensFromTheMenuBarInLandscape) { expectUnitCalibration(1280, 720, "landscape"); }

TEST_F(ProgramRun, TheUnitsCalibrationOpensFromTheMenuBarInPortrait) { expectUnitCalibration(720, 1280, "portrait"); }

// A camera on the aircraft's network as a pilot adds it: a video panel over the middle of the
// first page, showing a GStreamer camera that sends RTP/JPEG to loopback. The layout is put back
// afterwards.
TEST_F(ProgramRun, AVideoPanelShowsACameraSendingOnTheNetwork) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(loopback::freePort(SOCK_DGRAM)));
  const int port = freeRtpPort();
  ASSERT_NE(port, 0);
  const std::string configPath = app() + "data/config.ini";
  const std::string layout = TempDir::read(configPath);
  IniFile config(configPath);
  const int count = getFromIniSection(config, "", "PanelCount", 0);
  const std::string section = "P" + std::to_string(count);
  config.set(section, "FactoryIndex", "21");
  config.set(section, "FactoryName", "VideoPanel");
  config.set(section, "Page", "0");
  config.set(section, "Portrait", "0");
  config.set(section, "ViewPortSX", "0.3");
  config.set(section, "ViewPortSY", "0.2");
  config.set(section, "ViewPortTX", "0.7");
  config.set(section, "ViewPortTY", "0.8");
  config.set(section, "defaultStreamID", "rtp/mjpg/127.0.0.1/" + std::to_string(port) + "/0");
  config.set("", "PanelCount", std::to_string(count + 1));
  ASSERT_TRUE(config.save(configPath));
  GStreamerCamera camera("videotestsrc is-live=true pattern=solid-color foreground-color=0xffc03070 ! "
                         "video/x-raw,format=I420,width=320,height=240,framerate=15/1 ! jpegenc ! rtpjpegpay ! "
                         "udpsink host=127.0.0.1 port=" + std::to_string(port));
  ASSERT_TRUE(camera.started);

  MakeRun run(shared->installation, "video", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  // The panel's middle, 1280 x 673 pixels of page: (640, 336).
  const auto showsCamera = [](video::IImage* image) {
    const video::SColor c = image->getPixel(640, 336);
    return std::abs(int(c.getRed()) - 0xc0) < 16 && std::abs(int(c.getGreen()) - 0x30) < 16 &&
           std::abs(int(c.getBlue()) - 0x70) < 16;
  };
  EXPECT_TRUE(keepsUntil(run, handle, "program-video-panel.png", showsCamera, programDeadline)) << "see program-video-panel.png";
  run.closeCleanly(handle);
  std::ofstream(configPath, std::ios::binary | std::ios::trunc) << layout;
}

// A flight plan as a pilot makes it: F1 opens the procedure window, Nearest lists the airports
// around the receiver's position over the bay, and Direct adds a direct-to the chosen one after the
// current procedure; three of them make the plan. The next start finds the plan again and the map
// draws its route.
TEST_F(ProgramRun, AFlightPlanMadeInTheProcedureWindowIsOnTheMapAfterARestart) {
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
TEST_F(ProgramRun, AStoredFlightPlanLoadedAfterARestartIsOnTheMap) {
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

TEST_F(ProgramRun, AfterASettingsResetTheWelcomePageReturnsWithItsTextAndEndsAtTheFirstSignal) {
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

// The simulator sensor's message box across the middle of a 1280 x 720 page: a band of even dark
// grey over the instruments.
bool showsSimulatorNotice(video::IImage* image) {
  const std::vector<core::vector2d<s32>> grey = pixelsWhere(image, {200, 248, 1080, 252}, [](video::SColor c) {
    return c.getLuminance() > 30 && c.getLuminance() < 100 &&
           std::abs(static_cast<int>(c.getRed()) - static_cast<int>(c.getBlue())) < 12;
  });
  return grey.size() > 880 * 4 * 9 / 10;
}

// A second copy of the installation, started while one runs, says in full that one runs, on lines
// that keep clear of its window's edges, with what ends it; it ends by itself or at once at a key.
TEST_F(ProgramRun, ASecondCopySaysInFullThatOneRunsAndEndsByItselfOrAtAKey) {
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

// Another program (as another installation's copy of this one did) holds the simulator's port,
// offering to share it: the FlightGear sensor does not take the port and tells the pilot, naming
// it; the other program keeps every datagram sent to the port.
TEST_F(ProgramRun, ASimulatorPortAnotherProgramHoldsIsRefusedWithANoticeNamingIt) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  // The other program's socket, closed however the test ends: the later starts need the port.
  struct OtherProgramsSocket {
    const int handle = socket(AF_INET, SOCK_DGRAM, 0);
    ~OtherProgramsSocket() { close(handle); }
  } other;
  const int holder = other.handle;
  const int one = 1;
  setsockopt(holder, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  setsockopt(holder, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one);
  sockaddr_in any{};
  any.sin_family = AF_INET;
  any.sin_port = htons(6789);
  any.sin_addr.s_addr = htonl(INADDR_ANY);
  ASSERT_EQ(::bind(holder, reinterpret_cast<const sockaddr*>(&any), sizeof any), 0) << "port 6789 is in use here";
  IniFile config(app() + "data/config.ini");
  useFlightGearSensor(config);
  ASSERT_TRUE(config.save(app() + "data/config.ini"));
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(5));

  MakeRun run(shared->installation, "port-taken", {"1280", "720"});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(startMainLoop(run, handle));
  const std::string log = shared->logs + "log.txt";
  EXPECT_TRUE(ProgramWindow::waitFor(
      [&] { return TempDir::read(log).find("UDP port 6789 cannot be bound: Address already in use") != std::string::npos; },
      programDeadline))
      << TempDir::read(log);
  // The sensor's notice, now with the port, covers the middle of the page.
  EXPECT_TRUE(keepsUntil(run, handle, "program-port-taken.png", showsSimulatorNotice)) << "see program-port-taken.png";
  const int simulator = socket(AF_INET, SOCK_DGRAM, 0);
  const sockaddr_in to = RecordedTurn::simulatorPort();
  const std::vector<char> sent(FlightGearData::SIZE, 0);
  for (int i = 0; i < 20; ++i)
    sendto(simulator, sent.data(), sent.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  int kept = 0;
  std::vector<char> datagram(512);
  for (pollfd wait{holder, POLLIN, 0}; kept < 20 && poll(&wait, 1, 2000) == 1; ++kept)
    recv(holder, datagram.data(), datagram.size(), 0);
  EXPECT_EQ(kept, 20) << "the holder of the port keeps its datagrams";
  close(simulator);

  // The pilot loads the sensors again (the menu window's Sensors, then "Use Last Settings" at the
  // foot of the chooser): the port is still taken, and the new sensor's notice no longer names it.
  EXPECT_TRUE(ProgramWindow::waitFor(
      [&] {
        run.window.pressKey(handle, XK_Return);
        video::IImage* now = run.window.grab(handle, null->getVideoDriver());
        const bool gone = now && !showsSimulatorNotice(now);
        if (now) now->drop();
        return gone;
      },
      15))
      << "Return closes the notice";
  video::IImage* page = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(page);
  run.window.pressKey(handle, XK_F10);
  EXPECT_TRUE(changesFrom(run, handle, page, menuWindowArea(), "program-port-taken-menu.png"))
      << "see program-port-taken-menu.png";
  const core::position2di sensors = menuWindowButton(1, 0);
  run.window.click(handle, sensors.X, sensors.Y);
  const s32 buttonHeight = ScreenSizes::of(menuTestWidth, menuTestHeight).buttonHeight;
  const core::rect<s32> lastSettings(menuTestWidth / 10, menuTestHeight - 10 - buttonHeight, 2 * menuTestWidth / 5,
                                     menuTestHeight - 10);
  // After "Please wait..." (black) the chooser shows, its button in the grey of buttons.
  EXPECT_TRUE(keepsUntil(run, handle, "program-port-taken-chooser.png", [&](video::IImage* now) {
    const s32 middle = lastSettings.getCenter().Y;
    return isUpdateBoxGrey(now, lastSettings.UpperLeftCorner.X + 20, middle, 85, 110) &&
           isUpdateBoxGrey(now, lastSettings.LowerRightCorner.X - 20, middle, 85, 110);
  })) << "see program-port-taken-chooser.png";
  page->drop();
  const auto bindFailures = [&] {
    const std::string text = TempDir::read(log);
    size_t count = 0;
    for (size_t at = text.find("UDP port 6789 cannot be bound"); at != std::string::npos;
         at = text.find("UDP port 6789 cannot be bound", at + 1))
      ++count;
    return count;
  };
  const size_t failuresBefore = bindFailures();
  run.window.click(handle, lastSettings.getCenter().X, lastSettings.getCenter().Y);
  EXPECT_TRUE(ProgramWindow::waitFor([&] { return bindFailures() > failuresBefore; }, 30)) << TempDir::read(log);
  EXPECT_TRUE(ProgramWindow::waitFor(
      [&] {
        return TempDir::read(log).find("UDP port 6789 is still taken; the pilot was told so before.\n") !=
               std::string::npos;
      },
      30))
      << TempDir::read(log);
  // The notice that the simulator is in use comes with the new sensor, without the port's lines:
  // its box is that much shorter, its top (an even dark grey band) lower, and the first box's top
  // band is the page's again.
  const auto showsTheShorterNotice = [](video::IImage* image) {
    const core::rect<s32> top(300, 288, 980, 292);
    const std::vector<core::vector2d<s32>> grey = pixelsWhere(image, top, [](video::SColor c) {
      return c.getLuminance() > 30 && c.getLuminance() < 100 &&
             std::abs(static_cast<int>(c.getRed()) - static_cast<int>(c.getBlue())) < 12;
    });
    return grey.size() > static_cast<size_t>(top.getArea()) * 9 / 10 && !showsSimulatorNotice(image);
  };
  EXPECT_TRUE(keepsUntil(run, handle, "program-port-taken-reload.png", showsTheShorterNotice))
      << "see program-port-taken.png and program-port-taken-reload.png";
  run.closeCleanly(handle);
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

// A plan of three kinds as a pilot makes it in the procedure window (F1): a direct-to the nearest
// airport, a holding at the own position ("Procedure at the own position", Next, then "Add
// Directly" in the holding's dialog) and an approach to a runway of the second-nearest airport (its
// first offer, Next, then Next in the approach dialog). The map draws the three.
TEST_F(ProgramRun, TheMapDrawsAPlanOfADirectToAHoldingAndAnApproach) {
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
  const auto clickAt = [&](const core::position2di& at) {
    receiver.sendSecond();
    run.window.click(handle, at.X, at.Y);
  };
  // Each procedure: F1 opens the window, the pilot's clicks, then the window closes to the map.
  const auto make = [&](const std::string& kind, const std::vector<core::position2di>& clicks) {
    ASSERT_TRUE(grabbed());
    run.window.pressKey(handle, XK_F1);
    ASSERT_TRUE(changesFrom(run, handle, before, screen, "program-plan-" + kind + "-window.png", 0.5))
        << "F1 opens the procedure window";
    for (const core::position2di& at : clicks) {
      clickAt(at);
      keepsUntil(run, handle, "program-plan-" + kind + "-steps.png", [](video::IImage*) { return true; });
    }
    ASSERT_TRUE(ProgramWindow::waitFor(
        [&] { return grabbed() && showsTheMap(before, {660, 20, 1260, 650}); }, programDeadline))
        << "the " << kind << " closes the window: see program-plan-" << kind << "-steps.png";
  };
  const core::position2di nearest = procedureWindowPoint(0.37, 0.17);
  const core::position2di next = procedureWindowPoint(0.9, 0.915);
  ASSERT_NO_FATAL_FAILURE(
      make("direct", {nearest, procedureWindowPoint(0.25, 0.23 + 0.065 * 0.5), procedureWindowPoint(0.5, 0.915)}));
  // The holding's dialog fills the screen; "Add Directly" is its last button, bottom right.
  ASSERT_NO_FATAL_FAILURE(
      make("holding", {procedureWindowPoint(0.25, 0.795), next, {menuTestWidth * 8 / 9, menuTestHeight - 20}}));
  ASSERT_NO_FATAL_FAILURE(make("approach", {nearest, procedureWindowPoint(0.25, 0.23 + 0.065 * 1.5),
                                            procedureWindowPoint(0.75, 0.1325), next, procedureWindowPoint(0.875, 0.915)}));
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

// The stored sensor of the configuration file is the position simulation, as the "Flight Planning
// Mode" profile stores it; false when the file could not be written.
bool storeThePositionSimulation(const std::string& path) {
  IniFile config(path);
  config.set("", "SensorCount", "2");
  config.set("S1", "FactoryIndex", "7");
  config.set("S1", "FactoryName", "Position Simulation");
  for (int type = 0; type < ISensorData::TYPE_COUNT; ++type) config.set("", "D" + std::to_string(type), "1");
  return config.save(path);
}

// Types the text into the box at the point as the pilot does: a tap, the old text deleted, the keys;
// again while the box around the point still looks as in the picture (a tap the dialog did not take).
bool typeIntoBox(MakeRun& run, Window handle, video::IVideoDriver* driver, video::IImage* before, core::position2di at,
                 size_t oldLength, const std::string& text) {
  const core::rect<s32> box(at.X - 40, at.Y - 12, at.X + 40, at.Y + 12);
  for (int attempt = 0; attempt < 3; ++attempt) {
    run.window.click(handle, at.X, at.Y);
    run.window.pressKey(handle, XK_End);
    for (size_t i = 0; i < oldLength; ++i) run.window.pressKey(handle, XK_BackSpace);
    for (const char c : text) run.window.pressKey(handle, static_cast<KeySym>(c));
    const bool typed = ProgramWindow::waitFor(
        [&] {
          video::IImage* now = run.window.grab(handle, driver);
          const bool changed = now && changedPixels(before, now, box) > 20;
          if (now) now->drop();
          return changed;
        },
        5);
    if (typed) return true;
  }
  return false;
}

// Where the sky of a 3D view ends in the column: the first row from the top that is not sky blue.
s32 horizonRow(video::IImage* image, s32 x, s32 top, s32 bottom) {
  for (s32 y = top; y < bottom; ++y) {
    const video::SColor c = image->getPixel(static_cast<u32>(x), static_cast<u32>(y));
    if (!(c.getBlue() > c.getRed() + 30)) return y;
  }
  return bottom;
}

// Where the attitude dial's brown ground begins in the column, searched down the middle two thirds
// of its square; the square's bottom without brown.
s32 attitudeGroundRow(video::IImage* image, const core::rect<s32>& square, s32 x) {
  const s32 third = square.getHeight() / 3;
  for (s32 y = square.getCenter().Y - third; y < square.getCenter().Y + third; ++y) {
    const video::SColor c = image->getPixel(static_cast<u32>(x), static_cast<u32>(y));
    if (c.getRed() > c.getBlue() + 40) return y;
  }
  return square.LowerRightCorner.Y;
}

// Flight Planning Mode over the sample airports: at the start its location dialog opens by
// itself; the pilot types heading 280 and 1500 ft, finds KSFO by name and presses Enter in the name
// box. The dialog is gone, the map shows the airports around San Francisco Bay, the 3D view stands
// level with the sky above its middle, and on the page of dials the speed shows the current
// profile's Vno as ground speed, with the attitude, the altimeter and the compass unflagged.
TEST_F(ProgramRun, TheLocationDialogPlacesTheAircraftAtThePickedAirport) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  if (installSampleAirports() == 0) GTEST_SKIP() << "the sample airports were not built (npm registry unreachable)";
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
  ASSERT_TRUE(storeThePositionSimulation(app() + "data/config.ini"));
  const IniFile profiles(app() + "data/aircrafts.ini");
  const std::string profile = "A" + std::to_string(getFromIniSection(profiles, "", "currentAircraft", -1));
  ASSERT_TRUE(profiles.isSectionAvailable(profile));
  const int vno = getFromIniSection(profiles, profile, "Vno", 0);

  MakeRun run(shared->installation, "location", {std::to_string(menuTestWidth), std::to_string(menuTestHeight)});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(findProgramWindow(run, handle));
  const LocationDialogWindow dialog(menuTestWidth, menuTestHeight);
  ASSERT_TRUE(keepsUntil(run, handle, "program-location-landscape.png",
                         [&](video::IImage* image) { return dialog.shows(image); }))
      << "see program-location-landscape.png";
  video::IImage* opened = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(opened);
  EXPECT_TRUE(typeIntoBox(run, handle, null->getVideoDriver(), opened, dialog.heading(), 2, "280"));
  EXPECT_TRUE(typeIntoBox(run, handle, null->getVideoDriver(), opened, dialog.altitude(), 2, "1500"));
  EXPECT_TRUE(typeIntoBox(run, handle, null->getVideoDriver(), opened, dialog.name(), 30, "KSFO"));
  // The search lists what it found below the name box.
  EXPECT_TRUE(changesFrom(run, handle, opened, dialog.found(), "program-location-found.png", 0.05))
      << "see program-location-found.png";
  opened->drop();
  run.window.pressKey(handle, XK_Return);
  const core::rect<u32> map(640, 0, 1280, 673);
  EXPECT_TRUE(keepsUntil(run, handle, "program-location-placed.png", [&](video::IImage* image) {
    return !dialog.shows(image) && showsTheDefaultPage(image, false) && labelBoxPixels(image, map) > 3000;
  })) << "the airports around the bay: see program-location-placed.png";
  video::IImage* placed = run.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(placed);
  // The sky ends near the middle of the 3D view on both sides of its attitude symbols (its haze
  // shades the sky by direction: the attitude dial below tells level exactly).
  const s32 left = horizonRow(placed, 195, 70, 673);
  const s32 right = horizonRow(placed, 445, 70, 673);
  EXPECT_LE(std::abs(left - right), 25) << left << " " << right << "; see program-location-placed.png";
  EXPECT_GT(left, 673 / 4) << "see program-location-placed.png";
  EXPECT_LT(left, 673 * 3 / 4) << "see program-location-placed.png";

  // The dials' page, five pages on.
  const IniFile stored(app() + "data/config.ini");
  const std::vector<core::rect<s32>> speed = panelSquares(stored, 5, 9);
  ASSERT_FALSE(speed.empty());
  for (int page = 1; page <= 5; ++page) {
    run.window.pressKey(handle, XK_F8);
    changesFrom(run, handle, placed, {0, 0, menuTestWidth, 673}, "program-location-dials.png", 0.05);
    placed->drop();
    placed = run.window.grab(handle, null->getVideoDriver());
    ASSERT_TRUE(placed);
  }
  placed->drop();
  const std::string speedSection = panelSections(stored, 5, 9).front();
  const double fallOff = getFromIniSection(stored, speedSection, "speedFallOff", 1.0);
  VSpeeds speeds;
  speeds.vso = getFromIniSection(profiles, profile, "Vso", 0);
  speeds.vne = getFromIniSection(profiles, profile, "Vne", 0);
  const SpeedScale scale = speedScaleInUnit(speedScaleOfProfile(&speeds), 1.0);
  const double expected = speedAngle(vno, scale.scaleMin, scale.scaleMax, fallOff);
  const core::rect<s32> attitude = panelSquares(stored, 5, 0).front();
  const s32 fifth = attitude.getWidth() / 5;
  EXPECT_TRUE(keepsUntil(run, handle, "program-location-dials.png", [&](video::IImage* image) {
    bool flagged = false;
    for (int factory : {9, 0, 4, 5}) flagged = flagged || showsFailureFlag(image, panelSquares(stored, 5, factory).front());
    // Level: the dial's ground begins at its middle, at the same height left and right.
    const s32 left = attitudeGroundRow(image, attitude, attitude.getCenter().X - fifth);
    const s32 right = attitudeGroundRow(image, attitude, attitude.getCenter().X + fifth);
    const bool level = std::abs(left - right) <= 3 && std::abs(left - attitude.getCenter().Y) <= fifth / 4;
    return !flagged && level && withinRange(needleAngle(image, speed.front(), 0.1, 0, 360), {expected}, 3);
  }, 30)) << "the speed at Vno (" << vno << " kt), level, no flag; see program-location-dials.png";
  // The bar's "Location" opens the dialog again; Cancel leaves it.
  run.window.click(handle, 1088, (menuBarTop() + menuTestHeight) / 2);
  EXPECT_TRUE(keepsUntil(run, handle, "program-location-again.png", [&](video::IImage* image) { return dialog.shows(image); }))
      << "see program-location-again.png";
  run.window.click(handle, dialog.cancel().X, dialog.cancel().Y);
  EXPECT_TRUE(keepsUntil(run, handle, "program-location-left.png", [&](video::IImage* image) { return !dialog.shows(image); }))
      << "see program-location-left.png";
  run.closeCleanly(handle);
}

// An upright start of Flight Planning Mode opens the location dialog from its upright layout;
// Cancel leaves it.
TEST_F(ProgramRun, TheLocationDialogOpensUprightAtAnUprightStart) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  if (installSampleAirports() == 0) GTEST_SKIP() << "the sample airports were not built (npm registry unreachable)";
  ASSERT_NO_FATAL_FAILURE(startWithoutAskingOn(0));
  ASSERT_TRUE(storeThePositionSimulation(app() + "data/config.ini"));
  MakeRun run(shared->installation, "location-portrait", {std::to_string(menuTestHeight), std::to_string(menuTestWidth)});
  Window handle = 0;
  ASSERT_NO_FATAL_FAILURE(findProgramWindow(run, handle));
  const LocationDialogWindow dialog(menuTestHeight, menuTestWidth);
  ASSERT_TRUE(keepsUntil(run, handle, "program-location-portrait.png",
                         [&](video::IImage* image) { return dialog.shows(image); }))
      << "see program-location-portrait.png";
  run.window.click(handle, dialog.cancel().X, dialog.cancel().Y);
  EXPECT_TRUE(run.mainLoopRuns(handle)) << "Cancel leaves the dialog";
  EXPECT_TRUE(keepsUntil(run, handle, "program-location-portrait-left.png",
                         [&](video::IImage* image) { return !dialog.shows(image); }));
  run.closeCleanly(handle);
}

// Without a connection (the area's tile mirror is a loopback port nobody listens on, and a failed
// tile waits a second for its next try) the map tiles of the area offered by the menu's "Download
// Charts" end after the third failed try of their first tile with the error box, instead of
// retrying for ever. The receiver puts the aircraft over the bay, whose tiles the question offers.
TEST_F(ProgramRun, AnAreaTileDownloadWithoutAConnectionEndsWithItsError) {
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
  }, 60)) << "see program-area-tiles-retry.png";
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

// Where no web browser opens, the help list's "Frequently asked questions" says so: the opener, a
// stand-in xdg-open first on the search path that records what it is given and ends with the
// status of an xdg-open that finds no browser, gets the page's address as its one argument, and a
// box in the middle of the screen tells the pilot that no browser could be opened, with the address.
TEST_F(ProgramRun, AHelpPageNoBrowserOpensIsToldWithItsAddress) {
  if (!firstStartDone()) GTEST_SKIP() << "the first start failed";
  ASSERT_NO_FATAL_FAILURE(useGdl90Receiver(loopback::freePort(SOCK_DGRAM)));
  TempDir bin;
  const std::string given = bin.file("given.txt");
  const std::string opener = bin.write("xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + given + "'\nexit 3\n");
  fs::permissions(opener, fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  MakeRun run(shared->installation, "no-browser", {std::to_string(menuTestWidth), std::to_string(menuTestHeight)},
              {"PATH=" + bin.path() + ":" + (path ? path : "/usr/bin:/bin")});
  Window handle = 0;
  video::IImage* page = startOnSilentPage(run, handle);
  ASSERT_TRUE(page) << TempDir::read(run.output) << TempDir::read(run.errors);
  ASSERT_TRUE(opensMenuListEntry(run, handle, page, 1, 3, 6, 2, "program-help-no-browser-list.png"))
      << "see program-help-no-browser-list.png";
  const std::string faq = "https://www.vantrel.example/faq";
  EXPECT_TRUE(ProgramWindow::waitFor([&] { return TempDir::read(given) == "1\n" + faq + "\n"; }, programDeadline))
      << "the opener got: " << TempDir::read(given);
  // The list goes; the box stands in the middle, below where the list's title was.
  const core::rect<s32> listTitle(330, 150, 950, 215);
  const core::rect<s32> noticeBox(440, 280, 840, 440);
  EXPECT_TRUE(keepsUntil(run, handle, "program-help-no-browser.png", [&](video::IImage* now) {
    return changedPixels(page, now, listTitle) < listTitle.getArea() / 50 &&
           changedPixels(page, now, noticeBox) > noticeBox.getArea() / 2;
  })) << "see program-help-no-browser.png";
  EXPECT_NE(TempDir::read(shared->logs + "log.txt").find("gotoURL: xdg-open ended with exit code 3: " + faq),
            std::string::npos);
  page->drop();
  run.closeCleanly(handle);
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
// procedures.gui in a part 1.6 times as wide as high in the middle of the lying one; the keyboard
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
TEST_F(ProgramRun, TheProcedureWindowKeepsWhatWasTypedAndChosenThroughATurnOfTheScreen) {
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
  for (const core::position2di& key : {upright.key(2, 7), upright.key(1, 8), upright.key(2, 0)}) click(key);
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
  click(lying.destination(0).getCenter());
  click(lying.procedure(runway12).getCenter());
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

}  // namespace
