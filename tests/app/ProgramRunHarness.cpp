/*
 * Drives the real program as a separate process and judges it from outside: by pixels of grabbed
 * pictures, by the ini files and log it leaves, and by its processor time. SetUpTestSuite makes
 * the shared installation, and firstStart clicks through the first start in it and records the
 * storage bases, log folder and chart data folder that later starts read. The pixel checks only
 * read a picture and leave dropping it to their caller, and their fixed coordinates hold for one
 * window size each. The layout helpers work on an IniFile in memory, so an edit reaches the
 * program only once it is saved and before the program is started.
 */
#include "ProgramRunHarness.h"

#include <memory>

namespace programrun {

void ProgramRun::SetUpTestSuite() {
  // GoogleTest calls this for every suite derived from the fixture, but a function-local static is
  // built at the first call only. It is destroyed at the normal end of the process, and its
  // destructor then removes the program directories the runs made.
  static const std::unique_ptr<SharedInstallation> installation = std::make_unique<SharedInstallation>();
  shared = installation.get();
}

// Lays out the program's own chooser on a device without a screen and asks its button for its
// place, so the click follows the layout file instead of a fixed coordinate. The answer holds only
// for a window of exactly the given size.
core::position2di chooserOkButton(core::dimension2du windowSize) {
  IrrlichtDevice* null = createDevice(video::EDT_NULL, windowSize);
  IniFile layout;
  readIniWithAssetSupport(null->getFileSystem(), sourceDir() + "/media/GUI/location.gui", layout);
  core::position2di ok;
  {
    // The inner block ends the chooser's life before the device it was built on is dropped. It
    // gets an empty list of mount points, since only the button's place is wanted.
    LocationChooser chooser(null, layout, [] { return std::vector<MountPoint>(); });
    ok = chooser.getOkButton()->getAbsolutePosition().getCenter();
  }
  null->drop();
  return ok;
}

std::set<std::string> mountsWithoutProgramDirectory() {
  std::set<std::string> mounts;
  std::ifstream list("/proc/mounts");
  std::string device, mount, rest;
  // The first two words of a line are the device and the mount point; getline takes the rest, so
  // the next round begins on a new line.
  while (list >> device >> mount && std::getline(list, rest)) {
    // Every base ends in exactly one slash: "/" stays "/" and "/home" becomes "/home/". The stored
    // locations are compared with these as plain text at clean-up, so a base without the slash
    // would never match.
    std::string base = mount.back() == '/' ? mount : mount + "/";
    if (!fs::exists(base + ".Vantrel")) mounts.insert(base);
  }
  return mounts;
}

void keepSoftwareDriverLoaded(std::vector<std::string>& environment) {
  for (const char* folder : {"/usr/lib/x86_64-linux-gnu/dri/", "/usr/lib64/dri/", "/usr/lib/dri/"}) {
    const std::string driver = std::string(folder) + "swrast_dri.so";
    // The first folder that holds the driver wins, so at most one LD_PRELOAD entry is added. With
    // the driver in none of them the environment stays as it was.
    if (!fs::exists(driver)) continue;
    // The sanitizer's runtime then no longer comes first among the libraries: that is fine here.
    environment.push_back("LD_PRELOAD=" + driver);
    environment.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
    return;
  }
}

// Takes the digits after the marker: "on display :99." gives ":99". MakeRun::programWindow calls
// it again and again on the growing output until the answer is no longer empty.
std::string announcedDisplay(const std::string& output) {
  const std::string marker = "on display :";
  const size_t at = output.find(marker);
  if (at == std::string::npos) return "";
  const size_t digits = at + marker.size();
  const size_t end = output.find_first_not_of("0123456789", digits);
  // Digits that run to the very end of the text count as not announced yet: the output may have
  // been read in the middle of a number, and ":1" could still become ":12".
  if (end == std::string::npos || end == digits) return "";
  return ":" + output.substr(digits, end - digits);
}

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
    // A thread that began during the window has no earlier figures to subtract, and one that ended
    // is missing from `after`; neither counts.
    if (earlier == before.end()) continue;
    const double cpu = now.cpuSeconds - earlier->second.cpuSeconds;
    // The counters grow over a thread's life, so the difference is what the window cost: 12 more
    // sleeps in 4 s are 3 wake-ups a second.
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

bool noThreadRunnable(pid_t program) {
  const auto threads = ProgramWindow::threadActivity(program);
  // none_of is true for an empty range, so without this check a process whose threads cannot be
  // listed would pass as asleep.
  return !threads.empty() &&
         std::none_of(threads.begin(), threads.end(), [](const auto& thread) { return thread.second.runnable; });
}

StillWindow stillWindow(const ProgramWindow& window, const std::string& screen) {
  StillWindow best;
  const pid_t program = window.findInGroup("vantrel");
  // The share of -1 that a StillWindow starts with tells the caller that nothing was measured, and
  // expectIdle fails on it.
  if (program < 0) return best;
  // The first window starts once the last change is drawn: at two looks in a row (50 ms apart) no
  // thread has work, and the program ran for at most a millisecond between them. A thread a busy
  // machine keeps waiting still has work, so the look does not depend on the machine's speed.
  // Bounded: the windows tell what a program that never settles costs.
  double ran = ProgramWindow::cpuSeconds(program);
  // Starts as false, so the first look can never settle the wait: two sleeping looks in a row are
  // needed.
  bool asleep = false;
  ProgramWindow::waitFor(
      [&] {
        const double now = ProgramWindow::cpuSeconds(program);
        const bool wasAsleep = asleep;
        asleep = noThreadRunnable(program);
        // Sleeping at both looks is not enough, since a thread may have run in between; the
        // processor time used since the last look shows that.
        const bool settled = wasAsleep && asleep && now - ran < 0.001;
        ran = now;
        return settled;
      },
      programDeadline);
  // At most 6 windows of 4 s, about 24 s of measuring. The loop ends early as soon as the best
  // window is within the limits.
  constexpr int windows = 6;
  constexpr auto still = std::chrono::seconds(4);
  for (int attempt = 0; attempt < windows && !best.withinLimits(); ++attempt) {
    const auto threadsBefore = ProgramWindow::threadActivity(program);
    const auto start = std::chrono::steady_clock::now();
    const double before = ProgramWindow::cpuSeconds(program);
    std::this_thread::sleep_for(still);
    const double after = ProgramWindow::cpuSeconds(program);
    // A busy machine may wake this thread late, so the shares are divided by the time that really
    // passed and not by the 4 s asked for.
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    // A negative time means the program could not be read, so even the windows measured before are
    // given up and the caller gets the failing share of -1.
    if (before < 0.0 || after < 0.0) return StillWindow{};
    StillWindow measured;
    // For example, 0.06 s of processor time over 4 s is a share of 0.015, below the limit of 0.02.
    measured.cpuShare = (after - before) / wall.count();
    diag("Still %s, window %d: %.2f %% of a core\n", screen.c_str(), attempt + 1, measured.cpuShare * 100.0);
    measured.wakeUps = tellThreadActivity(threadsBefore, ProgramWindow::threadActivity(program), wall.count());
    // The first window always replaces the empty start value. A window within the limits wins even
    // over a lower share: after 0.005 with 30 wake-ups, one of 0.01 with 3 wake-ups is taken and
    // ends the loop.
    if (best.cpuShare < 0.0 || measured.withinLimits() || measured.cpuShare < best.cpuShare) best = measured;
  }
  return best;
}

bool showsAPicture(video::IImage* image) {
  // A grab that failed counts as no picture, so a caller that polls simply looks again.
  if (!image) return false;
  const core::dimension2du size = image->getDimension();
  std::set<u32> colours;
  // One pixel in 16 each way is enough: 108 x 61 points for a 1728 x 972 window. At least 21
  // different colours among them make a picture.
  for (u32 y = 0; y < size.Height; y += 16) {
    for (u32 x = 0; x < size.Width; x += 16) colours.insert(image->getPixel(x, y).color);
  }
  return colours.size() > 20;
}

bool brightInRow(video::IImage* image, u32 y, u32 x0, u32 x1, video::SColor background) {
  // Column x1 is included, unlike the right edge of the rectangles elsewhere in these helpers.
  for (u32 x = x0; x <= x1; ++x)
    if (image->getPixel(x, y).getLuminance() > background.getLuminance() + 60) return true;
  return false;
}

bool showsTheMap(video::IImage* image, const core::rect<u32>& area) {
  // Red 81, green 137, blue 73; each channel may be off by at most 11.
  const video::SColor green(0xff518949);
  int onMap = 0;
  for (u32 i = 0; i < 10; ++i) {
    for (u32 j = 0; j < 10; ++j) {
      // Multiplying before dividing keeps the whole-number steps even. A rectangle from 660 to
      // 1260 is looked at in columns 660, 720 and so on to 1200; the right and lower edges are
      // never touched.
      const video::SColor c = image->getPixel(area.UpperLeftCorner.X + area.getWidth() * i / 10,
                                              area.UpperLeftCorner.Y + area.getHeight() * j / 10);
      const bool near = std::abs(static_cast<int>(c.getRed()) - static_cast<int>(green.getRed())) < 12 &&
                        std::abs(static_cast<int>(c.getGreen()) - static_cast<int>(green.getGreen())) < 12 &&
                        std::abs(static_cast<int>(c.getBlue()) - static_cast<int>(green.getBlue())) < 12;
      onMap += near ? 1 : 0;
    }
  }
  // Up to 40 of the 100 points may lie on something drawn over the map.
  return onMap >= 60;
}

bool showsTheSky(video::IImage* image, const core::rect<u32>& area) {
  const u32 y = area.UpperLeftCorner.Y + area.getHeight() / 5;
  int sky = 0;
  for (u32 i = 0; i < 10; ++i) {
    // The points are the middles of ten equal columns: 32, 96 and so on to 608 for a width of 640.
    // Seven of them must be sky, so up to three may be covered.
    const video::SColor c = image->getPixel(area.UpperLeftCorner.X + area.getWidth() * (2 * i + 1) / 20, y);
    sky += c.getBlue() > c.getRed() + 30 ? 1 : 0;
  }
  return sky >= 7;
}

bool showsTheDefaultPage(video::IImage* image, bool portrait) {
  if (!image) return false;
  if (!portrait) {
    // The left half must show sky and must not be mostly map green, while the right half must be
    // map. The strip from 642 to 662 shows that the map begins right at the middle of the screen.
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

std::vector<std::string> panelSections(const IniFile& config, int page, int factoryIndex) {
  std::vector<std::string> sections;
  const int count = getFromIniSection(config, "", "PanelCount", 0);
  for (int i = 0; i < count; ++i) {
    const std::string s = "P" + std::to_string(i);
    // A section without a page or kind reads as -1, so it never matches a real one. The sections
    // come out in the order of their numbers.
    if (!getFromIniSection(config, s, "Portrait", false) && getFromIniSection(config, s, "Page", -1) == page &&
        getFromIniSection(config, s, "FactoryIndex", -1) == factoryIndex)
      sections.push_back(s);
  }
  return sections;
}

core::rect<s32> panelRectangle(const IniFile& config, const std::string& section) {
  // Fractions of the page area become pixels, cut down to whole ones: 0.5 across is 640, 0.5 down
  // is 336.
  return core::rect<s32>(static_cast<s32>(1280 * getFromIniSection(config, section, "ViewPortSX", 0.0)),
                         static_cast<s32>(673 * getFromIniSection(config, section, "ViewPortSY", 0.0)),
                         static_cast<s32>(1280 * getFromIniSection(config, section, "ViewPortTX", 0.0)),
                         static_cast<s32>(673 * getFromIniSection(config, section, "ViewPortTY", 0.0)));
}

std::vector<core::rect<s32>> panelSquares(const IniFile& config, int page, int factoryIndex) {
  std::vector<core::rect<s32>> squares;
  for (const std::string& s : panelSections(config, page, factoryIndex))
    squares.push_back(makeQuadratic(panelRectangle(config, s)));
  return squares;
}

// Compares the two pictures point by point, so both must cover the rectangle, whose right and
// lower edges are left out. A pixel counts when its three channel differences add up to more than
// 60: 20 in each does not count, 21 + 20 + 20 does.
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

s32 menuBarTop() { return menuTestHeight - ScreenSizes::of(menuTestWidth, menuTestHeight).buttonHeight; }

core::rect<s32> menuWindowArea(s32 width, s32 height) {
  const ScreenSizes sizes = ScreenSizes::of(static_cast<u32>(width), static_cast<u32>(height));
  const s32 barTop = height - sizes.buttonHeight;
  // The window's height is what is free above the bottom bar, less the top bar in portrait, but
  // never more than the screen's width. With a button height of 47, 720 x 1280 gives a side of 720
  // and the area from (360, 513) to (720, 1233).
  const s32 side = std::min(width, barTop - (sizes.portrait ? sizes.buttonHeight : 0));
  return {width - side / 2, barTop - side, width, barTop};
}

core::position2di menuWindowButton(int column, int row) {
  const s32 width = menuBarTop() / 2;
  // The columns' middles are at one and three quarters of the menu window's width, and each row is
  // a quarter of its height further down. With the bar's top at 673, column 1 and row 1 give
  // (1196, 218). Columns run from 0 to 1, rows from 0 to 3.
  return {menuTestWidth - width + width * (1 + 2 * column) / 4, menuBarTop() * (3 + 10 * row) / 40};
}

bool showsFailureFlag(video::IImage* image, const core::rect<s32>& square) {
  const core::vector2d<s32> c = square.getCenter();
  // A single point decides: on the middle line, five sixths of the way across the square.
  const video::SColor p = image->getPixel(static_cast<u32>(c.X + square.getWidth() / 3), static_cast<u32>(c.Y));
  return p.getRed() > 180 && p.getGreen() < 70 && p.getBlue() < 70;
}

int labelBoxPixels(video::IImage* image, const core::rect<u32>& area, int grey) {
  int count = 0;
  for (u32 y = area.UpperLeftCorner.Y; y < area.LowerRightCorner.Y; ++y) {
    for (u32 x = area.UpperLeftCorner.X; x < area.LowerRightCorner.X; ++x) {
      const video::SColor c = image->getPixel(x, y);
      // All three channels must be within 9 of the same grey, which also rules out colours: for
      // 200 each must lie between 191 and 209.
      count += std::abs(static_cast<int>(c.getRed()) - grey) < 10 && std::abs(static_cast<int>(c.getGreen()) - grey) < 10 &&
                       std::abs(static_cast<int>(c.getBlue()) - grey) < 10
                   ? 1
                   : 0;
    }
  }
  return count;
}

std::string logWithoutTimes(const std::string& path) {
  const std::string log = TempDir::read(path);
  std::string text;
  for (size_t begin = 0; begin < log.size();) {
    // Takes the line with its line break. Without a last line break find gives npos, and the
    // minimum makes the line end with the text. The end is always past the beginning, so the loop
    // moves on; an empty log never enters it.
    const size_t end = std::min(log.find('\n', begin), log.size() - 1) + 1;
    const std::string line = log.substr(begin, end - begin);
    // The time of day is recognised by its separators at places 2, 5, 8 and 12 and is 13
    // characters long. Lines without it, such as the later lines of an entry, are kept whole.
    const bool timed = line.size() > 13 && line[2] == ':' && line[5] == ':' && line[8] == '.' && line[12] == ' ';
    text += timed ? line.substr(13) : line;
    begin = end;
  }
  return text;
}

std::string usageTrail(const std::string& statisticsFile) {
  const IniFile statistics(statisticsFile);
  std::string trail;
  for (const auto& section : statistics.getSections()) trail += statistics.get(section.first, "lastVisibleGUIElements");
  return trail;
}

int sampleAirportCount(const std::string& chartData) {
  const std::string notice = TempDir::read(chartData + "/SampleAirports/SOURCE.txt");
  const size_t at = notice.find("Airports: ");
  // The 10 is the length of "Airports: ". atoi stops at the first character that is no digit, and
  // gives 0 when no number follows.
  return at == std::string::npos ? 0 : std::atoi(notice.c_str() + at + 10);
}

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
  // The clicks below are worked out for exactly this size; in another they would miss their
  // buttons.
  EXPECT_EQ(first.window.size(handle), makeRunWindow);
  EXPECT_FALSE(first.window.hasFixedSize(handle)) << "a window that is not full screen can be resized";

  // The storage chooser. The engine draws only a focused window, and without a window manager the
  // program takes the focus itself.
  ASSERT_TRUE(ProgramWindow::waitFor([&] { return keepPicture(first.window, handle, "program-storage-chooser.png"); },
                                     programDeadline));
  // The file must not exist before the click, or its appearance afterwards would not show that OK
  // was taken.
  EXPECT_FALSE(fs::exists(app() + "data/data.ini"));
  const core::position2di ok = chooserOkButton(makeRunWindow);
  first.window.click(handle, ok.X, ok.Y);

  ASSERT_TRUE(ProgramWindow::waitFor([&] { return fs::exists(app() + "data/data.ini"); }, programDeadline));
  // The bases are recorded at once, so that the clean-up knows them even if a later check ends
  // this start early.
  const IniFile locations(app() + "data/data.ini");
  for (const char* key : {"Backgrounds", "Terrain", "Data", "Logs"})
    shared->storageBases.insert(locations.get("", key));
  shared->logs = locations.get("", "Logs") + ".Vantrel/Logs/";
  shared->chartData = locations.get("", "Data") + ".Vantrel/ChartData";
  const std::string& logs = shared->logs;
  // The loading screen stays at least 4 s once the log exists.
  ASSERT_TRUE(ProgramWindow::waitFor([&] { return fs::exists(logs + "log.txt"); }, programDeadline));
  // The 3 s are shorter than the 4 s the loading screen stays, so a picture found within them is
  // not that of the page after it.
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
  // This one picture is the measure for both scroll steps. The two checks on it are EXPECTs, which
  // do not leave the function, so the drop below is reached even when they fail.
  video::IImage* chooser = first.window.grab(handle, null->getVideoDriver());
  ASSERT_TRUE(chooser);
  null->getVideoDriver()->writeImageToFile(chooser, (artefactDir() + "/program-profile-chooser.png").c_str());
  first.window.wheel(handle, profiles.getCenter().X, profiles.getCenter().Y, true);
  // A tenth of the area is asked for instead of the usual third.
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
  // Must come before the idle check: the images still being made would otherwise count as the cost
  // of a still screen.
  waitForTheTerrainImages("MainScreen");
  expectIdle(first.window, "MainScreen");
  // Nothing was drawn for seconds: the caption does not keep the rate of the last frames.
  const std::string caption = first.window.caption(handle);
  // " FPS:0" is six characters long, and the blank matters: a caption ending in " FPS:10" gives
  // "FPS:10" here and fails.
  EXPECT_EQ(caption.substr(caption.size() - 6), " FPS:0") << caption;
  // The log and the statistics are read only after the program has ended, since the log's entry
  // with the exit code is among those looked for.
  first.closeCleanly(handle);
  const std::string log = logWithoutTimes(logs + "log.txt");
  // rfind from position 0 can match only at the very beginning: the log must open with the version
  // and then its own folder.
  EXPECT_EQ(log.rfind(std::string(programVersion) + "\n" + logs + "\n", 0), 0u) << logs << " holds " << log;
  const std::string loaded =
      "\nNavigation database: " + std::to_string(airports > 0 ? 1 : 0) + " data sets, " + std::to_string(airports) + " elements";
  // The line breaks around an entry make it match a whole line only. That works because
  // logWithoutTimes has taken away the times that would stand between the break and the text.
  for (const std::string& entry : {std::string("\ncpp: Create Managers\n"), std::string("\ncpp: Set Up Factories\n"),
                                   std::string("\nCreate AMLBox\n"),
                                   std::string("\ncpp: Load Settings\n"), loaded,
                                   std::string("\nProgram ends with exit code 0\n")}) {
    EXPECT_NE(log.find(entry), std::string::npos) << entry;
  }
  for (const char* stray : {"$BRLED", "Merge Area Leafes", "could not be loaded", "has been updated", "no factory for"}) {
    EXPECT_EQ(log.find(stray), std::string::npos) << stray;
  }
  const std::string trail = usageTrail(app() + "data/statistics.ini");
  EXPECT_NE(trail.find(" SensorConfig"), std::string::npos) << "the profile chooser is named: " << trail;
}

// Walks the arc in quarter degrees and adds up the directions of the light points as unit vectors;
// the angle of the sum is the needle's middle. Plain averaging would fail at the top, where 359
// and 1 must give 0 and not 180. An arc across the top is given unwrapped, as from 350 to 370.
double needleAngle(video::IImage* image, const core::rect<s32>& square, double r, double from, double to) {
  const core::vector2d<s32> c = square.getCenter();
  double sumX = 0, sumY = 0;
  int count = 0;
  for (double a = from; a <= to; a += 0.25) {
    const double radians = a / DEGREES_PER_RADIAN;
    // Angles run clockwise from the top, so the sine goes to the right and the cosine up, against
    // the picture's y axis. In a square 200 wide with r = 0.4, 90 degrees is the point 80 pixels
    // right of the centre.
    const s32 x = c.X + static_cast<s32>(std::lround(r * square.getWidth() * std::sin(radians)));
    const s32 y = c.Y - static_cast<s32>(std::lround(r * square.getWidth() * std::cos(radians)));
    const video::SColor p = image->getPixel(static_cast<u32>(x), static_cast<u32>(y));
    if (p.getRed() < 170 || p.getGreen() < 170 || p.getBlue() < 170) continue;
    sumX += std::sin(radians);
    sumY += std::cos(radians);
    ++count;
  }
  // No comparison with NaN is true, so withinRange then answers false.
  if (count == 0) return std::nan("");
  double angle = std::atan2(sumX, sumY) * DEGREES_PER_RADIAN;
  // atan2 gives -180 to 180; the answer is moved to 0 to 360, so -90 becomes 270.
  return angle < 0 ? angle + 360 : angle;
}

bool withinRange(double angle, const std::vector<double>& expected, double tolerance) {
  // The expected angles must not be empty, since both ends are read through the iterators found
  // here.
  const auto [low, high] = std::minmax_element(expected.begin(), expected.end());
  // The angle is tried a full turn lower and higher because the expected ones may pass 360: for
  // 355 to 365 with a tolerance of 2, an angle of 3 fits as 363.
  for (double turn : {-360.0, 0.0, 360.0})
    if (angle + turn >= *low - tolerance && angle + turn <= *high + tolerance) return true;
  return false;
}

void addPanelCopy(IniFile& config, int factoryIndex, int page, const core::rect<f64>& area) {
  std::string from;
  // Only pages 0 to 11 are searched for the panel to copy, the lowest page first, so copies put on
  // page 12 never serve as the pattern.
  for (int p = 0; from.empty() && p < 12; ++p) {
    const std::vector<std::string> found = panelSections(config, p, factoryIndex);
    if (!found.empty()) from = found.front();
  }
  // The assertion leaves only this function; a caller that must stop too has to check for the
  // failure itself.
  ASSERT_FALSE(from.empty()) << factoryIndex;
  const int count = getFromIniSection(config, "", "PanelCount", 0);
  const std::string to = "P" + std::to_string(count);
  // The whole section is copied first and the page and place are overwritten after it; the other
  // way round the copy would bring the old ones back.
  config.setSection(to, config.getSection(from));
  config.set(to, "Page", std::to_string(page));
  config.set(to, "Portrait", "0");
  config.set(to, "ViewPortSX", std::to_string(area.UpperLeftCorner.X));
  config.set(to, "ViewPortSY", std::to_string(area.UpperLeftCorner.Y));
  config.set(to, "ViewPortTX", std::to_string(area.LowerRightCorner.X));
  config.set(to, "ViewPortTY", std::to_string(area.LowerRightCorner.Y));
  // Sections are numbered from 0, so with a count of 20 the copy is P20 and the count becomes 21.
  // Without the new count no reader would look at the copy, and the next call would overwrite it.
  config.set("", "PanelCount", std::to_string(count + 1));
}

void ProgramRun::replayOnAMapPage() {
  removeSampleAirports();
  IniFile config(app() + "data/config.ini");
  ASSERT_NO_FATAL_FAILURE(replaySampleFlight(config));
  const int page = 12;
  addPanelCopy(config, 2, page, {0, 0, 0.5, 1});
  addPanelCopy(config, 5, page, {0.5, 0, 1, 0.5});
  addPanelCopy(config, 15, page, {0.5, 0.5, 1, 1});
  // Must be saved before startWithoutAskingOn, which reads the stored layout again to swap the
  // pages and writes it back; it would not know panels that exist only in memory.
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
    // Dark with red and blue nearly equal is the notice's grey at this point, where the map would
    // show its green.
    const video::SColor c = run.window.pixel(handle, 400, 360);
    return std::abs(static_cast<int>(c.getRed()) - static_cast<int>(c.getBlue())) < 12 && c.getRed() < 120;
  };
  ASSERT_TRUE(ProgramWindow::waitFor(
      [&] {
        if (green(400, 360)) return true;
        // Clicks only while the notice is seen: on a page that is still being drawn the click
        // would land on whatever lies there.
        if (noticeShows()) {
          run.window.click(handle, 640, 397);
          ProgramWindow::waitFor([&] { return !noticeShows(); }, 2);
        }
        return false;
      },
      programDeadline))
      << "the replay's notice was not confirmed";
}

bool isUpdateBoxGrey(video::IImage* image, s32 x, s32 y, u32 low, u32 high) {
  // All three channels must be exactly equal, and both bounds belong to the range.
  const video::SColor c = image->getPixel(static_cast<u32>(x), static_cast<u32>(y));
  return c.getRed() >= low && c.getRed() <= high && c.getGreen() == c.getRed() && c.getBlue() == c.getRed();
}

bool noticeCovers(video::IImage* image) {
  int grey = 0, all = 0;
  for (u32 y = 380; y < 390; ++y) {
    // Every second column of 300 over ten rows gives 1500 points, counted in the loop's own step;
    // 1425 of them must be grey.
    for (u32 x = 490; x < 790; x += 2, ++all) {
      const video::SColor c = image->getPixel(x, y);
      const int r = c.getRed(), g = c.getGreen(), b = c.getBlue();
      if (std::abs(r - g) < 6 && std::abs(g - b) < 6 && r > 40 && r < 110) ++grey;
    }
  }
  return grey * 100 >= all * 95;
}

}  // namespace programrun
