#include "FrameGate.h"
#include "ManualClock.h"
#include "redrawRequest.h"
#include "timing.h"

#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

using namespace irr;

namespace {

class FrameGateTest : public ::testing::Test {
 protected:
  FrameGateTest() : device(createDevice(video::EDT_NULL, core::dimension2du(800, 480))) { takeRedrawRequest(); }
  ~FrameGateTest() override { device->drop(); }

  // How many of the passes draw, the clock moving on by stepMs before each.
  int drawnOf(FrameGate& gate, int passes, uint64_t stepMs = 36) {
    int drawn = 0;
    for (int i = 0; i < passes; ++i) {
      clock.advanceMs(stepMs);
      drawn += gate.shallDraw();
    }
    return drawn;
  }

  ManualClock clock{50.0};
  IrrlichtDevice* device;
};

TEST_F(FrameGateTest, AnUnchangedScreenIsDrawnOnce) {
  FrameGate gate(device);
  EXPECT_EQ(drawnOf(gate, 100), 1);
}

TEST_F(FrameGateTest, EachChangeIsDrawnOnce) {
  struct Case {
    const char* change;
    void (*make)(IrrlichtDevice*);
  };
  const Case cases[] = {
      {"a redraw request", [](IrrlichtDevice*) { requestRedraw(); }},
      {"two requests before one pass", [](IrrlichtDevice*) {
         requestRedraw();
         requestRedraw();
       }},
      {"a new window size", [](IrrlichtDevice* d) { d->getVideoDriver()->OnResize(core::dimension2du(1024, 600)); }},
  };
  for (const Case& c : cases) {
    FrameGate gate(device);
    drawnOf(gate, 3);
    c.make(device);
    EXPECT_EQ(drawnOf(gate, 10), 1) << c.change;
  }
}

// The engine's caret blinks with time alone, so a focused edit box is drawn often enough for it.
TEST_F(FrameGateTest, AFocusedEditBoxIsDrawnAsOftenAsItsCaretBlinks) {
  gui::IGUIEnvironment* environment = device->getGUIEnvironment();
  gui::IGUIEditBox* box = environment->addEditBox(L"text", core::recti(10, 10, 200, 40));
  FrameGate gate(device);
  drawnOf(gate, 1);
  environment->setFocus(box);
  // 36 passes of 36 ms: about 1.3 s, a draw every 175 ms at most (every fifth pass).
  EXPECT_EQ(drawnOf(gate, 36), 36 / 5);
  environment->removeFocus(box);
  // The caret's last phase was asked for ahead: it is drawn within the next 175 ms, then no more.
  drawnOf(gate, 5);
  EXPECT_EQ(drawnOf(gate, 36), 0);
  box->remove();
}

// A modal loop drew over the screen of the loop it interrupted: that loop draws again.
TEST_F(FrameGateTest, TheLoopUnderAModalLoopDrawsAgainWhenItEnds) {
  FrameGate mainLoop(device);
  drawnOf(mainLoop, 3);
  {
    FrameGate modal(device);
    EXPECT_EQ(drawnOf(modal, 3), 1);
    EXPECT_EQ(drawnOf(mainLoop, 1), 0);
  }
  EXPECT_EQ(drawnOf(mainLoop, 3), 1);
}

TEST(FrameGateEvents, EveryEventButALogTextAsksForARedraw) {
  struct Case {
    EEVENT_TYPE type;
    bool redraw;
  };
  const Case cases[] = {{EET_MOUSE_INPUT_EVENT, true}, {EET_KEY_INPUT_EVENT, true}, {EET_GUI_EVENT, true},
                        {EET_USER_EVENT, true},        {EET_LOG_TEXT_EVENT, false}};
  for (const Case& c : cases) {
    SEvent event{};
    event.EventType = c.type;
    takeRedrawRequest();
    FrameGate::requestRedrawFor(event);
    EXPECT_EQ(takeRedrawRequest(), c.redraw) << c.type;
  }
}

// A region asked for alone is drawn alone, cut to the window, while the window is as it was last
// drawn; with anything else asked, or a changed window, the whole window is drawn.
TEST_F(FrameGateTest, ARegionAskedAloneIsDrawnAlone) {
  FrameGate gate(device);
  drawnOf(gate, 1);
  const ScreenRegion clockRow{700, 400, 900, 500};
  requestRedrawAt(getMilliSecs() + 100, clockRow);
  clock.advanceMs(100);
  FrameGate::Frame frame = gate.nextFrame();
  EXPECT_TRUE(frame.draw);
  EXPECT_FALSE(frame.whole);
  EXPECT_EQ(frame.region, core::recti(700, 400, 800, 480));
  EXPECT_EQ(drawnOf(gate, 10), 0);

  struct Case {
    const char* with;
    void (*make)(IrrlichtDevice*);
  };
  const Case cases[] = {
      {"a redraw request", [](IrrlichtDevice*) { requestRedraw(); }},
      {"a new window size", [](IrrlichtDevice* d) { d->getVideoDriver()->OnResize(core::dimension2du(1024, 600)); }},
  };
  for (const Case& c : cases) {
    requestRedrawAt(getMilliSecs() + 100, clockRow);
    c.make(device);
    clock.advanceMs(100);
    frame = gate.nextFrame();
    EXPECT_TRUE(frame.draw && frame.whole) << c.with;
    EXPECT_EQ(drawnOf(gate, 10), 0) << c.with;
  }
  // Outside the window it shows nothing.
  requestRedrawAt(getMilliSecs() + 100, ScreenRegion{2000, 0, 2100, 50});
  clock.advanceMs(100);
  EXPECT_FALSE(gate.nextFrame().draw);
}

}  // namespace
