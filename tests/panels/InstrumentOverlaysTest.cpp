// The two overlays on their own: logging panels as the instruments, on a 1000 x 700 screen with
// buttons 40 high, and a manual whose visibility the test sets.
#include "InstrumentOverlays.h"

#include "IModalForms.h"
#include "ManualClock.h"
#include "PanelFakes.h"
#include "redrawRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using irr::core::rect;

namespace {

// Only whether the manual shows matters to the overlays.
class ManualShown final : public IModalForms {
 public:
  bool runIniSetup(IniFile*, const std::string&, const std::wstring&) override { return false; }
  bool runIniEditor(IniEditor&) override { return false; }
  bool selectPanelSettings() override { return false; }
  IManualView* getManualView() const override { return nullptr; }
  void setManualVisible() override { visible = true; }
  bool isManualVisible() const override { return visible; }
  void blockForManualExit() override {}
  void gotoAMLManualPage(const std::string&) const override {}

  bool visible = false;
};

irr::SEvent pointerAt(irr::EMOUSE_INPUT_EVENT kind, int x, int y) {
  irr::SEvent event{};
  event.EventType = irr::EET_MOUSE_INPUT_EVENT;
  event.MouseInput.Event = kind;
  event.MouseInput.X = x;
  event.MouseInput.Y = y;
  return event;
}

class InstrumentOverlaysTest : public ::testing::Test {
 protected:
  static constexpr int width = 1000;
  static constexpr int height = 700;
  static constexpr int buttonHeight = 40;
  static constexpr int smallEdge = 70;  // 1.75 button heights

  InstrumentOverlaysTest() {
    overlays.layOut(width, height, buttonHeight);
    overlays.setInstruments(attitude, compass);
  }

  // The instruments drawn by render(), in order.
  std::vector<std::string> drawn() {
    log.calls.clear();
    overlays.render();
    return log.endingWith(".render");
  }
  // Whether the overlays let the event go on to the panels.
  bool passes(irr::EMOUSE_INPUT_EVENT kind, int x, int y) { return overlays.routeEvent(pointerAt(kind, x, y)); }
  bool tap(int x, int y) {
    const bool pressPasses = passes(irr::EMIE_LMOUSE_PRESSED_DOWN, x, y);
    return !pressPasses || passes(irr::EMIE_LMOUSE_LEFT_UP, x, y);
  }

