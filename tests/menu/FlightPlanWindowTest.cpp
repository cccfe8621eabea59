#include "CMBox.h"
#include "FlightData.h"
#include "FlightPlanWindow.h"
#include "GroundSpeed_Data.h"
#include "MenuScreen.h"
#include "flightPlanText.h"
#include "panels/PlannedProcedures.h"
#include "sensors/HubFakes.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIListBox.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

namespace {

TEST(FlightPlanText, EstimatesOfTheRemainingRoute) {
  EXPECT_EQ(flightplantext::distance(L"NM", 120), L"Total distance [NM]: 120.0");
  const struct {
    double seconds;
    const wchar_t* text;
  } times[] = {
      {120.0 / 100 * 3600, L"kt:  01:12h"},
      {5431, L"kt:  01:31h"},
      {5430, L"kt:  01:30h"},
      {7185, L"kt:  02:00h"},  // 1 h 59 min 45 s
      {7170, L"kt:  01:59h"},  // 1 h 59 min 30 s
      {604799, L"kt:  168:00h"},
      {604800, L"kt: "},  // a week and more: nothing
  };
  for (const auto& t : times) EXPECT_EQ(flightplantext::time(L"kt", t.seconds / 3600), t.text) << t.seconds;
  EXPECT_EQ(flightplantext::fuel(1.2, 0), L"/h: 0.0");
  EXPECT_EQ(flightplantext::fuel(1.2, 9.5), L"/h: 11.4");
  EXPECT_EQ(flightplantext::number(L"abc"), 0.0);
  EXPECT_EQ(flightplantext::number(L"12.5 kt"), 12.5);
}

struct NamedProcedure : PlannedProcedure {
  explicit NamedProcedure(std::string name) : PlannedProcedure(0, -1), name(std::move(name)) {}
  std::string getName() const override { return name; }
  std::string name;
};

// The real flight plan of three named procedures, the first one current, and a manager over it
// that records the course computations and new-procedure dialogs the menu asks for.
struct EditablePlan : PlannedFlightPlan {
  EditablePlan() {
    for (const char* name : {"first", "second", "third"}) {
      auto procedure = std::make_unique<NamedProcedure>(name);
      named.push_back(procedure.get());
      plan.addProcedure(std::move(procedure));
    }
    plan.setCurrentProcedure(0);
  }
  IProcedure* getCurrentProcedure() override { return plan.getCurrentProcedure(); }
  void calculateCourseList() override { calls.push_back("course"); }
  void newProcedure(IChartElement*, int, bool) override { calls.push_back("new"); }
  // The active leg learns its length from the aircraft's position, as the real procedures do.
  void refreshGuidance() override {
    if (!plan.isEmpty()) static_cast<NamedProcedure*>(plan.getCurrentProcedure())->guidance.length = lengthFromPosition;
  }

  // The plan's names in order, the current one in brackets.
  std::string order() const {
    std::string text;
    for (const auto& procedure : plan.getProcedures()) {
      const std::string name = procedure->getName();
      text += procedure.get() == plan.getCurrentProcedure() ? "[" + name + "]" : name;
      text += " ";
    }
    return text;
  }

  FlightPlan plan{FlightPlanServices{}};
  std::vector<NamedProcedure*> named;
  double lengthFromPosition = 0;
  std::vector<std::string> calls;
};

class FlightPlanWindowTest : public ::testing::Test {
 protected:
  FlightPlanWindowTest() {
    screen.procedures = &plan;
    screen.plan = &plan.plan;
    screen.flight = &flight;
    screen.load();
    window = screen.menu->getFlightPlanWindow();
  }
  std::wstring text(irr::gui::IGUIElement* element) { return element->getText(); }
  // Picks the row of the window's list as a tap does; whether the panels took the event.
  bool choose(int row) {
    window->getList()->setSelected(row);
    irr::SEvent changed{};
    changed.EventType = irr::EET_GUI_EVENT;
    changed.GUIEvent.EventType = irr::gui::EGET_LISTBOX_CHANGED;
    changed.GUIEvent.Caller = window->getList();
    return screen.panels->processEvent(changed);
  }

