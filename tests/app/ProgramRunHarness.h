// The program test's shared start-up: a start as make run does it, the installation every case
// of a test process shares, the fixture every area's fixture derives from, and the window and
// pixel helpers more than one area uses. A helper only one area uses stays in that area's file.
#ifndef VANTREL_PROGRAMRUNHARNESS_H
#define VANTREL_PROGRAMRUNHARNESS_H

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
#include <cstring>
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

namespace programrun {

namespace fs = std::filesystem;
using namespace irr;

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
  core::position2di name() const { return portrait ? point(0.36, 0.115) : point(0.18, 0.185); }
  core::position2di heading() const { return portrait ? point(0.75, 0.475) : point(0.87, 0.185); }
  core::position2di altitude() const { return portrait ? point(0.75, 0.545) : point(0.87, 0.295); }
  // The list of what the search found.
  core::rect<s32> found() const {
    const core::position2di top = portrait ? point(0.03, 0.15) : point(0.02, 0.25);
    const core::position2di bottom = portrait ? point(0.97, 0.43) : point(0.48, 0.48);
    return {top, bottom};
  }
  // Inside Cancel and Start, left of their captions.
  core::position2di cancel() const { return portrait ? point(0.08, 0.635) : point(0.54, 0.425); }
  core::position2di start() const { return portrait ? point(0.58, 0.635) : point(0.78, 0.425); }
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
core::position2di chooserOkButton(core::dimension2du windowSize);

// The mount points that have no program directory yet: where a run may create one, the test
// removes it again.
std::set<std::string> mountsWithoutProgramDirectory();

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
void keepSoftwareDriverLoaded(std::vector<std::string>& environment);

// The display the run script announces ("... on display :N."); empty until it has.
std::string announcedDisplay(const std::string& output);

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

