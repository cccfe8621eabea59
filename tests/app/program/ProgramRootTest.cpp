#include "ProgramRoot.h"

#include "IniFile.h"
#include "TempDir.h"
#include "shaderSource.h"
#include "timing.h"

#include <IrrlichtDevice.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each look at the time base moves it on a quarter of a second: the loading page's least time and
// every wait of the start-up pass at once, whatever the machine.
std::atomic<uint64_t> clockLooks{0};

void steppingClock(timespec& ts) {
  const uint64_t nanoseconds = clockLooks++ * 250000000ull;
  ts.tv_sec = static_cast<time_t>(timebase::startSeconds() + nanoseconds / 1000000000ull);
  ts.tv_nsec = static_cast<long>(nanoseconds % 1000000000ull);
}

// The stepping clock while it lives; the system clock after.
struct SteppingClock {
  SteppingClock() { timebase::setClockReader(&steppingClock); }
  ~SteppingClock() { timebase::setClockReader(nullptr); }
  SteppingClock(const SteppingClock&) = delete;
  SteppingClock& operator=(const SteppingClock&) = delete;
};

// The root's teardown in its order: the logbook completes a flight while the sensors tell, the
// sensors go while the panels exist, the panels before the chart, the chart before the panel
// manager, the usage statistics before the service client they hand their last record, and the
// log last. The root is made on the NULL driver with every manager (a full start's profile chooser
// would wait for a pilot) in an installation whose storage was chosen at an earlier start.
TEST(ProgramRootTest, TheTeardownLogsItsStepsInOrderWithTheLogsOwnEndLast) {
  TempDir tmp;
  const std::string home = tmp.path() + "/home/";
  const std::string store = tmp.file("store/");
  fs::create_directories(home + "data");
  fs::create_directories(store);
  fs::create_directory_symlink(sourceDir() + "/media", home + "media");
  tmp.write("home/data/data.ini", "Backgrounds = " + store + "\nData = " + store + "\nLogs = " + store +
                                      "\nTerrain = " + store + "\nVendor = Vantrel\n");
  // The online service's calls go to a closed port of this machine.
  tmp.write("home/desktopConfig.ini", "serviceEndpoint = http://127.0.0.1:9/rpc\n");
  setShaderDirectory(home + "media/Shaders/");
  {
    const SteppingClock clock;
    irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL, irr::core::dimension2du(1280, 720));
    ASSERT_NE(device, nullptr);
    { const ProgramRoot root(device, (home + "vantrel").c_str(), false); }
    device->drop();
  }
  const std::string log = TempDir::read(store + ".Vantrel/Logs/log.txt");
  size_t step = log.find("cpp: Create Managers");
  ASSERT_NE(step, std::string::npos) << log;
  for (const char* next : {"Detach Logbook", "Unload Sensors", "Unload Panels", "Chart Gone", "Panel Manager Gone",
                           "Usage Statistics Gone", "Service Client Gone", "Close Log"}) {
    step = log.find("cpp: " + std::string(next) + "\n", step);
    ASSERT_NE(step, std::string::npos) << next << " after the step before it in " << log;
  }
  EXPECT_EQ(log.size() - step, std::string("cpp: Close Log\n").size()) << "the log's own end is its last line";
}

}  // namespace
