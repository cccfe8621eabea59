// The map's options window and controls on OpenGL under Xvfb: the window drawn over the map, the
// control images where the layout puts them, and the debugging cross.

#include "ManualClock.h"
#include "MapHarness.h"
#include "SharedGLWindowTest.h"
#include "timing.h"

#include <IGUIEnvironment.h>
#include <IGUIWindow.h>

#include <cstdlib>

using irr::video::SColor;

namespace {

int difference(SColor a, SColor b) {
  return std::abs(static_cast<int>(a.getRed()) - static_cast<int>(b.getRed())) +
         std::abs(static_cast<int>(a.getGreen()) - static_cast<int>(b.getGreen())) +
         std::abs(static_cast<int>(a.getBlue()) - static_cast<int>(b.getBlue()));
}

class MapOptionsWindowGL : public SharedGLWindowTest {
 public:
  static void SetUpTestSuite() { openWindow(1280, 720); }

 protected:
  ~MapOptionsWindowGL() override { window.driver()->setViewPort(irr::core::rect<irr::s32>(0, 0, 1280, 720)); }

  // One frame of the panels and the engine's GUI, as the main loop draws it.
  void frame() {
    window.beginFrame(harness->context.skin->getBackgroundColor());
    harness->drawPanels();
    window.device()->getGUIEnvironment()->drawAll();
    window.endFrame();
  }

  std::unique_ptr<MapHarness> harness;
};

}  // namespace

TEST_F(MapOptionsWindowGL, TheOptionsWindowOverTheMap) {
  ASSERT_TRUE(window.ok());
  harness = std::make_unique<MapHarness>(window.device(), std::vector<Airport>{});
  Map2D* map = harness->load(0, 0, 1, 1);
  ASSERT_NE(map, nullptr);
  harness->fly({8.5, 50.0}, 0);
  frame();
  frame();
  // The compass shows its dial: its middle differs from the map around it.
  const irr::core::recti compass = map->getControls().getAreas().compass;
  ASSERT_FALSE(compass.getArea() == 0);
  const irr::core::vector2di middle = compass.getCenter() + harness->rect.UpperLeftCorner;
  EXPECT_GT(difference(window.pixel(middle.X, middle.Y), window.pixel(middle.X + compass.getWidth(), middle.Y)), 30);

  const irr::core::recti area = map->getOptionsWindow().getWindow()->getAbsolutePosition();
  const irr::core::vector2di probe(area.UpperLeftCorner.X + area.getWidth() / 2, area.UpperLeftCorner.Y + 3);
  const SColor before = window.pixel(probe.X, probe.Y);
  map->processEvent([&] {
    irr::SEvent event{};
    event.EventType = irr::EET_GUI_EVENT;
    event.GUIEvent.Caller = map->getButtons().get(MapButtons::SETTINGS);
    event.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
    return event;
  }());
  ASSERT_TRUE(map->getOptionsWindow().isVisible());
  frame();
  EXPECT_NE(window.pixel(probe.X, probe.Y), before);
  window.save(artefactDir() + "/map2d-options-window.png");
}

TEST_F(MapOptionsWindowGL, TheDebugCrossBlinksAtItsPositionWithItsBearing) {
  ASSERT_TRUE(window.ok());
  harness = std::make_unique<MapHarness>(window.device(), std::vector<Airport>{});
  Map2D* map = harness->load(0.5, 0, 1, 1);
  ASSERT_NE(map, nullptr);
  harness->fly({8.5, 50.0}, 0);
  frame();
  ManualClock clock(1000.45);
  const int grey = static_cast<int>(blink() * 255) % 256;
  ASSERT_GT(grey, 200);
  const ChartPosition at = map->calcChartPositionFromScreenCoordinates({200, 300}, false);
  window.beginFrame(SColor(255, 0, 0, 0));
  map->drawDebugPoint(at, 90);
  map->drawDebugPoint(map->calcChartPositionFromScreenCoordinates({200, 500}, false), Map2D::NO_BEARING);
  window.endFrame();
  const int x = harness->rect.UpperLeftCorner.X + 200;
  const int y = harness->rect.UpperLeftCorner.Y + 300;
  const int r = harness->context.getRecommendedButtonHeight() / 2;
  const SColor line(255, grey, grey, grey);
  // The cross's diagonals, and the bearing's line east beyond them; none east of the second cross.
  EXPECT_LT(difference(window.pixel(x + r / 2, y + r / 2), line), 12);
  EXPECT_LT(difference(window.pixel(x - r / 2, y + r / 2), line), 12);
  EXPECT_LT(difference(window.pixel(x + 3 * r / 2, y), line), 12);
  EXPECT_EQ(window.pixel(x + 3 * r / 2, y + 200), SColor(255, 0, 0, 0));
  EXPECT_EQ(window.pixel(x, y - r), SColor(255, 0, 0, 0));
}
