#include "AggregateGUIElement.h"
#include "BeautifulGUIText.h"
#include "DiagnosticsCapture.h"
#include "FlexibleFont.h"
#include "MapFlightPlan.h"
#include "IChart.h"
#include "IProcedure.h"
#include "IrrCompat.h"
#include "ManualClock.h"
#include "MapPageHarness.h"
#include "MapTesting.h"
#include "ScrollBar.h"

#include <IGUIButton.h>
#include <IGUIWindow.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cwctype>
#include <string>
#include <vector>

namespace {

using irr::core::vector2d;

void expectAt(const ChartPosition& actual, const ChartPosition& expected) {
  EXPECT_NEAR(actual.longitude, expected.longitude, 1e-9);
  EXPECT_NEAR(actual.latitude, expected.latitude, 1e-9);
}

// Airports around Frankfurt, where the map starts; the map covers the right half of a 1280 x 720
// screen (about 0.7 by 0.6 degrees), the airports drawn as rings.
const ChartPosition FRANKFURT{8.57, 50.03};
const std::vector<Airport> nearFrankfurt = {{"EDDF", FRANKFURT}, {"EDFE", {8.64, 49.96}}};

class LongTapMenuTest : public ::testing::Test {
 protected:
  LongTapMenuTest() : device(createNullDevice(1280, 720)) {}
  ~LongTapMenuTest() override {
    plan.reset();
    harness.reset();
    device->drop();
  }

  // onPage: the map a panel of the panel manager's page.
  Map2D* makeMap(const std::vector<Airport>& airports = nearFrankfurt, bool onPage = false) {
    plan.reset();
    harness.reset();
    page = nullptr;
    if (onPage) {
      harness = std::make_unique<MapPageHarness>(device, airports);
      page = static_cast<MapPageHarness*>(harness.get());
    } else {
      harness = std::make_unique<MapHarness>(device, airports);
    }
    Map2D* map = harness->load(0.5, 0, 1, 1);
    harness->fly({8.5, 50.0}, 0);
    plan = std::make_unique<MapFlightPlan>(*harness, [this] { ++planChanges; });
    harness->frame();
    return map;
  }

  // Screen pixel of a chart position on the map.
  vector2d<int> screenPixel(Map2D* map, const ChartPosition& p) const {
    const irr::core::vector2df at = map->calcScreenCoordinatesf32(p.longitude, p.latitude, false);
    return {static_cast<int>(std::lround(at.X)) + map->viewPortX, static_cast<int>(std::lround(at.Y)) + map->viewPortY};
  }

  void mouse(Map2D* map, irr::EMOUSE_INPUT_EVENT kind, vector2d<int> at, bool held) {
    map->processEvent(mouseEvent(kind, at, held));
  }

  // A press held still for over a second, and the frame that reads its input past the second.
  LongTapMenu& longPress(Map2D* map, vector2d<int> at) {
    mouse(map, irr::EMIE_LMOUSE_PRESSED_DOWN, at, true);
    clock.advanceMs(1100);
    harness->frame();
    mouse(map, irr::EMIE_LMOUSE_LEFT_UP, at, false);
    return map->getLongTapMenu();
  }

  bool click(Map2D* map, irr::gui::IGUIElement* button) {
    irr::SEvent event;
    event.EventType = irr::EET_GUI_EVENT;
    event.GUIEvent.Caller = button;
    event.GUIEvent.Element = nullptr;
    event.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
    return map->processEvent(event);
  }

  irr::IrrlichtDevice* device;
  ManualClock clock{100.0};
  DiagnosticsCapture diagnostics;
  std::unique_ptr<MapHarness> harness;
  MapPageHarness* page = nullptr;
  std::unique_ptr<MapFlightPlan> plan;
  int planChanges = 0;
};

// The list's frame in the window: the column of rows, and the scroll bar beside it when there is one.
AggregateGUIElement* listFrame(irr::gui::IGUIWindow* window) {
  for (irr::gui::IGUIElement* child : window->getChildren()) {
    if (auto* frame = dynamic_cast<AggregateGUIElement*>(child)) return frame;
  }
  return nullptr;
}

}  // namespace

