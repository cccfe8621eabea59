#include "IChartElement.h"
#include "ManualClock.h"
#include "convertTo.h"
#include "MapHarness.h"
#include "MapTesting.h"
#include "widgets/InputEvents.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIComboBox.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <gtest/gtest.h>

namespace {

// A full-screen map panel on a NULL device of 1280 x 720 with its buttons and creation window.
class MapButtonsTest : public ::testing::Test {
 protected:
  MapButtonsTest() : device(createNullDevice(1280, 720)) {
    harness = std::make_unique<MapHarness>(device, std::vector<Airport>{});
    map = harness->load(0, 0, 1, 1);
    harness->fly({8.5, 50.0}, 0);
  }
  ~MapButtonsTest() override {
    harness.reset();
    device->drop();
  }

  irr::gui::IGUIButton* button(MapButtons::Click which) { return map->getButtons().get(which); }
  bool click(irr::gui::IGUIElement* caller) {
    return map->processEvent(guiEvent(irr::gui::EGET_BUTTON_CLICKED, caller));
  }
  bool toggle(irr::gui::IGUICheckBox* box) {
    box->setChecked(!box->isChecked());
    return map->processEvent(guiEvent(irr::gui::EGET_CHECKBOX_CHANGED, box));
  }
  // Moves the view off the aircraft, as a pan does.
  void pan() {
    map->viewMode = Map2DView::FREE;
    map->mapOffset = {0.2, 0.1};
    map->getPointer().panSpeed = irr::core::vector2d<double>(3, 4);
  }
  std::wstring positionText() { return map->getCreateWindow().getPositionText()->getText(); }

  irr::IrrlichtDevice* device;
  ManualClock clock{100.0};
  std::unique_ptr<MapHarness> harness;
  Map2D* map = nullptr;
};

TEST_F(MapButtonsTest, TheMenuButtonOpensTheRowAndCloseShutsIt) {
  harness->frame();
  EXPECT_TRUE(button(MapButtons::MENU)->isVisible());
  for (MapButtons::Click b : {MapButtons::SETTINGS, MapButtons::HELP, MapButtons::ADD, MapButtons::CLOSE,
                              MapButtons::DIRECT, MapButtons::INFO}) {
    EXPECT_FALSE(button(b)->isVisible()) << b;
  }
  EXPECT_TRUE(click(button(MapButtons::MENU)));
  EXPECT_TRUE(map->getButtons().isMenuOpen());
  harness->frame();
  // Following the aircraft: the row without its close button, left to right one compass apart.
  const irr::core::recti compass = map->getControls().getAreas().compass;
  const int gap = compass.UpperLeftCorner.X;
  const int side = compass.getWidth();
  const MapButtons::Click row[] = {MapButtons::MENU, MapButtons::SETTINGS, MapButtons::HELP, MapButtons::ADD};
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(button(row[i])->isVisible()) << i;
    EXPECT_EQ(button(row[i])->getAbsolutePosition().UpperLeftCorner.X, (i + 1) * gap + i * side) << i;
    EXPECT_EQ(button(row[i])->getAbsolutePosition().getWidth(), side) << i;
  }
  EXPECT_FALSE(button(MapButtons::CLOSE)->isVisible());
  // In free mode the close button and the direct-to button under the menu button show.
  pan();
  harness->frame();
  EXPECT_TRUE(button(MapButtons::CLOSE)->isVisible());
  ASSERT_TRUE(button(MapButtons::DIRECT)->isVisible());
  EXPECT_EQ(button(MapButtons::DIRECT)->getAbsolutePosition().UpperLeftCorner.Y,
            button(MapButtons::MENU)->getAbsolutePosition().LowerRightCorner.Y);
  // The close button closes the menu, and like any click ends the free mode.
  EXPECT_TRUE(click(button(MapButtons::CLOSE)));
  EXPECT_FALSE(map->getButtons().isMenuOpen());
  EXPECT_EQ(map->viewMode, map->followMode);
  EXPECT_EQ(map->getPointer().panSpeed, irr::core::vector2d<double>(0, 0));
}

TEST_F(MapButtonsTest, ClicksEndTheFreeModeExceptTheMenuButtons) {
  // A click of a button that is not the map's ends it too.
  irr::gui::IGUIButton* elsewhere =
      device->getGUIEnvironment()->addButton({0, 0, 10, 10}, nullptr, -1, L"", nullptr);
  struct Case {
    irr::gui::IGUIElement* caller;
    bool staysFree;
  } cases[] = {{button(MapButtons::MENU), true},
               {elsewhere, false},
               {button(MapButtons::INFO), false},
               {button(MapButtons::ADD), false}};
  for (const Case& c : cases) {
    pan();
    EXPECT_TRUE(click(c.caller));
    EXPECT_EQ(map->viewMode == Map2DView::FREE, c.staysFree) << c.caller;
  }
  // Outside the free mode nothing changes.
  map->viewMode = Map2DView::TRACK_UP;
  click(elsewhere);
  EXPECT_EQ(map->viewMode, Map2DView::TRACK_UP);
  elsewhere->remove();
}

