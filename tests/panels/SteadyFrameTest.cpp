#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "AllocationCounter.h"
#include "StandInPanelFactory.h"
#include "FileSystemCalls.h"
#include "Altitude_Data.h"
#include "GroundSpeed_Data.h"
#include "InstrumentFixture.h"
#include "InstrumentPage.h"
#include "IrrCompat.h"
#include "Pressure_Data.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"
#include "panelFactoryList.h"

#include <IGUIEnvironment.h>

using namespace irr;

namespace {

// The page of twelve flight instruments drawn as the program draws a frame, by the program's panel
// manager with this build's panels. Whatever a frame needs is made by the first frames and kept, so
// that the frames after them allocate nothing.
class SteadyFrameTest : public InstrumentTest {
 protected:
  SteadyFrameTest() {
    panels = std::make_unique<PanelManager>(context.get());
    panels->setSensorHub(hub.get(), hub.get(), &hub->getPushedValues());
    registerPanelFactories(panels.get(), context.get(), flight, chartSource(), {},
                           standInPanelFactory(context->getIrrlichtDevice()));
    config = instrumentPage();
    panels->loadPanelSettingsFromIni(&config, nullptr, false, false);
    RPCSensorAPI::GenericValues& sent = hub->getPushedValues().getExtraData();
    sent.singleValues["bat"] = {"12.6", 0};
    sent.multiValues["cells"] = {{1.0f, "4.1", 0}, {0.5f, "3.7", 1}, {0.2f, "3.1", 2}};
  }

  void frame() {
    video::IVideoDriver* driver = device->getVideoDriver();
    irrcompat::beginScene(driver, video::SColor(255, 0, 0, 0));
    panels->Render();
    device->getGUIEnvironment()->drawAll();
    panels->renderInMenuPreview();
    panels->RenderAfterGUI();
    driver->endScene();
  }

  // A moment of a flight: every instrument's value, k steps on, as a sensor reports it now.
  void flightAt(int k) {
    const uint32_t now = static_cast<uint32_t>(getMilliSecs());
    *sensor->set(new AirSpeed_Data()) = AirSpeed_Data(110 + k, now);
    *sensor->set(new GroundSpeed_Data()) = GroundSpeed_Data(120 + k, now);
    *sensor->set(new VerticalSpeed_Data()) = VerticalSpeed_Data(2.0 + 0.1 * k, now);
    *sensor->set(new TurnRate_Data()) = TurnRate_Data(1.5 + 0.1 * k, now);
    *sensor->set(new Altitude_Data()) = Altitude_Data(1500 + k, now);
    *sensor->set(new Pressure_Data()) = Pressure_Data(1013.2 - 0.1 * k, false, now);
    *sensor->set(new Acceleration_Data()) = Acceleration_Data(0.5, 0.2 * k, 9.81);
    freshRecords();
    capture();
  }
};

TEST_F(SteadyFrameTest, FramesOfAFlightAllocateNothingOnceTheFirstHaveBeenDrawn) {
  flightAt(0);
  // The first frame makes what the page keeps; the counter must see that, or it counts nothing.
  EXPECT_GT(allocationsOf([this] { frame(); }), 0);
  frame();
  // Needles move and numbers change, but no text grows beyond what the first frames wrote.
  for (int k = 1; k <= 5; ++k) {
    clock.advanceMs(100);
    flightAt(k);
    EXPECT_EQ(allocationsOf([this] { frame(); }), 0) << "frame " << k;
  }
}

// Every picture and path a frame draws with was looked up when its panel was made: the frames of a
// flight, the failure flags among them, ask the file system nothing.
TEST_F(SteadyFrameTest, FramesOfAFlightAskTheFileSystemNothing) {
  flightAt(0);
  frame();
  frame();
  startCountingFileSystemCalls();
  for (int k = 1; k <= 3; ++k) {
    clock.advanceMs(100);
    flightAt(k);
    frame();
  }
  clock.advanceSecs(6);
  frame();
  frame();
  const std::vector<std::string> asked = stopCountingFileSystemCalls();
  EXPECT_TRUE(asked.empty()) << asked.size() << " calls, the first about " << asked.front();
}

TEST_F(SteadyFrameTest, FramesWithFailureFlagsAllocateNothing) {
  flightAt(0);
  frame();
  // The sensor falls silent: every instrument shows its flag and the one-value displays "n/A".
  clock.advanceSecs(6);
  frame();
  frame();
  for (int k = 0; k < 3; ++k) {
    clock.advanceMs(100);
    EXPECT_EQ(allocationsOf([this] { frame(); }), 0) << "frame " << k;
  }
}

}  // namespace