TEST_F(LongTapMenuTest, ALongPressOnAnAirportListsThePositionAndTheAirport) {
  Map2D* map = makeMap();
  const vector2d<int> at = screenPixel(map, FRANKFURT) + vector2d<int>(2, 1);
  LongTapMenu& menu = longPress(map, at);
  irr::gui::IGUIWindow* window = menu.getWindow();
  ASSERT_NE(window, nullptr);
  const std::vector<LongTapMenuItem>& items = menu.getItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].isPosition, 1);
  EXPECT_NEAR(items[0].position.longitude, map->getLongPressPosition()->longitude, 1e-12);
  EXPECT_EQ(items[0].infoButton, nullptr);
  EXPECT_NE(items[0].directButton, nullptr);
  EXPECT_NE(items[0].insertButton, nullptr);
  EXPECT_EQ(items[1].isPosition, 0);
  expectAt(harness->chart->getChartElement(items[1].index)->getPosition(), FRANKFURT);
  EXPECT_NE(items[1].infoButton, nullptr);
  EXPECT_NE(items[1].directButton, nullptr);
  EXPECT_NE(items[1].insertButton, nullptr);
  EXPECT_EQ(std::wstring(items[1].insertButton->getText()), L"Insert\nFix");
  EXPECT_EQ(std::wstring(menu.getCloseButton()->getText()), L"Close");
  // The square in the middle three fifths of the landscape screen, shrunk by four rows of 0.16 of
  // its list: a list 720 - 3 * 19.2 - b high, b the button height.
  const int b = harness->context.getRecommendedButtonHeight();
  const int list = static_cast<int>(720 - 3 * 0.02 * 960 - b);
  const int shrink = static_cast<int>(4 * 0.16f * list) / 2;
  EXPECT_EQ(window->getAbsolutePosition(), irr::core::rect<int>(280, shrink, 1000, 720 - shrink));
  EXPECT_FLOAT_EQ(menu.getRowSpace(), 0.5f);

  // Direct-to the position: the flight plan's target is there, and the menu closes.
  EXPECT_TRUE(click(map, items[0].directButton));
  EXPECT_EQ(menu.getWindow(), nullptr);
  EXPECT_TRUE(menu.getItems().empty());
  ASSERT_TRUE((*plan)->hasActiveProcedure());
  IProcedure* target = (*plan)->getCurrentProcedure();
  EXPECT_EQ(target->getLocationType(), 1u);
  EXPECT_NEAR(target->getLocationPosition().latitude, map->getLongPressPosition()->latitude, 1e-12);
  // Added, its course built, then computed again by the menu.
  EXPECT_EQ(planChanges, 3);
  EXPECT_FALSE(target->getCourse().empty());
}

// The texts of the rows, found in the window.
void collectTexts(irr::gui::IGUIElement* element, std::vector<BeautifulGUIText*>& texts) {
  if (auto* text = dynamic_cast<BeautifulGUIText*>(element)) texts.push_back(text);
  for (irr::gui::IGUIElement* child : element->getChildren()) collectTexts(child, texts);
}

