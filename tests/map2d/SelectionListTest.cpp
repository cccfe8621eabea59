#include "DetailsPanel.h"
#include "MapFlightPlan.h"
#include "IChart.h"
#include "IProcedure.h"
#include "ManualClock.h"
#include "MapPageHarness.h"
#include "FlexibleFont.h"
#include "SelectionList.h"
#include "SelectionListRenderer.h"
#include "timing.h"

#include <IGUIButton.h>
#include <gtest/gtest.h>

namespace {

using irr::core::rect;
using irr::core::vector2d;

irr::SEvent::SMouseInput mouseInput(irr::EMOUSE_INPUT_EVENT kind, int x, int y, bool held) {
  irr::SEvent::SMouseInput input{};
  input.Event = kind;
  input.X = x;
  input.Y = y;
  input.ButtonStates = held ? irr::EMBSM_LEFT : 0;
  return input;
}

// Three entries of a list on a 1000 pixel high screen (the scroll threshold is 20 pixels); the
// second entry is two rows high, and the entries lie 4 pixels apart.
class SelectionListLogicTest : public ::testing::Test {
 protected:
  SelectionListLogicTest() {
    list.selectionListRows = {rect<int>(100, 10, 200, 30), rect<int>(100, 34, 200, 74), rect<int>(100, 78, 200, 98)};
  }
  void event(irr::EMOUSE_INPUT_EVENT kind, int y, bool held, int viewMode = 0, int x = 150) {
    list.processMouse(mouseInput(kind, x, y, held), viewMode, 1000, selection, selectOffset);
  }

  SelectionList list;
  std::vector<int> selection{11, 22, 33};
  int selectOffset = 0;
};

}  // namespace

