// The battery panel's colours and status text, its tap and its options form, on the NULL driver.

#include "BatteryPanel.h"
#include "BatteryPanelFactory.h"
#include "CMBox.h"
#include "HWInputManager.h"
#include "IContextManagers.h"
#include "InstrumentFixture.h"
#include "batteryReadout.h"

#include <IGUIEnvironment.h>
#include <IGUIStaticText.h>
#include <IVideoDriver.h>

#include <cmath>
#include <limits>

using namespace irr;

namespace {

// Both scales are red up to 0.2 and yellow at 0.5. In between green rises evenly: at 0.3 it is
// (0.3 - 0.2) / 0.3 * 255 = 85. Above 0.5 they part: the ramp is fully green by 0.8, while the
// blend still has (1 - 0.8) / 0.5 * 255 = 102 of red there and loses it at 1.0.
TEST(BatteryReadout, ColoursOfTheSkinsAndOfSuppliedLevels) {
  const struct {
    double fill;
    video::SColor ramp, blend;
  } cases[] = {
      {0.0, {255, 255, 0, 0}, {255, 255, 0, 0}},      {0.2, {255, 255, 0, 0}, {255, 255, 0, 0}},
      {0.3, {255, 255, 85, 0}, {255, 255, 85, 0}},    {0.5, {255, 255, 255, 0}, {255, 255, 255, 0}},
      {0.8, {255, 0, 255, 0}, {255, 102, 255, 0}},    {1.0, {255, 0, 255, 0}, {255, 0, 255, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(batteryRampColor(c.fill), c.ramp) << c.fill;
    EXPECT_EQ(batteryBlendColor(static_cast<float>(c.fill)), c.blend) << c.fill;
  }
  // Three levels with two warning levels: the third keeps its blend.
  const std::vector<float> levels{0.9f, 0.9f, 0.8f};
  // A supplied warning level decides the colour in place of the fill: WRONG gives red and
  // MAYBE_WRONG yellow, although both levels are at 0.9.
  const std::vector<ISensor::WarningLevel> warnings{ISensor::WRONG, ISensor::MAYBE_WRONG};
  EXPECT_EQ(batteryLevelColor(levels, warnings, 0), video::SColor(255, 255, 0, 0));
  EXPECT_EQ(batteryLevelColor(levels, warnings, 1), video::SColor(255, 255, 255, 0));
  EXPECT_EQ(batteryLevelColor(levels, warnings, 2), video::SColor(255, 102, 255, 0));
  // GOOD gives pure green; the blend for 0.9 would still contain some red.
  EXPECT_EQ(batteryLevelColor(levels, {ISensor::GOOD}, 0), video::SColor(255, 0, 255, 0));

  // Broken readings are drawn as an empty or a full battery.
  EXPECT_EQ(batteryFraction(std::numeric_limits<double>::quiet_NaN()), 0.0);
  // Values outside 0 to 1 are clamped, and NaN counts as empty, so drawing gets a usable fraction.
  EXPECT_EQ(batteryFraction(-0.5), 0.0);
  EXPECT_EQ(batteryFraction(7.0), 1.0);
  EXPECT_EQ(batteryFraction(0.25), 0.25);
}

TEST(BatteryReadout, TheStatusText) {
  const double discharging = -0.0001;
  const double charging = 0.0002;
  const double still = 0.0;
  const struct {
    int state;
    double fill;
    const double* speed;
    double minutes;
    const wchar_t* text;
  } cases[] = {
      {1, 0.5, &discharging, 2.5,
       L"Battery Status: 50%\nnot charging\n\nLast measurement (2.50 minutes ago):\nDischarging with: 36.00 % per "
       L"hour\nTime remaining: 1 hours 23 min"},
      {2, 0.3, &charging, 0.004,
       L"Battery Status: 30%\ncharging\n\nLast measurement (0.00 minutes ago):\nCharging with: 0.02 % per "
       L"second\nTime until fully charged: 0 hours 58 min"},
      {3, 0.996, nullptr, 0, L"Battery Status: 100%\ncharging\n"},
      {0, 0.0, nullptr, 0, L"Battery Status: unknown"},
      {0, 0.0, &still, 1, L"Battery Status: unknown\nLast measurement (1.00 minutes ago):\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(batteryStatusText(c.state, c.fill, c.speed, c.minutes), c.text) << c.state;
}

// Half a second passes with every system step, so a pending screen change settles within a few.
struct QuickSteps : IContextManagers {
  // The clock is borrowed and has to outlive this object.
  explicit QuickSteps(ManualClock* clock) : clock(clock) {}
  void serveStep() override { clock->advanceSecs(0.5); }
  void beginScreenChange() override {}
  void finishScreenChange() override {}
  void freeMemory() override {}
  ManualClock* clock;
};

class BatteryPanelTest : public InstrumentTest {
 protected:
  // The message box the panel opened; null when none is open.
  CMBox* openBox() const {
    // Message boxes hang directly below the GUI root, so its children are searched by type and the
    // first match is returned.
    for (gui::IGUIElement* child : device->getGUIEnvironment()->getRootGUIElement()->getChildren())
      if (auto* box = dynamic_cast<CMBox*>(child)) return box;
    return nullptr;
  }
  // Gives an empty text when no box is open, so a missing box fails the comparison instead of
  // dereferencing null.
  std::wstring boxText() const {
    CMBox* box = openBox();
    return box ? box->getTextElement()->getText() : L"";
  }
};

TEST_F(BatteryPanelTest, APressInThePanelTellsTheStatusUnlessLevelsAreSuppliedOrTheIndicationIsRemoved) {
  BatteryPanel panel(context.get(), uses(), false);
  setBattery("40", "Discharging");
  panel.render(core::rect<int>(10, 10, 110, 60));
  // True means the event was not consumed. A press one pixel right of the panel and a release
  // inside it both pass through without a box.
  EXPECT_TRUE(panel.processEvent(mouseAt(EMIE_LMOUSE_PRESSED_DOWN, 111, 30)));
  EXPECT_TRUE(panel.processEvent(mouseAt(EMIE_LMOUSE_LEFT_UP, 50, 30)));
  EXPECT_EQ(openBox(), nullptr);
  // The lower right corner still belongs to the panel, so this press is consumed.
  EXPECT_FALSE(panel.processEvent(mouseAt(EMIE_LMOUSE_PRESSED_DOWN, 110, 60)));
  EXPECT_EQ(boxText(), L"Battery Status: 40%\nnot charging");
  // Closes the box, so that the next check for an open box starts from none.
  openBox()->OnPositive();

  hub->getPushedValues().setOverrideBatteryLevels({0.5f, 0.7f});
  EXPECT_TRUE(panel.processEvent(mouseAt(EMIE_LMOUSE_PRESSED_DOWN, 50, 30)));
  EXPECT_EQ(openBox(), nullptr);
  // An empty list ends the override and brings back the measured battery.
  hub->getPushedValues().setOverrideBatteryLevels({});

  // Without battery information the box says so, unless the device setting hides the battery.
  tmp.write("BAT0/capacity", "");
  std::remove(tmp.file("BAT0/status").c_str());
  // The panel gets a pointer to this copy, and its fields are changed after the panel is built.
  // The panel therefore has to look its services up when it handles an event, not in its
  // constructor.
  PanelServices bareHub = *uses();
  BatteryPanel unknown(context.get(), &bareHub, false);
  SensorHubServices none;
  none.batteryDirectories = {};
  SensorManager bare(none);
  bareHub.sensors = &bare;
  bareHub.battery = &bare;
  bareHub.pushed = &bare.getPushedValues();
  unknown.render(core::rect<int>(10, 10, 110, 60));
  EXPECT_FALSE(unknown.processEvent(mouseAt(EMIE_LMOUSE_PRESSED_DOWN, 50, 30)));
  EXPECT_EQ(boxText(), L"Battery Status: unknown");
  openBox()->OnPositive();
  tmp.write("data/builtInConfig.ini", "removeFullBattery = 1\n");
  HWInputManager hardware(context.get());
  bareHub.hidesFullBattery = [&hardware] { return hardware.shallRemoveBatteryIndicationIfFullOrUnknown(); };
  // With the indication hidden, the same press is passed on and opens nothing.
  EXPECT_TRUE(unknown.processEvent(mouseAt(EMIE_LMOUSE_PRESSED_DOWN, 50, 30)));
  EXPECT_EQ(openBox(), nullptr);
}

TEST_F(BatteryPanelTest, TheFactoryReadsItsOptionAndItsFormClosesUnconfirmedOnAPendingScreenChange) {
  BatteryPanelFactory factory(context.get(), uses());
  IniFile ini;
  const struct {
    const char* value;
    bool fill;
  } cases[] = {{nullptr, false}, {"0", false}, {"1", true}, {"2", true}, {"yes", false}};
  // The absent case has to come first, because a value set in ini stays there for the following
  // rounds. The option is read as a number: 2 turns it on, "yes" does not.
  for (const auto& c : cases) {
    if (c.value) ini.set("P5", "fillBackground", c.value);
    factory.loadSetupFromIni(&ini, "P5");
    EXPECT_EQ(factory.getFillBackground(), c.fill) << (c.value ? c.value : "absent");
  }
  std::unique_ptr<IPanel> made(factory.Create());
  EXPECT_EQ(made->getName(), "BatteryPanel");
  EXPECT_EQ(made->factory, &factory);

  // The window is resized while the form is open: the change waits for the form, which closes at
  // once without a confirmation instead of staying open on the old screen until the change applies.
  QuickSteps steps(&clock);
  context->managers = &steps;
  int applied = 0;
  context->addResizeCallback([&applied] { ++applied; });
  ini.set("P5", "SensorCount", "3");
  device->getVideoDriver()->OnResize(core::dimension2du(700, 1000));
  EXPECT_FALSE(factory.setup(&ini, "P5"));
  // The callback has not run yet: the form gave way to the change without applying it itself.
  EXPECT_EQ(applied, 0);
  // An unconfirmed form leaves the stored setup as it was.
  EXPECT_EQ(ini.get("P5", "SensorCount"), "3");
  // steps is a local, while the context belongs to the fixture and lives on after this test.
  context->managers = nullptr;
}

}  // namespace