// The pressed position reads as a pilot writes it, latitude first, each with its hemisphere; a
// name too long for its column shrinks to it rather than losing its end.
TEST_F(LongTapMenuTest, ThePositionReadsLatitudeFirstAndLongNamesFitTheirColumn) {
  const ChartPosition oakland{-122.22, 37.72};
  const std::string name = "KOAK San Francisco Bay Oakland International Airport, North Field and South Field";
  Map2D* map = makeMap({{name, oakland}});
  harness->fly({-122.25, 37.75}, 0);
  harness->frame();
  LongTapMenu& menu = longPress(map, screenPixel(map, oakland) + vector2d<int>(2, 1));
  ASSERT_NE(menu.getWindow(), nullptr);
  std::vector<BeautifulGUIText*> texts;
  collectTexts(menu.getWindow(), texts);
  menu.getWindow()->updateAbsolutePosition();
  harness->device->getGUIEnvironment()->drawAll();
  // "37.7xxxx°N 122.2xxxx°W": five decimals each.
  const auto isPosition = [](const std::wstring& text) {
    const std::wstring shape = L"37.00000\u00b0N 122.00000\u00b0W";
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i) {
      if (shape[i] == L'0' ? !std::iswdigit(text[i]) : text[i] != shape[i]) return false;
    }
    return true;
  };
  bool positionShown = false, nameShown = false;
  // Measured with the font the menu draws with: the one the page's settings name.
  const FlexibleFont* font = harness->context.font;
  ASSERT_NE(font, nullptr);
  for (BeautifulGUIText* text : texts) {
    const std::wstring shown = text->getText();
    positionShown = positionShown || isPosition(shown);
    nameShown = nameShown || shown == std::wstring(name.begin(), name.end());
    const float width = static_cast<float>(font->getDimension(shown.c_str()).Width) * text->getScale();
    EXPECT_LE(width, static_cast<float>(text->getAbsolutePosition().getWidth()) + 1.0f)
        << std::string(shown.begin(), shown.end());
  }
  EXPECT_TRUE(positionShown);
  EXPECT_TRUE(nameShown);
}

TEST_F(LongTapMenuTest, TheElementRowsButtonsSetTheTargetOrCloseTheMenu) {
  Map2D* map = makeMap();
  const vector2d<int> at = screenPixel(map, FRANKFURT);
  IChart* chart = harness->chart.get();
  // Insert Fix: a direct-to the airport itself.
  LongTapMenu& menu = longPress(map, at);
  ASSERT_EQ(menu.getItems().size(), 2u);
  const int airport = menu.getItems()[1].index;
  EXPECT_TRUE(click(map, menu.getItems()[1].insertButton));
  EXPECT_EQ(menu.getWindow(), nullptr);
  ASSERT_TRUE((*plan)->hasActiveProcedure());
  EXPECT_EQ((*plan)->getCurrentProcedure()->getLocationType(), IProcedure::CHART_ELEMENT_LOCATION);
  EXPECT_EQ((*plan)->getCurrentProcedure()->getLocationChartIndex(), airport);
  expectAt((*plan)->getCurrentProcedure()->getLocationPosition(), chart->getChartElement(airport)->getPosition());
  // The procedure button closes the menu before the procedure window, where the first offer is taken.
  (*plan)->deleteProcedure((*plan)->getCurrentProcedure());
  longPress(map, at);
  EXPECT_TRUE(click(map, menu.getItems()[1].directButton));
  EXPECT_EQ(menu.getWindow(), nullptr);
  ASSERT_TRUE((*plan)->hasActiveProcedure());
  EXPECT_EQ((*plan)->getCurrentProcedure()->getLocationChartIndex(), airport);
  // Buttons not of the menu are left alone; Close changes nothing. (The long press on the target's
  // knob is a drag that leaves it where it was, and the course is computed anew.)
  longPress(map, at);
  const int changes = planChanges;
  irr::gui::IGUIWindow* open = menu.getWindow();
  irr::gui::IGUIButton* stranger = device->getGUIEnvironment()->addButton({0, 0, 10, 10}, nullptr, -1, L"x");
  click(map, stranger);
  EXPECT_EQ(menu.getWindow(), open);
  EXPECT_TRUE(click(map, menu.getCloseButton()));
  EXPECT_EQ(menu.getWindow(), nullptr);
  EXPECT_EQ(planChanges, changes);
}