  EditablePlan plan;
  FlightData flight;
  MenuScreen screen;
  FlightPlanWindow* window = nullptr;
};

// F4 and F2 walk the plan, F3 recomputes the courses, F1 opens the new-procedure dialog unless it
// is open already.
TEST_F(FlightPlanWindowTest, TheProcedureButtonsOfTheBar) {
  const struct {
    irr::EKEY_CODE key;
    const char* order;
  } steps[] = {{irr::KEY_F4, "first [second] third "},
               {irr::KEY_F4, "first second [third] "},
               {irr::KEY_F4, "first second [third] "},
               {irr::KEY_F3, "first second [third] "},
               {irr::KEY_F2, "first [second] third "}};
  for (const auto& step : steps) {
    screen.press(step.key);
    EXPECT_EQ(plan.order(), step.order) << step.key;
  }
  EXPECT_EQ(plan.calls, std::vector<std::string>(5, "course"));

  plan.calls.clear();
  screen.press(irr::KEY_F1);
  screen.procedureWindowVisible = true;
  screen.press(irr::KEY_F1);
  EXPECT_EQ(plan.calls, (std::vector<std::string>{"new"}));
}

// F5 opens it on the plan with the current procedure chosen and the estimates of the rest: 20 NM
// left of the current procedure and 100 NM of the next at 100 kt take 1 h 12 min.
TEST_F(FlightPlanWindowTest, OpensOnThePlanWithTheEstimates) {
  plan.plan.setCurrentProcedure(1);
  plan.lengthFromPosition = 20;
  plan.named[2]->totalLength = 100;
  plan.named[0]->totalLength = 1000;  // flown already
  screen.press(irr::KEY_F5);
  ASSERT_TRUE(window->getWindow()->isVisible());
  irr::gui::IGUIListBox* list = window->getList();
  ASSERT_EQ(list->getItemCount(), 3u);
  EXPECT_EQ(std::wstring(list->getListItem(2)), L"third");
  EXPECT_EQ(list->getSelected(), 1);
  const std::wstring kt = screen.units.getDefaultUnitLabel(units::SPEED);
  EXPECT_EQ(text(window->getDistanceText()), L"Total distance [" + screen.units.getDefaultUnitLabel(units::DISTANCE) + L"]: 120.0");
  EXPECT_EQ(text(window->getTimeText()), kt + L": n/A");  // no ground speed: 0

  window->getSpeedBox()->setText(L"100");
  window->updateProcInfos();
  EXPECT_EQ(text(window->getTimeText()), kt + L":  01:12h");
  EXPECT_EQ(text(window->getFuelText()), L"/h: 0.0");

  screen.press(irr::KEY_F5);
  EXPECT_FALSE(window->getWindow()->isVisible());
}

// Escape closes the window as it closes every other one, also while the pilot types in it; the
// set-up list, Escape's own window, does not open over the page instead.
TEST_F(FlightPlanWindowTest, EscapeClosesIt) {
  for (bool typing : {false, true}) {
    screen.press(irr::KEY_F5);
    ASSERT_TRUE(window->getWindow()->isVisible()) << typing;
    if (typing) screen.device->getGUIEnvironment()->setFocus(window->getSpeedBox());
    screen.press(irr::KEY_ESCAPE);
    EXPECT_FALSE(window->getWindow()->isVisible()) << typing;
    EXPECT_FALSE(screen.menu->getSetupChooser().isOpen()) << typing;
  }
}

TEST_F(FlightPlanWindowTest, EditingThePlan) {
  screen.press(irr::KEY_F5);
  screen.tap(window->getDownButton());
  EXPECT_EQ(plan.order(), "second [first] third ");
  screen.tap(window->getUpButton());
  EXPECT_EQ(plan.order(), "[first] second third ");
  EXPECT_EQ(plan.calls, (std::vector<std::string>{"course", "course"}));
  EXPECT_EQ(std::wstring(window->getList()->getListItem(0)), L"first");

  EXPECT_TRUE(choose(2));
  EXPECT_EQ(plan.order(), "first second [third] ");

  // Deleting asks first and removes the current procedure; the last one gone leaves the list and
  // its buttons disabled.
  const char* const left[] = {"first [second] ", "[first] ", ""};
  for (const char* order : left) {
    screen.tap(window->getDeleteButton());
    ASSERT_NE(window->getRemovalBox(), nullptr);
    screen.tap(window->getRemovalBox()->getPositiveButton());
    EXPECT_EQ(plan.order(), order);
  }
  EXPECT_EQ(window->getList()->getItemCount(), 0u);
  EXPECT_FALSE(window->getDeleteButton()->isEnabled());
  EXPECT_FALSE(window->getUpButton()->isEnabled());
  EXPECT_FALSE(window->getList()->isEnabled());
}

// Each deleted leg leaves the estimates of what remains; once every leg is gone the window keeps
// no distance, time or fuel of the plan that was.
TEST_F(FlightPlanWindowTest, DeletedLegsLeaveTheEstimatesOfWhatRemains) {
  plan.lengthFromPosition = 20;
  plan.named[1]->totalLength = 100;
  plan.named[2]->totalLength = 50;
  screen.press(irr::KEY_F5);
  window->getSpeedBox()->setText(L"100");
  window->getFlowBox()->setText(L"10");
  window->updateProcInfos();
  const std::wstring nm = screen.units.getDefaultUnitLabel(units::DISTANCE);
  const std::wstring kt = screen.units.getDefaultUnitLabel(units::SPEED);
  const struct {
    const wchar_t* distance;
    std::wstring time;
    const wchar_t* fuel;
  } left[] = {{L"70.0", kt + L":  00:42h", L"/h: 7.0"}, {L"20.0", kt + L":  00:12h", L"/h: 2.0"}};
  for (const auto& remaining : left) {
    screen.tap(window->getDeleteButton());
    ASSERT_NE(window->getRemovalBox(), nullptr);
    screen.tap(window->getRemovalBox()->getPositiveButton());
    EXPECT_EQ(text(window->getDistanceText()), L"Total distance [" + nm + L"]: " + remaining.distance);
    EXPECT_EQ(text(window->getTimeText()), remaining.time);
    EXPECT_EQ(text(window->getFuelText()), remaining.fuel);
  }
  screen.tap(window->getDeleteButton());
  screen.tap(window->getRemovalBox()->getPositiveButton());
  ASSERT_TRUE(plan.plan.isEmpty());
  EXPECT_EQ(text(window->getDistanceText()), L"Total distance: n/A");
  EXPECT_EQ(text(window->getTimeText()), kt + L": n/A");
  EXPECT_EQ(text(window->getFuelText()), L"/h: n/A");
  screen.press(irr::KEY_F5);
  screen.press(irr::KEY_F5);
  EXPECT_EQ(text(window->getDistanceText()), L"Total distance: n/A");
}

// A leg chosen in the list counts with its length from the aircraft at once, not from the next
// frame on.
TEST_F(FlightPlanWindowTest, AChosenLegCountsWithItsLengthAtOnce) {
  screen.press(irr::KEY_F5);
  plan.lengthFromPosition = 30;
  EXPECT_TRUE(choose(2));
  EXPECT_EQ(text(window->getDistanceText()),
            L"Total distance [" + screen.units.getDefaultUnitLabel(units::DISTANCE) + L"]: 30.0");
}

// Opening takes the ground speed of the frame's flight data where its sensor delivers the type.
TEST_F(FlightPlanWindowTest, OpeningTakesTheGroundSpeed) {
  ScriptedSensor sensor("speed", {ISensorData::GROUND_SPEED});
  sensor.set(new GroundSpeed_Data(120, 1));
  FlightData::DefaultSensors defaults{};
  defaults[ISensorData::GROUND_SPEED] = &sensor;
  flight.capture(defaults);
  screen.press(irr::KEY_F5);
  EXPECT_EQ(text(window->getSpeedBox()), L"120");
  screen.press(irr::KEY_F5);

  sensor.types.clear();  // chosen for ground speed, but it does not deliver it
  flight.capture(defaults);
  screen.press(irr::KEY_F5);
  EXPECT_EQ(text(window->getSpeedBox()), L"0");
}

}  // namespace
