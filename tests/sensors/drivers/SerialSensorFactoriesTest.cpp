#include "ComGPSReceiverFactory.h"
#include "CommonIniEditor.h"
#include "Context.h"
#include "IniFile.h"
#include "LevilSensorFactory.h"
#include "TempDir.h"
#include "ui/ScreenFakes.h"

#include <IGUIButton.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The serial factories' settings form on the engine's null driver, answered by scripted events.
class SerialSensorFactoriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = quietNullDevice(800, 480);
    ASSERT_NE(device, nullptr);
    context = std::make_unique<Context>(device);
    context->pathResolver = &paths;
    context->eventHub = &events;
  }
  void TearDown() override {
    context.reset();
    device->drop();
  }

  TempDir tmp;
  irr::IrrlichtDevice* device = nullptr;
  MediaAndDataPaths paths{sourceDir(), tmp.path()};
  ScriptedEventHub events;
  CountingScreenHost screen;
  std::unique_ptr<Context> context;
};

}  // namespace

TEST_F(SerialSensorFactoriesTest, TheFormOffersThePortDefaultsAndAScreenChangeCancelsIt) {
  ComGPSReceiverFactory gps(context.get(), &screen);
  LevilSensorFactory levil(context.get(), &screen);
  const struct {
    ASerialSensorFactory* factory;
    const char* shownDevice;
  } cases[] = {{&gps, "/dev/ttyUSB0"}, {&levil, "/dev/ttyACM0"}};
  for (const auto& c : cases) {
    ASerialSensorFactory* factory = c.factory;
    IniFile config;
    screen.result = IModalScreenHost::NOTHING_PENDING;
    events.gui(irr::gui::EGET_BUTTON_CLICKED, [factory] { return factory->getOpenForm()->getOkButton(); });
    EXPECT_TRUE(factory->setup(&config, "S1"));
    EXPECT_EQ(factory->getOpenForm(), nullptr);
    EXPECT_EQ(config.get("S1", "device"), c.shownDevice);
    // The factory takes the values when it loads the section.
    EXPECT_EQ(factory->getDevicePath(), "/dev/ttyUSB0");
    factory->loadSetupFromIni(&config, "S1");
    EXPECT_EQ(factory->getDevicePath(), c.shownDevice);
    EXPECT_EQ(factory->getBufferSize(), 256);
    EXPECT_EQ(factory->getTimeoutMs(), 1100);
    EXPECT_EQ(factory->getBaudRate(), 4800);

    screen.result = IModalScreenHost::SCREEN_CHANGED;
    IniFile untouched;
    EXPECT_FALSE(factory->setup(&untouched, "S1"));
    EXPECT_EQ(untouched.get("S1", "device"), "");
  }
}
