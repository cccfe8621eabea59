// The checklist panel on the NULL driver: the scratchpad's strokes, and the checklists of the
// aircraft profiles created, edited and removed through fake profiles.

#include "BeautifulListBox.h"
#include "CMBox.h"
#include "CheckListPanel.h"
#include "CheckListPanelFactory.h"
#include "IAircraft.h"
#include "IAircraftManager.h"
#include "InstrumentFixture.h"

#include <IGUIButton.h>
#include <IGUIComboBox.h>
#include <IGUIEnvironment.h>

#include <cmath>

using namespace irr;

namespace {

// A profile whose editor answers as told and, when confirmed, names the checklist.
struct FakeAircraft : IAircraft {
  // Starts without checklists; the editor confirms unless confirm is cleared.
  explicit FakeAircraft(std::string name) : name(std::move(name)) {}
  std::string getName() override { return name; }
  int getCheckListCount() override { return static_cast<int>(lists.size()); }
  const CheckList& getCheckList(int i) override { return lists[static_cast<size_t>(i)]; }
  int getVno() override { return -1; }
  VSpeeds getVSpeeds() override { return {}; }
  // Appends an empty checklist and returns its index. It stays in the list until removeCheckList()
  // is called, even if its editing is cancelled.
  int createCheckList() override {
    lists.emplace_back();
    return getCheckListCount() - 1;
  }
  // The index is recorded whether or not the edit is confirmed, so a test can see which checklist
  // was opened. On a cancel the checklist stays unchanged.
  bool editCheckList(int i) override {
    edited.push_back(i);
    if (confirm) lists[static_cast<size_t>(i)] = {"edited", {"one", "two"}};
    return confirm;
  }
  // Removing a checklist moves the later ones down by one, so their indices change.
  void removeCheckList(int i) override {
    if (i >= 0 && i < getCheckListCount()) lists.erase(lists.begin() + i);
  }
  std::string name;
  std::vector<CheckList> lists;
  bool confirm = true;
  std::vector<int> edited;
};

struct FakeAircraftManager : IAircraftManager {
  int getAircraftCount() override { return static_cast<int>(profiles.size()); }
  IAircraft* getAircraft(int i) override {
    return i >= 0 && i < getAircraftCount() ? profiles[static_cast<size_t>(i)] : nullptr;
  }
  int getCurrentAircraftIndex() override { return current; }
  // Failed saves are counted too, so saves tells how often the panel tried, not how often it
  // succeeded.
  bool saveAircrafts(bool flag) override {
    EXPECT_TRUE(flag);
    ++saves;
    return writable;
  }
  // The profiles are not owned, and null entries are allowed to stand for a missing profile.
  std::vector<IAircraft*> profiles;
  int current = 0;
  int saves = 0;
  bool writable = true;
};

// Builds the event as the GUI would send it, a button click unless told otherwise, so tests can
// hand it straight to the panel.
SEvent guiEvent(gui::IGUIElement* caller, gui::EGUI_EVENT_TYPE kind = gui::EGET_BUTTON_CLICKED) {
  SEvent event{};
  event.EventType = EET_GUI_EVENT;
  event.GUIEvent.EventType = kind;
  event.GUIEvent.Caller = caller;
  return event;
}

// The button state is set apart from the kind of event, so a move can be sent with the left button
// already released.
SEvent pointer(EMOUSE_INPUT_EVENT kind, int x, int y, bool leftHeld) {
  SEvent event = mouseAt(kind, x, y);
  event.MouseInput.ButtonStates = leftHeld ? EMBSM_LEFT : 0;
  return event;
}

class CheckListPanelTest : public InstrumentTest {
 protected:
  // The null between the two profiles makes index and row differ: Cessna is profile 2 but row 1 of
  // the aircraft box. The manager is set here, before a test builds its panel.
  CheckListPanelTest() {
    cessna.lists = {{"Before start", {"Brakes", "Fuel"}}, {"Landing", {"Flaps"}}};
    aircraft.profiles = {&piper, nullptr, &cessna};
    aircraft.current = 2;
    panels->setAircraftManager(&aircraft);
  }