TEST_F(LongTapMenuTest, RowsShareTheListByHowManyElementsWereFound) {
  struct Case {
    size_t elements;
    float rowSpace;
    bool scrolls;
    bool shrinks;
  } cases[] = {{0, 1.0f, false, true}, {5, 1.0f / 6, false, false}, {6, 0.16f, false, false}, {7, 0.16f, true, false}};
  for (const Case& c : cases) {
    // c.elements airports on one spot, or none there.
    std::vector<Airport> airports;
    for (size_t i = 0; i < std::max<size_t>(c.elements, 1); ++i) airports.push_back({"ED" + std::to_string(i), FRANKFURT});
    Map2D* map = makeMap(airports);
    const ChartPosition tapped = c.elements ? FRANKFURT : ChartPosition{8.3, 50.2};
    LongTapMenu& menu = longPress(map, screenPixel(map, tapped));
    ASSERT_NE(menu.getWindow(), nullptr) << c.elements;
    EXPECT_EQ(menu.getItems().size(), c.elements + 1);
    EXPECT_FLOAT_EQ(menu.getRowSpace(), c.rowSpace) << c.elements;
    AggregateGUIElement* frame = listFrame(menu.getWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getSubElementCount(), c.scrolls ? 2u : 1u) << c.elements;
    EXPECT_EQ(menu.getWindow()->getAbsolutePosition().getHeight() < 720, c.shrinks) << c.elements;
    // An element for which no procedure is possible would have only Info; every airport takes one.
    for (size_t i = 1; i < menu.getItems().size(); ++i) EXPECT_NE(menu.getItems()[i].directButton, nullptr);
  }
}

TEST_F(LongTapMenuTest, TheTargetIsDraggedOnTheMapAndASecondFingerDropsTheDrag) {
  Map2D* map = makeMap(nearFrankfurt, true);
  (*plan)->addDirectAfterCurrent({{8.6, 50.1}, -1});
  harness->frame();
  IProcedure* target = (*plan)->getCurrentProcedure();
  const vector2d<int> knob = screenPixel(map, {8.6, 50.1});
  const vector2d<int> drop = knob + vector2d<int>(-60, 40);
  mouse(map, irr::EMIE_LMOUSE_PRESSED_DOWN, knob + vector2d<int>(3, 0), true);
  EXPECT_TRUE(map->getProcedures().isDragging());
  EXPECT_FALSE(map->getPointer().tapPending) << "a drag is no long press";
  mouse(map, irr::EMIE_MOUSE_MOVED, drop, true);
  harness->frame();
  mouse(map, irr::EMIE_LMOUSE_LEFT_UP, drop, false);
  EXPECT_FALSE(map->getProcedures().isDragging());
  EXPECT_EQ(map->viewMode, Map2DView::NORTH_UP);
  const ChartPosition expected = map->calcChartPositionFromScreenCoordinates(
      irr::core::vector2df(static_cast<float>(drop.X - map->viewPortX), static_cast<float>(drop.Y - map->viewPortY)), false);
  EXPECT_EQ((*plan)->getCurrentProcedure(), target);
  expectAt(target->getLocationPosition(), expected);

  // Locked against accidental changes, a press on the knob pans instead.
  page->panels->getSharedSettings().setAccidentalChangeLock(true);
  mouse(map, irr::EMIE_LMOUSE_PRESSED_DOWN, drop, true);
  EXPECT_FALSE(map->getProcedures().isDragging());
  mouse(map, irr::EMIE_LMOUSE_LEFT_UP, drop, false);
  page->panels->getSharedSettings().setAccidentalChangeLock(false);
  clock.advanceMs(6000);
  harness->frame();

  // A second finger ends a drag without effect.
  const vector2d<int> knobNow = screenPixel(map, target->getLocationPosition());
  mouse(map, irr::EMIE_LMOUSE_PRESSED_DOWN, knobNow, true);
  ASSERT_TRUE(map->getProcedures().isDragging());
  for (int id : {0, 1}) {
    map->processEvent(irrcompat::makeTouchEvent({id, knobNow.X + 50 * id, knobNow.Y, irrcompat::TouchAction::Pressed}));
  }
  EXPECT_FALSE(map->getProcedures().isDragging());
  expectAt(target->getLocationPosition(), expected);
}
