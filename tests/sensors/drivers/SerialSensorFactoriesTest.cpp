/*
 * Runs the settings form of two serial sensor factories without a real screen, with a scripted
 * click standing in for the user. Confirming writes the shown values to the ini section, from
 * which the factory then loads them. A screen change ends the form without writing the device.
 */
#include "ComGPSReceiverFactory.h"
#include "CommonIniEditor.h"
#include "Context.h"
#include "IniFile.h"
#include "LevilSensorFactory.h"
#include "SettingsFormRunner.h"
#include "TempDir.h"
#include "ui/ScreenFakes.h"
#include "ui/ScriptedScreenTest.h"

#include <IGUIButton.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The serial factories' settings form on the engine's null driver, answered by scripted events.
using SerialSensorFactoriesTest = ScriptedScreenTest;

}  // namespace

TEST_F(SerialSensorFactoriesTest, TheFormOffersThePortDefaultsAndAScreenChangeCancelsIt) {
  auto gpsForms = std::make_unique<SettingsFormRunner>(context.get(), &screen, nullptr);
  auto levilForms = std::make_unique<SettingsFormRunner>(context.get(), &screen, nullptr);
  // The raw pointers must be taken before the moves below, which leave gpsForms and levilForms
  // null; they stay valid while the factories own the runners.
  const struct {
    SettingsFormRunner* forms;
    const char* shownDevice;
  } cases[] = {{gpsForms.get(), "/dev/ttyUSB0"}, {levilForms.get(), "/dev/ttyACM0"}};
  ComGPSReceiverFactory gps(std::move(gpsForms));
  LevilSensorFactory levil(std::move(levilForms));
  ASerialSensorFactory* factories[] = {&gps, &levil};
  for (int i = 0; i < 2; ++i) {
    const auto& c = cases[i];
    ASerialSensorFactory* factory = factories[i];
    SettingsFormRunner* forms = c.forms;
    IniFile config;
    // The previous round left SCREEN_CHANGED here, which would cancel the second factory's form.
    screen.result = IModalScreenHost::NOTHING_PENDING;
    // The button is looked up through a lambda because the form only exists once setup() has
    // opened it.
    events.gui(irr::gui::EGET_BUTTON_CLICKED, [forms] { return forms->getOpenForm()->getOkButton(); });
    EXPECT_TRUE(factory->setup(&config, "S1"));
    EXPECT_EQ(forms->getOpenForm(), nullptr);
    EXPECT_EQ(config.get("S1", "device"), c.shownDevice);
    // The factory takes the values when it loads the section.
    EXPECT_EQ(factory->getDevicePath(), "/dev/ttyUSB0");
    // Only the second case shows the load taking effect: its path goes from /dev/ttyUSB0 to
    // /dev/ttyACM0, while the first keeps the same path.
    factory->loadSetupFromIni(&config, "S1");
    EXPECT_EQ(factory->getDevicePath(), c.shownDevice);
    EXPECT_EQ(factory->getBufferSize(), 256);
    EXPECT_EQ(factory->getTimeoutMs(), 1100);
    EXPECT_EQ(factory->getBaudRate(), 4800);

    screen.result = IModalScreenHost::SCREEN_CHANGED;
    // A fresh file, so an empty device afterwards proves the cancelled form wrote none.
    IniFile untouched;
    EXPECT_FALSE(factory->setup(&untouched, "S1"));
    EXPECT_EQ(untouched.get("S1", "device"), "");
  }
}