TEST_F(MapButtonsTest, TheDirectButtonAsksForADirectToTheCrosshair) {
  pan();
  harness->frame();
  const ChartPosition centre =
      map->calcChartPositionFromScreenCoordinates(
          irr::core::vector2df(map->getViewPortWidth() / 2, map->getViewPortHeight() / 2), false);
  EXPECT_TRUE(click(button(MapButtons::DIRECT)));
  ASSERT_NE(map->getLongPressPosition(), nullptr);
  EXPECT_DOUBLE_EQ(map->getLongPressPosition()->longitude, centre.longitude);
  EXPECT_DOUBLE_EQ(map->getLongPressPosition()->latitude, centre.latitude);
}

TEST_F(MapButtonsTest, TheCreationWindowListsTheTypesWaypointsFirst) {
  ElementCreationWindow& window = map->getCreateWindow();
  irr::gui::IGUIComboBox* types = window.getTypeList();
  ASSERT_EQ(types->getItemCount(), 10u);
  const irr::u32 order[] = {3, 0, 1, 2, 4, 5, 6, 7, 8, 9};
  for (irr::u32 i = 0; i < 10; ++i) EXPECT_EQ(types->getItemData(i), order[i]) << i;
  EXPECT_STREQ(types->getItem(0),
               harness->kit.factories[IChartElement::WAYPOINT]->getName().c_str());
  // Centred, three button widths plus the margins wide.
  const irr::core::recti r = window.getRect();
  const int m = static_cast<int>(0.02 * std::sqrt(1280.0 * 720.0));
  EXPECT_EQ(r.getWidth(), 2 * (3 * harness->context.getRecommendedButtonWidth() / 2 + m));
  EXPECT_EQ(r.UpperLeftCorner.X + r.LowerRightCorner.X, 1280);
  EXPECT_FALSE(window.getWindow()->isVisible());
}

TEST_F(MapButtonsTest, TheCreationWindowOffersTheMarkedCentreOrTheAircraft) {
  ElementCreationWindow& window = map->getCreateWindow();
  harness->frame();
  const ChartPosition centre =
      map->calcChartPositionFromScreenCoordinates(
          irr::core::vector2df(map->getViewPortWidth() / 2, map->getViewPortHeight() / 2), false);
  EXPECT_TRUE(click(button(MapButtons::ADD)));
  ASSERT_TRUE(window.getWindow()->isVisible());
  EXPECT_TRUE(window.getMarkedPositionCheckBox()->isChecked());
  EXPECT_FALSE(window.getAircraftPositionCheckBox()->isChecked());
  const std::wstring marked = L"Position:\n" + roundToString<wchar_t>(centre.longitude, 4) + L"° E\n" +
                              roundToString<wchar_t>(centre.latitude, 4) + L"° N";
  EXPECT_EQ(positionText(), marked);

  // Either box toggled leaves exactly one ticked, and the text follows it.
  EXPECT_TRUE(toggle(window.getAircraftPositionCheckBox()));
  EXPECT_FALSE(window.getMarkedPositionCheckBox()->isChecked());
  EXPECT_EQ(positionText(), L"Position:\n8.5000° E\n50.0000° N");
  toggle(window.getAircraftPositionCheckBox());
  EXPECT_TRUE(window.getMarkedPositionCheckBox()->isChecked());
  EXPECT_EQ(positionText(), marked);
  toggle(window.getMarkedPositionCheckBox());
  EXPECT_TRUE(window.getAircraftPositionCheckBox()->isChecked());
  EXPECT_EQ(positionText(), L"Position:\n8.5000° E\n50.0000° N");

  // Without a chosen type Create does nothing; with one the type's dialog runs and the window closes.
  window.getTypeList()->setSelected(-1);
  EXPECT_TRUE(click(window.getCreateButton()));
  EXPECT_TRUE(window.getWindow()->isVisible());
  window.getTypeList()->setSelected(0);
  EXPECT_TRUE(click(window.getCreateButton()));
  EXPECT_FALSE(window.getWindow()->isVisible());
  // Hiding the panel GUI leaves the window alone; Close hides it.
  click(button(MapButtons::ADD));
  map->OnHideGUI();
  EXPECT_TRUE(window.getWindow()->isVisible());
  EXPECT_TRUE(click(window.getCloseButton()));
  EXPECT_FALSE(window.getWindow()->isVisible());
}

}  // namespace
