#include "CMBox.h"
#include "FlightPlanWindow.h"
#include "MenuScreen.h"
#include "flightPlanText.h"
#include "panels/PlannedProcedures.h"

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

// A plan of named procedures with the current one, recording what the menu asks of it.
struct EditablePlan : FlightPlan {
  EditablePlan() {
    for (const char* name : {"first", "second", "third"}) {
      owned.push_back(std::make_unique<Named>(name));
      all.push_back(owned.back().get());
    }
  }
  struct Named : PlannedProcedure {
    explicit Named(std::string name) : PlannedProcedure(0, -1), name(std::move(name)) {}
    std::string getName() const override { return name; }
    std::string name;
  };
  std::vector<IProcedure*> getProcedures() override { return all; }
  IProcedure* getCurrentProcedure() override { return all.empty() ? none.get() : all[current]; }
  void setCurrentProcedure(int position) override {
    current = static_cast<size_t>(position);
    calls.push_back("current " + std::to_string(position));
  }
  void moveCurrentProcedureBackwards() override { calls.push_back("backwards"); }
  void moveCurrentProcedureForwards() override { calls.push_back("forwards"); }
  void deleteCurrentProcedure() override {
    all.erase(all.begin() + static_cast<long>(current));
    current = 0;
    calls.push_back("delete");
  }
  void calculateCourseList() override { calls.push_back("course"); }
  void nextProcedure() override { calls.push_back("next"); }
  void previousProcedure() override { calls.push_back("previous"); }
  void newProcedure(IChartElement*, int, bool) override { calls.push_back("new"); }

  std::vector<std::unique_ptr<Named>> owned;
  std::vector<IProcedure*> all;
  size_t current = 0;
  std::vector<std::string> calls;
};

class FlightPlanWindowTest : public ::testing::Test {
 protected:
  FlightPlanWindowTest() {
    screen.procedures = &plan;
    screen.load();
    window = screen.menu->getFlightPlanWindow();
  }
  std::wstring text(irr::gui::IGUIElement* element) { return element->getText(); }

  EditablePlan plan;
  MenuScreen screen;
  FlightPlanWindow* window = nullptr;
};

TEST_F(FlightPlanWindowTest, TheProcedureButtonsOfTheBar) {
  for (irr::EKEY_CODE key : {irr::KEY_F4, irr::KEY_F3, irr::KEY_F2, irr::KEY_F1}) screen.press(key);
  EXPECT_EQ(plan.calls, (std::vector<std::string>{"next", "course", "course", "previous", "course", "new"}));
}

// F5 opens it on the plan with the current procedure chosen and the estimates of the rest: 20 NM
// left of the current procedure and 100 NM of the next at 100 kt take 1 h 12 min.
TEST_F(FlightPlanWindowTest, OpensOnThePlanWithTheEstimates) {
  plan.current = 1;
  plan.owned[1]->guidance.length = 20;
  plan.owned[2]->totalLength = 100;
  plan.owned[0]->totalLength = 1000;  // flown already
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

TEST_F(FlightPlanWindowTest, EditingThePlan) {
  screen.press(irr::KEY_F5);
  plan.calls.clear();
  screen.tap(window->getDownButton());
  screen.tap(window->getUpButton());
  EXPECT_EQ(plan.calls, (std::vector<std::string>{"forwards", "course", "backwards", "course"}));

  irr::SEvent changed{};
  changed.EventType = irr::EET_GUI_EVENT;
  changed.GUIEvent.EventType = irr::gui::EGET_LISTBOX_CHANGED;
  changed.GUIEvent.Caller = window->getList();
  window->getList()->setSelected(2);
  plan.calls.clear();
  EXPECT_TRUE(screen.panels->processEvent(changed));
  EXPECT_EQ(plan.calls, (std::vector<std::string>{"current 2", "course"}));

  // Deleting asks first; deleting the last procedure leaves the list and its buttons disabled.
  for (size_t left = 3; left > 0; --left) {
    screen.tap(window->getDeleteButton());
    ASSERT_NE(window->getRemovalBox(), nullptr);
    screen.tap(window->getRemovalBox()->getPositiveButton());
    EXPECT_EQ(plan.all.size(), left - 1);
  }
  EXPECT_EQ(window->getList()->getItemCount(), 0u);
  EXPECT_FALSE(window->getDeleteButton()->isEnabled());
  EXPECT_FALSE(window->getUpButton()->isEnabled());
  EXPECT_FALSE(window->getList()->isEnabled());
}

}  // namespace