TEST_F(SelectionListLogicTest, RowsAreHitWithTheirEdgesAndTheListCoversTheGapsBetweenThem) {
  const struct {
    vector2d<int> point;
    int row;
    bool over;
  } cases[] = {
      {{100, 10}, 0, true}, {{200, 30}, 0, true}, {{150, 74}, 1, true}, {{150, 32}, -1, true},
      {{150, 99}, -1, false}, {{99, 50}, -1, false}, {{201, 50}, -1, false}, {{150, 9}, -1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(list.getSelectOffsetFromMouseInRectList(c.point), c.row) << c.point.X << "," << c.point.Y;
    EXPECT_EQ(list.isOver(c.point), c.over) << c.point.X << "," << c.point.Y;
  }
  list.selectionListRows.clear();
  EXPECT_FALSE(list.isOver({150, 20}));
  EXPECT_EQ(list.getSelectOffsetFromMouseInRectList({150, 20}), -1);
}

TEST_F(SelectionListLogicTest, APressAndReleaseChoosesTheRowUnderTheRelease) {
  // A small move stays a press; the release on another row chooses that one.
  event(irr::EMIE_LMOUSE_PRESSED_DOWN, 50, true);
  EXPECT_EQ(list.listState, SelectionList::PRESSED);
  EXPECT_EQ(list.listPressAnchor, 50);
  event(irr::EMIE_MOUSE_MOVED, 69, true);
  EXPECT_EQ(list.listState, SelectionList::PRESSED);
  event(irr::EMIE_LMOUSE_LEFT_UP, 80, false);
  EXPECT_EQ(list.listState, SelectionList::IDLE);
  EXPECT_EQ(selectOffset, 2);
  EXPECT_EQ(list.listElement, 33);

  // A release in the gap chooses nothing; a move without the button held ends the press too.
  event(irr::EMIE_LMOUSE_PRESSED_DOWN, 20, true);
  event(irr::EMIE_LMOUSE_LEFT_UP, 32, false);
  EXPECT_EQ(list.listState, SelectionList::IDLE);
  EXPECT_EQ(selectOffset, 2);
  event(irr::EMIE_LMOUSE_PRESSED_DOWN, 20, true);
  event(irr::EMIE_MOUSE_MOVED, 22, false);
  EXPECT_EQ(list.listState, SelectionList::IDLE);
  EXPECT_EQ(selectOffset, 0);
  EXPECT_EQ(list.listElement, 11);

  // Presses beside the rows, and presses while the map is not free, leave the list alone.
  event(irr::EMIE_LMOUSE_PRESSED_DOWN, 50, true, 0, 300);
  EXPECT_EQ(list.listState, SelectionList::IDLE);
  event(irr::EMIE_LMOUSE_PRESSED_DOWN, 50, true);
  event(irr::EMIE_MOUSE_MOVED, 50, true, 1);
  EXPECT_EQ(list.listState, SelectionList::IDLE);
  event(irr::EMIE_LMOUSE_LEFT_UP, 50, false);
  EXPECT_EQ(selectOffset, 0);
}

TEST_F(SelectionListLogicTest, AMoveBeyondTwoPercentOfTheScreenScrollsUpButNeverBelowTheStart) {
  event(irr::EMIE_LMOUSE_PRESSED_DOWN, 90, true);
  event(irr::EMIE_MOUSE_MOVED, 70, true);
  EXPECT_EQ(list.listState, SelectionList::PRESSED);
  event(irr::EMIE_MOUSE_MOVED, 69, true);
  EXPECT_EQ(list.listState, SelectionList::SCROLLING);
  EXPECT_EQ(list.listScroll, 0);
  event(irr::EMIE_MOUSE_MOVED, 40, true);
  EXPECT_EQ(list.listScroll, -50);
  event(irr::EMIE_MOUSE_MOVED, 120, true);
  EXPECT_EQ(list.listScroll, 0);
  event(irr::EMIE_MOUSE_MOVED, 30, true);
  // The release over a row ends the scroll without choosing it.
  event(irr::EMIE_LMOUSE_LEFT_UP, 20, false);
  EXPECT_EQ(list.listState, SelectionList::IDLE);
  EXPECT_EQ(list.listScroll, -60);
  EXPECT_EQ(selectOffset, 0);

  // A new press keeps its anchor in list coordinates, so the list goes on from where it stood.
  event(irr::EMIE_LMOUSE_PRESSED_DOWN, 50, true);
  EXPECT_EQ(list.listPressAnchor, 110);
  event(irr::EMIE_MOUSE_MOVED, 80, true);
  event(irr::EMIE_MOUSE_MOVED, 60, true);
  EXPECT_EQ(list.listScroll, -50);
}

TEST_F(SelectionListLogicTest, TheScrollStartsAgainOnlyWhenTheChosenElementChanges) {
  list.followSelection(selection, 1);
  EXPECT_EQ(list.listElement, 22);
  list.listScroll = -40;
  list.followSelection(selection, 4);
  EXPECT_EQ(list.listScroll, -40);
  list.followSelection({}, 0);
  EXPECT_EQ(list.listScroll, -40);
  list.followSelection(selection, 2);
  EXPECT_EQ(list.listScroll, 0);
  EXPECT_EQ(list.listElement, 33);
}

namespace {

// Two airports at the same place under the crosshair of a full-screen map on a 1280 x 720 NULL
// device, the map moved freely so that the crosshair lies on them.
const ChartPosition SELECTION_FRANKFURT{8.57, 50.03};

class MapSelectionListTest : public ::testing::Test {
 protected:
  // onPage: the map a panel of the panel manager's page, with its details page.
  explicit MapSelectionListTest(bool onPage = false) : device(createNullDevice(1280, 720)) {
    const std::vector<Airport> airports = {{"EDDF", SELECTION_FRANKFURT}, {"EDDX", SELECTION_FRANKFURT}};
    if (onPage) {
      harness = std::make_unique<MapPageHarness>(device, airports);
    } else {
      harness = std::make_unique<MapHarness>(device, airports);
    }
    map = harness->load(0, 0, 1, 1);
    harness->fly({8.5, 50.0}, 0);
    plan = std::make_unique<MapFlightPlan>(*harness);
    harness->frame();
  }
  ~MapSelectionListTest() override {
    plan.reset();
    harness.reset();
    device->drop();
  }

  // The map moved so that the crosshair lies on the airports.
  void inspect(ChartPosition at = SELECTION_FRANKFURT) {
    map->viewMode = Map2DView::FREE;
    map->mapOffset = {at.longitude - 8.5, at.latitude - 50.0};
    map->getPointer().lastInteractionMillis = static_cast<uint32_t>(getMilliSecs());
    harness->frame();
  }
  void mouse(irr::EMOUSE_INPUT_EVENT kind, vector2d<int> at, bool held) {
    irr::SEvent event;
    event.EventType = irr::EET_MOUSE_INPUT_EVENT;
    event.MouseInput = mouseInput(kind, at.X, at.Y, held);
    map->processEvent(event);
  }
  bool click(irr::gui::IGUIElement* button) {
    irr::SEvent event;
    event.EventType = irr::EET_GUI_EVENT;
    event.GUIEvent.Caller = button;
    event.GUIEvent.Element = nullptr;
    event.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
    return map->processEvent(event);
  }
  const std::vector<rect<int>>& rows() { return map->getSelectionList().selectionListRows; }
  irr::gui::IGUIButton* button(MapButtons::Click which) { return map->getButtons().get(which); }

  irr::IrrlichtDevice* device;
  ManualClock clock{100.0};
  std::unique_ptr<MapHarness> harness;
  std::unique_ptr<MapFlightPlan> plan;
  Map2D* map = nullptr;
};

class MapSelectionListPageTest : public MapSelectionListTest {
 protected:
  MapSelectionListPageTest() : MapSelectionListTest(true) {}
  DetailsPanel* details() { return static_cast<MapPageHarness*>(harness.get())->details; }
};

}  // namespace

TEST_F(MapSelectionListTest, TheListStandsLeftOfTheZoomStripWithTheInfoButtonBesideTheChosenEntry) {
  EXPECT_TRUE(rows().empty());
  inspect();
  ASSERT_EQ(map->getHover().selection.size(), 2u);
  ASSERT_EQ(rows().size(), 2u);
  const rect<int> strip = map->getControls().getZoomStrip();
  // 0.9 of the least of 1.25 button widths, 0.3 of the panel and 0.1 of the landscape screen.
  const int bw = harness->context.getRecommendedButtonWidth();
  const int width = static_cast<int>(0.9 * std::min({1.25 * bw, 0.3 * 1280, 0.1 * 1280}));
  const int pad = static_cast<int>(0.005 * std::sqrt(1280.0 * 720.0) + 0.5);
  EXPECT_EQ(rows()[0].LowerRightCorner.X, strip.UpperLeftCorner.X);
  EXPECT_EQ(rows()[0].getWidth(), width);
  EXPECT_EQ(rows()[0].UpperLeftCorner.Y, strip.UpperLeftCorner.Y + pad);
  EXPECT_GT(rows()[0].getHeight(), 0);
  EXPECT_GE(rows()[1].UpperLeftCorner.Y, rows()[0].LowerRightCorner.Y + pad);

  // The information button, as large as the compass, sits left of the chosen (first) entry.
  const rect<int> compass = map->getControls().getAreas().compass;
  irr::gui::IGUIButton* info = button(MapButtons::INFO);
  ASSERT_TRUE(info->isVisible());
  const rect<int> placed = info->getAbsolutePosition();
  EXPECT_EQ(placed.LowerRightCorner.X, rows()[0].UpperLeftCorner.X);
  EXPECT_EQ(placed.getWidth(), compass.getWidth());
  EXPECT_EQ(placed.getCenter().Y, (rows()[0].UpperLeftCorner.Y + rows()[0].LowerRightCorner.Y) / 2);

  // Choosing the second entry by a tap on it moves the button there; the map does not pan.
  const vector2d<int> second = rows()[1].getCenter();
  mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, second, true);
  mouse(irr::EMIE_MOUSE_MOVED, second + vector2d<int>(0, 2), true);
  EXPECT_EQ(map->viewMode, Map2DView::FREE);
  mouse(irr::EMIE_LMOUSE_LEFT_UP, second + vector2d<int>(0, 2), false);
  EXPECT_EQ(map->getHover().selectOffset, 1);
  harness->frame();
  EXPECT_EQ(map->getHover().selectedIndex, 1u);
  EXPECT_EQ(button(MapButtons::INFO)->getAbsolutePosition().getCenter().Y,
            (rows()[1].UpperLeftCorner.Y + rows()[1].LowerRightCorner.Y) / 2);

  // A press on the map beside the list pans, and forgets the chosen entry.
  mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, {300, 400}, true);
  EXPECT_EQ(map->viewMode, Map2DView::DRAGGING);
  EXPECT_EQ(map->getHover().selectOffset, 0);
}

