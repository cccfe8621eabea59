#include "ProgramWindow.h"

#include "IniFile.h"
#include "LocationChooser.h"
#include "TempDir.h"
#include "XvfbDisplay.h"
#include "assetFiles.h"

#include <IGUIElement.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace fs = std::filesystem;
using namespace irr;

namespace {

constexpr int windowWidth = 800;
constexpr int windowHeight = 480;

// Where the storage chooser of a window of that size has its OK button.
core::position2di chooserOkButton(IrrlichtDevice* null) {
  IniFile layout;
  readIniWithAssetSupport(null->getFileSystem(), sourceDir() + "/media/GUI/location.gui", layout);
  LocationChooser chooser(null, layout, [] { return std::vector<MountPoint>(); });
  return chooser.getOkButton()->getAbsolutePosition().getCenter();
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
// with its media, and an empty user home.
class Installation {
 public:
  Installation() {
    fs::create_directories(app());
    fs::create_directories(tmp.file("user"));
    fs::create_symlink(VANTREL_PROGRAM, program());
    fs::create_directory_symlink(sourceDir() + "/media", app() + "media");
    // The online service's calls go to a closed port of this machine.
    std::ofstream(app() + "desktopConfig.ini") << "serviceEndpoint = http://127.0.0.1:9/rpc\n";
  }
  std::string app() const { return tmp.path() + "/app/"; }
  std::string program() const { return app() + "vantrel"; }
  std::string userHome() const { return tmp.file("user"); }

 private:
  TempDir tmp;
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

class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ensureXDisplay());
    null = createDevice(video::EDT_NULL, core::dimension2du(windowWidth, windowHeight));
    ASSERT_TRUE(window.connect());
  }
  void TearDown() override {
    if (null) null->drop();
  }

  // Grabs the window into the artefact folder for a person to look at; true when it shows a picture.
  bool keepPicture(Window handle, const std::string& name) {
    video::IImage* image = window.grab(handle, null->getVideoDriver());
    const bool picture = showsAPicture(image);
    if (image) {
      null->getVideoDriver()->writeImageToFile(image, (artefactDir() + "/" + name).c_str());
      image->drop();
    }
    return picture;
  }

  IrrlichtDevice* null = nullptr;
  ProgramWindow window;
};

TEST_F(ProgramRun, FirstStartChoosesStorageWritesTheDefaultsShowsTheLoadingScreenAndClosesCleanly) {
  Installation installation;
  const std::string app = installation.app();
  const std::set<std::string> cleanMounts = mountsWithoutProgramDirectory();
  const core::position2di ok = chooserOkButton(null);
  // The OpenGL driver the engine loads keeps a few blocks to the end that the leak checker cannot
  // attribute to it; a leak of ours always shows as a direct one, which the report must not hold.
  const std::string errors = installation.userHome() + "/stderr.txt";
  ASSERT_TRUE(window.start({installation.program(), std::to_string(windowWidth), std::to_string(windowHeight)},
                           {"HOME=" + installation.userHome(),
                            "LSAN_OPTIONS=exitcode=0:suppressions=" + sourceDir() + "/tests/lsan.supp:print_suppressions=0"},
                           errors));

  Window handle = 0;
  ASSERT_TRUE(ProgramWindow::waitFor([&] { return (handle = window.findWindow("Vantrel")) != 0; }, 60));
  // The storage chooser.
  // Focused as a window manager would once it is shown (a window not yet shown takes no focus).
  ASSERT_TRUE(ProgramWindow::waitFor(
      [&] {
        window.focus(handle);
        return keepPicture(handle, "program-storage-chooser.png");
      },
      30));
  EXPECT_FALSE(fs::exists(app + "data/data.ini"));
  window.click(handle, ok.X, ok.Y);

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
  EXPECT_TRUE(ProgramWindow::waitFor([&] { return keepPicture(handle, "program-loading-screen.png"); }, 3));

  for (const char* file : {"data/3.3_data_created", "data/config.ini", "data/calibration.ini",
                           "data/extSensorConfig.ini", "data/hotspot.ini", "data/aircrafts.ini"}) {
    EXPECT_TRUE(fs::exists(app + file)) << file;
  }
  EXPECT_EQ(locations.get("", "Vendor"), "Vantrel");

  // A first start offers the ready-made sensor profiles: the welcome page over the chooser, then
  // the chooser, whose first tile (flight planning) is picked. On this window the page's OK button
  // spans y 440 to 470 of the middle half and the chooser's Help button starts at y 443, so the OK
  // click stays off Help; the tile click does nothing while the page is up.
  const core::position2di firstTile(80, 105);
  const core::position2di welcomeOk(windowWidth / 2, 441);
  // The main loop runs once the caption shows the frame rate.
  ASSERT_TRUE(ProgramWindow::waitFor(
      [&] {
        if (window.caption(handle).rfind("Vantrel 3.12 [", 0) == 0) return true;
        window.click(handle, firstTile.X, firstTile.Y);
        window.click(handle, welcomeOk.X, welcomeOk.Y);
        return false;
      },
      60));
  // The chosen profile is stored: the position simulation is the one sensor.
  EXPECT_EQ(IniFile(app + "data/config.ini").get("S1", "FactoryIndex"), "7");
  window.close(handle);
  EXPECT_EQ(window.waitForExit(60), 0);
  const std::string report = TempDir::read(errors);
  EXPECT_EQ(report.find("Direct leak"), std::string::npos) << report;
  EXPECT_EQ(report.find("ERROR: AddressSanitizer"), std::string::npos) << report;
  const std::string log = TempDir::read(logs + "log.txt");
  EXPECT_EQ(log.rfind(logs, 0), 0u) << logs << " holds " << log;
  for (const char* entry : {"cpp: Create Managers", "cpp: Set Up Factories", "Create AMLBox",
                            "cpp: GDL90SensorFactory is not part of this build", "cpp: Load Settings"}) {
    EXPECT_NE(log.find(entry), std::string::npos) << entry;
  }
}

}  // namespace