  std::wstring row(BeautifulListBox* list, u32 i) const { return list->getListItem(i); }
  // Selects first and then sends the change event by hand, so the panel finds the new row when it
  // handles it. Row 0 is the scratchpad, and checklist i is in row i + 1.
  void choose(CheckListPanel& panel, int checkList) {
    panel.getCheckListBox()->setSelected(checkList);
    panel.processEvent(guiEvent(panel.getCheckListBox(), gui::EGET_LISTBOX_CHANGED));
  }
  CMBox* openBox() const {
    for (gui::IGUIElement* child : device->getGUIEnvironment()->getRootGUIElement()->getChildren())
      if (auto* box = dynamic_cast<CMBox*>(child)) return box;
    return nullptr;
  }

  FakeAircraft piper{"Piper"};
  FakeAircraft cessna{"Cessna"};
  FakeAircraftManager aircraft;
  const core::rect<int> rect{0, 0, 800, 600};
};

TEST_F(CheckListPanelTest, ATapLeavesASmallSquareAndADragGrowsOnlyBySteps) {
  CheckListPanel panel(context.get(), uses());
  panel.render(rect);
  // The minimum step is a squared distance, hence the root for the length in pixels.
  const int d2 = panel.getMinimumStep();
  const double step = std::sqrt(static_cast<double>(d2));
  // The step has to be longer than 2 pixels for the moves below: rounded down and doubled, it is
  // then sure to exceed itself. With 5, the step is 2.24, small is 2 and the second move reaches
  // 4.
  ASSERT_GT(d2, 4);

  EXPECT_FALSE(panel.processEvent(pointer(EMIE_LMOUSE_PRESSED_DOWN, 100, 100, true)));
  EXPECT_FALSE(panel.processEvent(pointer(EMIE_LMOUSE_LEFT_UP, 100, 100, false)));
  ASSERT_EQ(panel.getStrokes().size(), 1u);
  const CheckListPanel::Stroke& tap = panel.getStrokes()[0];
  // A tap becomes a closed square around the pointer: four corners and the first one again, with
  // sides of one step.
  ASSERT_EQ(tap.size(), 5u);
  EXPECT_NEAR(tap[0].X, 100 - step / 2, 1e-4);
  EXPECT_NEAR(tap[2].X - tap[0].X, step, 1e-4);
  EXPECT_NEAR(tap[2].Y - tap[0].Y, step, 1e-4);
  EXPECT_EQ(tap[4], tap[0]);

  // Steps of at most the minimum step add nothing until the distance from the last kept point
  // exceeds it.
  const int small = static_cast<int>(step);
  panel.processEvent(pointer(EMIE_LMOUSE_PRESSED_DOWN, 200, 200, true));
  panel.processEvent(pointer(EMIE_MOUSE_MOVED, 200 + small, 200, true));
  EXPECT_TRUE(panel.getStrokes()[1].empty());
  panel.processEvent(pointer(EMIE_MOUSE_MOVED, 200 + 2 * small, 200, true));
  // The starting point is stored together with the first point far enough away, so the stroke goes
  // from none to two points.
  ASSERT_EQ(panel.getStrokes()[1].size(), 2u);
  EXPECT_EQ(panel.getStrokes()[1][0], core::vector2d<float>(200, 200));
  EXPECT_EQ(panel.getStrokes()[1][1], core::vector2d<float>(200.0f + 2 * small, 200));
  // A move with the button up means the release was missed: its point is still added, and the
  // stroke ends there.
  panel.processEvent(pointer(EMIE_MOUSE_MOVED, 400, 200, false));
  EXPECT_EQ(panel.getStrokes()[1].size(), 3u);
  // The stroke has ended: moving on draws nothing more, and outside the panel nothing is consumed.
  panel.processEvent(pointer(EMIE_MOUSE_MOVED, 500, 200, true));
  EXPECT_EQ(panel.getStrokes()[1].size(), 3u);
  // x = 900 is beyond the panel's 800, so the press is passed on and starts no stroke.
  EXPECT_TRUE(panel.processEvent(pointer(EMIE_LMOUSE_PRESSED_DOWN, 900, 200, true)));
  EXPECT_EQ(panel.getStrokes().size(), 2u);
}

TEST_F(CheckListPanelTest, TheChosenAircraftsChecklistsAndTheScratchpadKeepItsDrawing) {
  CheckListPanel panel(context.get(), uses());
  // The missing profile is skipped, and the current one is still the one chosen.
  ASSERT_EQ(panel.getAircraftBox()->getItemCount(), 2u);
  EXPECT_EQ(std::wstring(panel.getAircraftBox()->getItem(static_cast<u32>(panel.getAircraftBox()->getSelected()))),
            L"Cessna");
  panel.render(rect);
  BeautifulListBox* lists = panel.getCheckListBox();
  // The scratchpad's row comes before the two checklists of the Cessna.
  ASSERT_EQ(lists->getItemCount(), 3u);
  EXPECT_EQ(row(lists, 0), L"Scratchpad");
  EXPECT_EQ(row(lists, 2), L"Landing");
  EXPECT_EQ(lists->getSelected(), 0);
  EXPECT_FALSE(panel.getItemBox()->isVisible());
  EXPECT_FALSE(panel.getEditButton()->isVisible());
  // Remove stays available for the scratchpad, where it clears the drawing; there is nothing to
  // edit there.
  EXPECT_TRUE(panel.getRemoveButton()->isVisible());

  panel.processEvent(pointer(EMIE_LMOUSE_PRESSED_DOWN, 300, 300, true));
  panel.processEvent(pointer(EMIE_LMOUSE_LEFT_UP, 300, 300, false));
  choose(panel, 1);
  panel.render(rect);
  ASSERT_EQ(panel.getItemBox()->getItemCount(), 2u);
  EXPECT_EQ(row(panel.getItemBox(), 1), L"Fuel");
  EXPECT_TRUE(panel.getEditButton()->isVisible());
  // A checklist on show: the panel still takes the pointer, but draws nothing.
  EXPECT_FALSE(panel.processEvent(pointer(EMIE_LMOUSE_PRESSED_DOWN, 350, 300, true)));
  EXPECT_FALSE(panel.processEvent(pointer(EMIE_LMOUSE_LEFT_UP, 350, 300, false)));
  choose(panel, 0);
  // The one stroke is the tap at 300, 300. Showing a checklist did not erase it, and the tap at
  // 350, 300 added none.
  EXPECT_EQ(panel.getStrokes().size(), 1u);

  // Another aircraft: its (empty) list of checklists.
  panel.getAircraftBox()->setSelected(0);
  panel.processEvent(guiEvent(panel.getAircraftBox(), gui::EGET_COMBO_BOX_CHANGED));
  EXPECT_EQ(lists->getItemCount(), 1u);
}

TEST_F(CheckListPanelTest, NewAndEditSaveWhatTheEditorConfirmsAndACancelledNewChecklistIsRemoved) {
  CheckListPanel panel(context.get(), uses());
  panel.render(rect);
  cessna.confirm = false;
  panel.processEvent(guiEvent(panel.getNewButton()));
  EXPECT_EQ(cessna.lists.size(), 2u);
  // The new checklist was created at index 2, opened in the editor and taken out again, without a
  // save.
  EXPECT_EQ(cessna.edited, std::vector<int>{2});
  EXPECT_EQ(aircraft.saves, 0);

  cessna.confirm = true;
  panel.processEvent(guiEvent(panel.getNewButton()));
  ASSERT_EQ(cessna.lists.size(), 3u);
  EXPECT_EQ(aircraft.saves, 1);
  // The new checklist has index 2 and so appears in row 3, while the selection returns to the
  // scratchpad.
  EXPECT_EQ(row(panel.getCheckListBox(), 3), L"edited");
  EXPECT_EQ(panel.getCheckListBox()->getSelected(), 0);
  EXPECT_EQ(panel.getItemBox()->getItemCount(), 0u);

  choose(panel, 1);
  panel.processEvent(guiEvent(panel.getEditButton()));
  // Row 1 has to reach the editor as checklist 0, because the scratchpad takes up row 0.
  EXPECT_EQ(cessna.edited.back(), 0);
  EXPECT_EQ(aircraft.saves, 2);
  EXPECT_EQ(panel.getCheckListBox()->getSelected(), 0);
  EXPECT_EQ(row(panel.getCheckListBox(), 1), L"edited");
}

TEST_F(CheckListPanelTest, RemoveEmptiesTheScratchpadAtOnceAndAsksBeforeRemovingAChecklist) {
  CheckListPanel panel(context.get(), uses());
  panel.render(rect);
  panel.processEvent(pointer(EMIE_LMOUSE_PRESSED_DOWN, 300, 300, true));
  panel.processEvent(pointer(EMIE_LMOUSE_LEFT_UP, 300, 300, false));
  // With the scratchpad selected, the strokes go at once and no question is asked.
  panel.processEvent(guiEvent(panel.getRemoveButton()));
  EXPECT_TRUE(panel.getStrokes().empty());
  EXPECT_EQ(openBox(), nullptr);

  choose(panel, 2);
  panel.processEvent(guiEvent(panel.getRemoveButton()));
  CMBox* question = openBox();
  ASSERT_NE(question, nullptr);
  EXPECT_EQ(std::wstring(question->getTextElement()->getText()), L"Do you really want to delete the selected Checklist?");
  // The test delivers the answer to the panel itself and then lets the box close. The panel acts
  // on the event it is given.
  panel.processEvent(guiEvent(question, gui::EGET_MESSAGEBOX_NO));
  question->OnNegative();
  EXPECT_EQ(cessna.lists.size(), 2u);

  panel.processEvent(guiEvent(panel.getRemoveButton()));
  question = openBox();
  panel.processEvent(guiEvent(question, gui::EGET_MESSAGEBOX_YES));
  question->OnPositive();
  ASSERT_EQ(cessna.lists.size(), 1u);
  // Row 2 was checklist 1, so "Landing" is gone and "Before start" remains; one save followed.
  EXPECT_EQ(cessna.lists[0].name, "Before start");
  EXPECT_EQ(aircraft.saves, 1);

  // The selection went back to the scratchpad before the answer: nothing is removed.
  choose(panel, 1);
  panel.processEvent(guiEvent(panel.getRemoveButton()));
  question = openBox();
  // The answer applies to the row selected when it arrives, and row 0 stands for no checklist.
  choose(panel, 0);
  panel.processEvent(guiEvent(question, gui::EGET_MESSAGEBOX_YES));
  question->OnPositive();
  EXPECT_EQ(cessna.lists.size(), 1u);
}

// A save that fails is told in a box; the edited list stays in the panel.
TEST_F(CheckListPanelTest, AFailedSaveIsToldAndTheEditKept) {
  CheckListPanel panel(context.get(), uses());
  panel.render(rect);
  aircraft.writable = false;
  panel.processEvent(guiEvent(panel.getNewButton()));
  EXPECT_EQ(aircraft.saves, 1);
  CMBox* box = openBox();
  ASSERT_NE(box, nullptr);
  // rfind() with position 0 tests only for the beginning, so the rest of the message may vary.
  EXPECT_EQ(std::wstring(box->getTextElement()->getText()).rfind(L"Error: the checklists could not be saved", 0), 0u);
  // The confirmed checklist is kept in the profile and in the list although saving failed, so the
  // work is not lost.
  EXPECT_EQ(cessna.lists.size(), 3u);
  EXPECT_EQ(row(panel.getCheckListBox(), 3), L"edited");
  box->OnPositive();
}

TEST_F(CheckListPanelTest, WithoutAnAircraftOnlyTheScratchpadIsOffered) {
  // Takes away the manager set by the fixture before the factory makes its panel.
  panels->setAircraftManager(nullptr);
  CheckListPanelFactory factory(context.get(), uses());
  std::unique_ptr<IPanel> made(factory.Create());
  auto& panel = static_cast<CheckListPanel&>(*made);
  EXPECT_EQ(panel.factory, &factory);
  EXPECT_EQ(panel.getName(), "CheckListPanel");
  panel.render(rect);
  EXPECT_EQ(panel.getCheckListBox()->getItemCount(), 1u);
  EXPECT_FALSE(panel.getEditButton()->isVisible());
  // Without an aircraft there is nowhere to create a checklist, so the click must do nothing.
  panel.processEvent(guiEvent(panel.getNewButton()));
  EXPECT_EQ(aircraft.saves, 0);
  // Leaving the page hides the panel's controls, which are GUI elements and would otherwise stay
  // on the screen.
  panel.OnPageChange();
  EXPECT_FALSE(panel.getCheckListBox()->isVisible());
  EXPECT_FALSE(panel.getHelpButton()->isVisible());

  IniFile ini;
  // There are no options to ask for: setup succeeds at once and stores a sensor count of 0.
  EXPECT_TRUE(factory.setup(&ini, "P2"));
  EXPECT_EQ(ini.get("P2", "SensorCount"), "0");
}

}  // namespace