  // Clicks at the point while the window shows what `shows` tells, giving each click `patience`
  // seconds to take it away (a click the program drops is made again, as a user taps again); true
  // when it is gone within the seconds.
  bool clickAway(Window handle, core::position2di at, const std::function<bool()>& shows, double seconds,
                 double patience = 2) {
    return ProgramWindow::waitFor(
        [&] {
          if (!shows()) return true;
          window.click(handle, at.X, at.Y);
          ProgramWindow::waitFor([&] { return !shows(); }, patience);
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
                          const std::map<pid_t, ProgramWindow::ThreadActivity>& after, double seconds);

// Whether no thread of the process has work at the moment: each sleeps, none runs or waits for a
// processor.
bool noThreadRunnable(pid_t program);

// What the program costs while its screen stays as it is: its processor time (every thread, to the
// nanosecond) and its wake-ups over a still window of a few seconds. The caller waits until the
// screen's own work has ended (the program says so); what it then drew last may still be on its
// way, so windows follow one another, a bounded number, until one is within the limits: a thread
// that wakes on a timer costs as much in every window and fails them all. Each window is logged;
// the first within the limits is answered, else the one of the lowest share (negative when the
// program is not found).
StillWindow stillWindow(const ProgramWindow& window, const std::string& screen);

// Whether most of the window shows something other than one flat colour.
bool showsAPicture(video::IImage* image);

// Whether a pixel brighter than the background lies in the row between the two columns.
bool brightInRow(video::IImage* image, u32 y, u32 x0, u32 x1, video::SColor background);

// Whether most points of a grid over the rectangle show the moving map's green of the dark chart
// style, whatever it draws on top.
bool showsTheMap(video::IImage* image, const core::rect<u32>& area);

// Whether most points of a row across the rectangle, a fifth down from its top, show the 3D view's
// sky: blue well above red.
bool showsTheSky(video::IImage* image, const core::rect<u32>& area);

// Whether the picture shows the first page of the standard configuration: in landscape (1280 x 720,
// page area 0 to 673) the 3D view on the left half and the 2D map on the right half; in portrait
// (720 x 1280, page area 47 to 1233 below the menu's top bar) the 3D view on the upper half and
// the 2D map on the lower half. The 3D view shows its sky over the horizon; the map its green up to
// the middle of the screen.
bool showsTheDefaultPage(video::IImage* image, bool portrait);

// The panel sections of the kind on the page of the stored landscape layout.
std::vector<std::string> panelSections(const IniFile& config, int page, int factoryIndex);

// The rectangle of the stored panel in the landscape layout of a 1280 x 720 window (page area 0 to
// 673).
core::rect<s32> panelRectangle(const IniFile& config, const std::string& section);

// The squares the panels of a kind draw into on a page of the stored landscape layout: the largest
// square centred in each panel's rectangle.
std::vector<core::rect<s32>> panelSquares(const IniFile& config, int page, int factoryIndex);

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
int changedPixels(video::IImage* a, video::IImage* b, const core::rect<s32>& square);

// Where the menu sits in a 1280 x 720 window: the bar below the page area, and the menu window on
// the bar at the right edge, half as wide as it is high, with its buttons in two columns of four
// (media/GUI/newMenu.gui).
constexpr s32 menuTestWidth = 1280;
constexpr s32 menuTestHeight = 720;

s32 menuBarTop();

// The menu window in a window of that size: on the bottom bar at the right edge, half as wide as it
// is high, below the top bar in portrait.
core::rect<s32> menuWindowArea(s32 width = menuTestWidth, s32 height = menuTestHeight);

// The middle of a button of the menu window (media/GUI/newMenu.gui): two columns, four rows a
// quarter of the window high, each button in the top 1-14 % of its row above its caption.
core::position2di menuWindowButton(int column, int row);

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
bool showsFailureFlag(video::IImage* image, const core::rect<s32>& square);

// The pixels of the rectangle in the grey of a label's box: light (200) for the airport labels of
// the dark chart style, dark (0x40) for the runway designators.
int labelBoxPixels(video::IImage* image, const core::rect<u32>& area, int grey = 200);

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
std::string logWithoutTimes(const std::string& path);

// The screens the usage statistics (data/statistics.ini) saw, in the order they were shown, each
// after a blank.
std::string usageTrail(const std::string& statisticsFile);

// The number of airports the sample set's notice gives; 0 without the set.
int sampleAirportCount(const std::string& chartData);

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

class ProgramRun : public ::testing::Test {
 protected:
  // Every area's cases share one installation for the whole test process, as a user's: made for
  // the first case, removed after the last.
  static void SetUpTestSuite();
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

  // A click at the point that changes what the area shows (a row chosen, a box ticked), and a wait
  // until it has: the next input then finds the program past this one, however slow its frames.
  // True when the change came.
  bool clickShows(MakeRun& run, Window handle, core::position2di at, const core::rect<s32>& area,
                  const std::string& name) {
    video::IImage* before = run.window.grab(handle, null->getVideoDriver());
    if (!before) return false;
    run.window.click(handle, at.X, at.Y);
    const bool shown = keepsUntil(run, handle, name, [&](video::IImage* now) { return changedPixels(before, now, area) > 50; });
    before->drop();
    return shown;
  }

  // Waits until at least the share of the area's pixels differs from the picture.
  bool changesFrom(MakeRun& run, Window handle, video::IImage* before, const core::rect<s32>& area,
                   const std::string& name, double share = 1.0 / 3) {
    return keepsUntil(run, handle, name,
                      [&](video::IImage* now) { return changedPixels(before, now, area) > area.getArea() * share; });
  }

  // Waits until the area looks as in the picture again (all but a few pixels). The picture must be
  // of the same state, and the area one that nothing else changes meanwhile (no clock, no notice of
  // a sensor, no blinking caret): the bars, a dialog of the program's own.
  bool returnsTo(MakeRun& run, Window handle, video::IImage* before, const core::rect<s32>& area,
                 const std::string& name) {
    return keepsUntil(run, handle, name,
                      [&](video::IImage* now) { return changedPixels(before, now, area) < area.getArea() / 50; });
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

  static SharedInstallation* shared;
  IrrlichtDevice* null = nullptr;
  // The page the test's start put first; 0 for none.
  static int swappedPage;

 private:
  void firstStart();
};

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
      auto heldFrom = next;
      for (size_t i = 0; i < datagrams.size() && !stop;) {
        // Held, the simulator goes on sending its last state, so the aircraft stands still in it
        // (or turns on steadily in it).
        const bool held = i >= holdAt;
        const size_t index = held ? holdAt - 1 : i++;
        if (!held) heldFrom = std::chrono::steady_clock::now();
        std::vector<unsigned char> datagram = datagrams[index];
        if (held && turning) {
          turnOn(datagram, index, std::chrono::duration<double>(std::chrono::steady_clock::now() - heldFrom).count());
        }
        sendto(handle, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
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
  void holdAfter(size_t count) {
    turning = false;
    holdAt = std::max<size_t>(count, 1);
  }
  // As holdAfter, but the held aircraft goes on turning at the rate of the half second before the
  // hold, its bank and every other value held: a turn whose picture cannot lag what it shows.
  void holdTurningAfter(size_t count) {
    turning = true;
    holdAt = std::max<size_t>(count, static_cast<size_t>(rate));
  }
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
  // The held datagram at `index`, its heading and track turned on for `seconds`.
  void turnOn(std::vector<unsigned char>& datagram, size_t index, double seconds) const {
    const FlightGearData& now = values[index];
    const double perSecond = std::remainder(now.rotation[1] - values[index - rate / 2].rotation[1], 2 * M_PI) * 2;
    putBigEndian(&datagram[HEADING_AT], now.rotation[1] + perSecond * seconds);
    putBigEndian(&datagram[TRACK_AT], std::fmod(now.groundTrack + perSecond * seconds * DEGREES_PER_RADIAN + 360, 360));
  }
  static void putBigEndian(unsigned char* at, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 7; i >= 0; --i, bits >>= 8) at[i] = static_cast<unsigned char>(bits & 0xff);
  }
  // Where the heading (the second of the doubles) and the ground track (the tenth) stand.
  static constexpr size_t HEADING_AT = 8;
  static constexpr size_t TRACK_AT = 72;

  std::atomic<size_t> holdAt{SIZE_MAX};
  std::atomic<bool> turning{false};
  int handle;
  std::atomic<bool> stop{false};
  std::thread sender;
};

// The gauge angle (degrees clockwise from the top) of a needle: the middle of the light pixels on
// the circle of radius r (a share of the side) about the square's centre, between the two angles
// clockwise. NaN where the circle holds no light pixel there.
double needleAngle(video::IImage* image, const core::rect<s32>& square, double r, double from, double to);

// Whether an angle lies within the range of the expected ones, widened by the tolerance (all in
// degrees, the expected ones unwrapped).
bool withinRange(double angle, const std::vector<double>& expected, double tolerance);

// Adds to the layout, on the page, a copy of the first landscape panel of the kind with its
// options, over the rectangle (fractions of the page area).
void addPanelCopy(IniFile& config, int factoryIndex, int page, const core::rect<f64>& area);

// Whether the pixel is of the grey, within the bounds, that the update boxes are drawn in.
bool isUpdateBoxGrey(video::IImage* image, s32 x, s32 y, u32 low, u32 high);

// Whether a notice (the simulator's, the replay's) covers the middle of a 1280 x 720 picture: its
// Ok button is a plain grey strip where the pages show no such grey.
bool noticeCovers(video::IImage* image);

}  // namespace programrun

#endif