TEST_F(MapSelectionListTest, NoListWithoutElementsUnderTheCrosshairOrOutsideFreeMode) {
  inspect({8.9, 50.2});
  EXPECT_TRUE(map->getHover().selection.empty());
  EXPECT_TRUE(rows().empty());
  EXPECT_FALSE(button(MapButtons::INFO)->isVisible());
  inspect();
  ASSERT_FALSE(rows().empty());
  map->viewMode = Map2DView::NORTH_UP;
  harness->frame();
  EXPECT_TRUE(rows().empty());
  EXPECT_FALSE(button(MapButtons::INFO)->isVisible());
}

TEST_F(MapSelectionListPageTest, TheInfoButtonShowsTheChosenElementsDetailsAndEndsTheFreeMode) {
  // No element under the crosshair: nothing is shown.
  DetailsPanel* details = this->details();
  ASSERT_NE(details, nullptr);
  inspect({8.9, 50.2});
  EXPECT_TRUE(click(button(MapButtons::INFO)));
  EXPECT_EQ(details->getChosenIndex(), DetailsPanel::NO_ELEMENT);

  inspect();
  map->getHover().selectOffset = 1;
  harness->frame();
  const int chosen = map->getHover().selection[1];
  // The details page waits for the device; a closed one returns from it at once.
  device->closeDevice();
  EXPECT_TRUE(click(button(MapButtons::INFO)));
  EXPECT_EQ(details->getChosenIndex(), chosen);
  EXPECT_EQ(map->viewMode, map->followMode);
  EXPECT_FALSE(harness->context.isResizeLocked());
}