  CallLog log;
  ManualShown forms;
  InstrumentOverlays overlays{forms};
  FakePanel* attitude = new FakePanel("attitude", &log);
  FakePanel* compass = new FakePanel("compass", &log);
  const rect<int> custom{10, 20, 110, 120};
};

TEST_F(InstrumentOverlaysTest, AnOverlayIsDrawnOnlyWhileSwitchedOnInItsRectangle) {
  EXPECT_TRUE(drawn().empty());
  overlays.setAttitudeIndicatorOverlay(true, nullptr);
  EXPECT_EQ(drawn(), std::vector<std::string>{"attitude.render"});
  EXPECT_EQ(attitude->lastRect, rect<int>(0, 0, 100, 100));  // none chosen yet

  rect<int> chosen = custom;
  overlays.setAttitudeIndicatorOverlay(true, &chosen);
  overlays.setCompassOverlay(true, &chosen);
  EXPECT_EQ(drawn(), (std::vector<std::string>{"compass.render", "attitude.render"}));
  EXPECT_EQ(attitude->lastRect, custom);
  EXPECT_EQ(compass->lastRect, custom);

  // Switched off without a rectangle, and on again: the chosen one is kept.
  overlays.setAttitudeIndicatorOverlay(false, nullptr);
  EXPECT_EQ(drawn(), std::vector<std::string>{"compass.render"});
  overlays.setAttitudeIndicatorOverlay(true, nullptr);
  drawn();
  EXPECT_EQ(attitude->lastRect, custom);

  // While the manual shows they stand side by side at the top right, the attitude rightmost.
  forms.visible = true;
  drawn();
  EXPECT_EQ(attitude->lastRect, rect<int>(1000 - 166 - 15, 55, 985, 166 + 55));
  EXPECT_EQ(compass->lastRect, rect<int>(1000 - 333 - 15, 55, 1000 - 166 - 15, 166 + 55));

  // A new screen lays them out anew, both switched off.
  overlays.layOut(width, height, buttonHeight);
  EXPECT_TRUE(drawn().empty());
}

TEST_F(InstrumentOverlaysTest, SwitchingAnOverlayAsksForARedraw) {
  ManualClock clock;
  clock.advanceSecs(86400);  // past every timed ask an earlier test left
  takeRedrawRequest();
  overlays.setCompassOverlay(true, nullptr);
  EXPECT_TRUE(takeRedrawRequest());
  overlays.setAttitudeIndicatorOverlay(false, nullptr);
  EXPECT_TRUE(takeRedrawRequest());
}

// A tap (press and release) on either overlay makes both small at the bottom right, and a tap on a
// small one makes them big again; the release is kept from the panels, everything else goes on.
TEST_F(InstrumentOverlaysTest, ATapOnAnOverlaySwitchesBothBetweenSmallAndNormal) {
  rect<int> chosen = custom;
  overlays.setAttitudeIndicatorOverlay(true, &chosen);
  overlays.setCompassOverlay(true, nullptr);

  EXPECT_TRUE(passes(irr::EMIE_LMOUSE_PRESSED_DOWN, 50, 50));
  EXPECT_FALSE(passes(irr::EMIE_LMOUSE_LEFT_UP, 50, 50));
  drawn();
  EXPECT_EQ(attitude->lastRect, rect<int>(width - smallEdge, height - smallEdge, width, height));
  EXPECT_EQ(compass->lastRect, rect<int>(width - 2 * smallEdge, height - smallEdge, width - smallEdge, height));

  // A tap where the overlay stood before goes to the panels now.
  EXPECT_TRUE(tap(50, 50));
  // The small compass takes the tap back.
  EXPECT_FALSE(tap(width - smallEdge - 5, height - 5));
  drawn();
  EXPECT_EQ(attitude->lastRect, custom);
}

TEST_F(InstrumentOverlaysTest, OnlyAPressAndReleaseOnAShownOverlayIsATap) {
  rect<int> chosen = custom;
  overlays.setAttitudeIndicatorOverlay(true, &chosen);
  rect<int> compassPlace(600, 100, 700, 200);
  overlays.setCompassOverlay(true, &compassPlace);
  overlays.setCompassOverlay(false, nullptr);
  const irr::SEvent gui{};  // no pointer event
  const struct {
    const char* name;
    std::vector<std::pair<irr::EMOUSE_INPUT_EVENT, irr::core::vector2d<int>>> events;
  } cases[] = {
      {"a release without a press", {{irr::EMIE_LMOUSE_LEFT_UP, {50, 50}}}},
      {"a press outside, a release on it", {{irr::EMIE_LMOUSE_PRESSED_DOWN, {500, 500}}, {irr::EMIE_LMOUSE_LEFT_UP, {50, 50}}}},
      {"a press on it, a move away, a release on it",
       {{irr::EMIE_LMOUSE_PRESSED_DOWN, {50, 50}}, {irr::EMIE_MOUSE_MOVED, {500, 500}}, {irr::EMIE_LMOUSE_LEFT_UP, {50, 50}}}},
      {"a tap on the compass, switched off", {{irr::EMIE_LMOUSE_PRESSED_DOWN, {650, 150}}, {irr::EMIE_LMOUSE_LEFT_UP, {650, 150}}}},
  };
  for (const auto& c : cases) {
    for (const auto& e : c.events) EXPECT_TRUE(passes(e.first, e.second.X, e.second.Y)) << c.name;
    EXPECT_TRUE(overlays.routeEvent(gui)) << c.name;
  }
  drawn();
  EXPECT_EQ(attitude->lastRect, custom);

  // While the manual shows, the overlays take taps in their place there, switched on or not.
  overlays.setAttitudeIndicatorOverlay(false, nullptr);
  forms.visible = true;
  EXPECT_FALSE(tap(950, 100));
}

TEST_F(InstrumentOverlaysTest, TheInstrumentsOfALoadAreOwnedUntilReplacedOrRemoved) {
  overlays.setCompassOverlay(true, nullptr);
  auto* next = new FakePanel("next compass", &log);
  overlays.setInstruments(nullptr, next);
  EXPECT_EQ(log.endingWith(".deleted"), (std::vector<std::string>{"attitude.deleted", "compass.deleted"}));
  EXPECT_EQ(drawn(), std::vector<std::string>{"next compass.render"});
  overlays.removeInstruments();
  EXPECT_EQ(log.calls, (std::vector<std::string>{"next compass.render", "next compass.deleted"}));
  EXPECT_TRUE(drawn().empty());
}

}  // namespace