TEST_F(MapSelectionListTest, OverAnAirportTheDirectButtonStartsAProcedureToTheChosenOne) {
  inspect({8.9, 50.2});
  EXPECT_EQ(button(MapButtons::DIRECT)->getID(), harness->context.skin->getButtonStyle("mapdirect"));
  inspect();
  const int procedureStyle = harness->context.skin->getButtonStyle("mapprocedure");
  EXPECT_EQ(button(MapButtons::DIRECT)->getID(), procedureStyle);
  map->getHover().selectOffset = 1;
  harness->frame();
  EXPECT_TRUE(click(button(MapButtons::DIRECT)));
  ASSERT_TRUE((*plan)->hasActiveProcedure());
  IProcedure* target = (*plan)->getCurrentProcedure();
  EXPECT_EQ(target->getLocationChartIndex(), map->getHover().selection[1]);
  EXPECT_FALSE(harness->context.isResizeLocked());
  // The long-tap menu is not what opens here.
  EXPECT_EQ(map->getLongTapMenu().getWindow(), nullptr);
}

// The rows' layout: a title wider than the list at the smallest scale is wrapped onto at most three
// lines; the chosen entry's rectangle reaches down to its detail rows, another's covers its title
// only; entries lie pad apart, moved up by the scroll.
TEST_F(MapSelectionListTest, RowsWrapLongTitlesAndTheChosenEntryKeepsItsDetails) {
  FlexibleFont* font = harness->context.getFlexibleFont();
  ASSERT_NE(font, nullptr);
  const irr::core::vector2df scale = font->getDefaultScale();
  SelectionListRenderer::Layout layout;
  layout.zoomStrip = rect<int>(1200, 0, 1280, 720);
  layout.panelWidth = 1280;
  layout.buttonWidth = 100;
  layout.screenWidth = 1280;
  layout.screenHeight = 720;
  layout.screenUnit = 1000;
  layout.scroll = -7;
  EXPECT_EQ(SelectionListRenderer::listWidth(layout), 112);
  const std::vector<SelectionListRenderer::Entry> entries = {
      {L"EDDF", {L"Frankfurt Main", L"ATIS 118.025"}},
      {L"A name far too long for one line of the list, and of three lines either, so it is cut", {}},
      {L"EDFE", {L"Egelsbach"}},
      {L"EDFZ", {}}};
  SelectionListRenderer drawer(device->getVideoDriver(), font);
  const auto rows = drawer.draw(entries, 0, layout, rect<int>(0, 0, 1280, 720));
  const int lineHeight = static_cast<int>(font->getDimension(L"O[|I").Height);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(font->getDefaultScale(), scale);
  EXPECT_EQ(rows[0].UpperLeftCorner, vector2d<int>(1200 - 112, 5 - 7));
  EXPECT_EQ(rows[0].LowerRightCorner.X, 1200);
  // The chosen entry: its title and two detail rows.
  EXPECT_GE(rows[0].getHeight(), 3 * lineHeight / 2);
  EXPECT_EQ(rows[1].UpperLeftCorner.Y, rows[0].LowerRightCorner.Y + 5);
  EXPECT_GT(rows[1].getHeight(), lineHeight);
  EXPECT_LE(rows[1].getHeight(), 3 * lineHeight);
  // The third entry's detail row lies below its rectangle, and the next entry pad below that row.
  EXPECT_EQ(rows[2].UpperLeftCorner.Y, rows[1].LowerRightCorner.Y + 5);
  EXPECT_LT(rows[2].getHeight(), rows[0].getHeight());
  EXPECT_GT(rows[3].UpperLeftCorner.Y, rows[2].LowerRightCorner.Y + 5 + lineHeight / 2);
  EXPECT_TRUE(drawer.draw({}, 0, layout, rect<int>(0, 0, 1280, 720)).empty());
}
