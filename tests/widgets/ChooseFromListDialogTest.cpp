// The outside-cancel window and the choose-from-list dialog in both forms: built for the caller's
// loop, and waiting in a loop of its own.

#include "AggregatableGUIElementAdapter.h"
#include "AggregateGUIElement.h"
#include "ChooseFromListDialog.h"
#include "EmptyGUIElement.h"
#include "ManualClock.h"
#include "OutsideCancelWindow.h"
#include "TextInputHarness.h"
#include "redrawRequest.h"

#include <IGUIButton.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace irr;

namespace {

// Runs a step every time the GUI is drawn: the test's hand inside a dialog's own loop. Like an
// animation it asks for the next frame, so the loop draws at every pass.
class FrameHook : public gui::IGUIElement {
 public:
  FrameHook(gui::IGUIEnvironment* environment, std::function<void(int)> step)
      : gui::IGUIElement(gui::EGUIET_ELEMENT, environment, environment->getRootGUIElement(), -1,
                         core::rect<s32>(0, 0, 0, 0)),
        onFrame(std::move(step)) {
    drop();
  }
  void draw() override {
    onFrame(++frames);
    requestRedraw();
  }
  int frames = 0;

 private:
  std::function<void(int)> onFrame;
};

class OutsideCancelWindowTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    inner = ui->env->addWindow(core::rect<s32>(100, 100, 300, 200), false, L"inner");
    inner->grab();
    wrapper = new OutsideCancelWindow(ui->env, inner, 5);
  }
  void TearDown() override {
    inner->drop();
    AppTest::TearDown();
  }
  bool alive() const {
    for (gui::IGUIElement* child : ui->env->getRootGUIElement()->getChildren()) {
      if (child == wrapper) return true;
    }
    return false;
  }
  std::size_t cancellations() const { return app->hub.queuedGUIEvents(gui::EGET_MESSAGEBOX_NO).size(); }

  gui::IGUIWindow* inner = nullptr;
  OutsideCancelWindow* wrapper = nullptr;
};

TEST_F(OutsideCancelWindowTest, CoversTheScreenAndAdoptsTheWindow) {
  EXPECT_EQ(wrapper->getAbsolutePosition(), core::rect<s32>(0, 0, 1280, 800));
  EXPECT_EQ(wrapper->getParent(), ui->env->getRootGUIElement());
  EXPECT_EQ(wrapper->getID(), 5);
  EXPECT_EQ(inner->getParent(), wrapper);
  EXPECT_EQ(inner->getAbsolutePosition(), core::rect<s32>(100, 100, 300, 200));
  EXPECT_EQ(wrapper->getWrappedWindow(), inner);
}

TEST_F(OutsideCancelWindowTest, WindowOperationsReachTheWrappedWindow) {
  wrapper->setDraggable(false);
  EXPECT_FALSE(inner->isDraggable());
  wrapper->setDrawTitlebar(false);
  EXPECT_FALSE(wrapper->getDrawTitlebar());
  wrapper->setDrawBackground(false);
  EXPECT_FALSE(inner->getDrawBackground());
  EXPECT_EQ(wrapper->getCloseButton(), inner->getCloseButton());
  EXPECT_EQ(wrapper->getMinimizeButton(), inner->getMinimizeButton());
  EXPECT_EQ(wrapper->getMaximizeButton(), inner->getMaximizeButton());
  EXPECT_EQ(wrapper->getClientRect(), inner->getClientRect());
}

TEST_F(OutsideCancelWindowTest, ReleaseOnTheBorderCountsAsInside) {
  for (const core::vector2di& p : {core::vector2di(100, 100), core::vector2di(300, 200), core::vector2di(300, 150)}) {
    app->tap(p.X, p.Y);
    EXPECT_TRUE(alive()) << p.X << "," << p.Y;
  }
  EXPECT_EQ(cancellations(), 0u);
}

TEST_F(OutsideCancelWindowTest, ReleaseOnePixelOutsideCancels) {
  app->tap(301, 150);
  EXPECT_FALSE(alive());
  ASSERT_EQ(cancellations(), 1u);
  EXPECT_EQ(app->hub.queuedGUIEvents(gui::EGET_MESSAGEBOX_NO).front().Caller, wrapper);
  for (gui::IGUIElement* e = inner; e; e = e->getParent()) EXPECT_NE(e, ui->env->getRootGUIElement());
}

TEST_F(OutsideCancelWindowTest, OnlyThePlaceOfTheReleaseCounts) {
  app->press(500, 500);  // outside: the wrapper takes the focus and sees the release
  app->release(150, 150);
  EXPECT_TRUE(alive());
  EXPECT_EQ(cancellations(), 0u);
}

// The dialog built for the caller's loop.
class ChooseFromListDialogTest : public AppTest {
 protected:
  gui::IGUIFont* font() const { return ui->env->getSkin()->getFont(gui::EGDF_DEFAULT); }
  std::vector<gui::IGUIButton*> buttons;
};

TEST_F(ChooseFromListDialogTest, ColumnHoldsSpacersAroundEveryChoice) {
  const std::vector<std::wstring> labels = {L"One", L"Two", L"Three"};
  gui::IGUIWindow* window =
      createChooseFromListDialog(device, buttons, {11, 12, 13}, labels, L"Pick", 30, 31, false, false);
  ASSERT_EQ(buttons.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(buttons[i]->getID(), static_cast<s32>(11 + i));
    EXPECT_EQ(std::wstring(buttons[i]->getText()), labels[i]);
  }
  EXPECT_FALSE(window->getCloseButton()->isVisible());
  EXPECT_FALSE(window->isDraggable());
  EXPECT_FALSE(window->getDrawTitlebar());
  auto* list = static_cast<AggregateGUIElement*>(window->getElementFromId(30));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getSubElementCount(), 7u);
  for (u32 i = 0; i < 7; ++i) {
    IAggregatableGUIElement* element = list->getSubElement(i);
    EXPECT_EQ(element->getID(), 31);
    if (i % 2 == 1) {
      EXPECT_EQ(getFirstGUIElementChild(element), buttons[i / 2]) << i;
    }
  }
  // Each choice takes a row, each spacer a fifth of it.
  EXPECT_FLOAT_EQ(list->getSubElement(0)->getRecommendedSpace() * 5.0f, list->getSubElement(1)->getRecommendedSpace());
}

TEST_F(ChooseFromListDialogTest, WindowFitsTheWidestTextAndTheRows) {
  const std::wstring title = L"A title wider than every label";
  gui::IGUIWindow* window = createChooseFromListDialog(device, buttons, {1, 2}, {L"Yes", L"No"}, title, 30, 31,
                                                       false, false);
  const double s = std::sqrt(1280.0 * 800.0);
  const s32 rh = static_cast<s32>(0.049410625 * s + 0.5);
  const s32 m = static_cast<s32>(0.01 * s + 0.5);
  const s32 ww = 4 * m + static_cast<s32>(font()->getDimension(title.c_str()).Width);
  const s32 wh = static_cast<s32>(3.0 * m + 1.2 * rh + rh * 1.2 * 2);
  EXPECT_EQ(window->getAbsolutePosition(), core::rect<s32>(640 - ww / 2, 400 - wh / 2, 640 + ww / 2, 400 + wh / 2));
}

TEST_F(ChooseFromListDialogTest, MissingIdsGiveButtonsWithoutId) {
  createChooseFromListDialog(device, buttons, {4}, {L"a", L"b"}, L"t", 30, 31, false, false);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->getID(), 4);
  EXPECT_EQ(buttons[1]->getID(), -1);
}

TEST_F(ChooseFromListDialogTest, OutsideClickCancelsTheWrappedDialog) {
  gui::IGUIWindow* dialog = createChooseFromListDialog(device, buttons, {1, 2}, {L"a", L"b"}, L"t", 30, 31, true, true);
  ASSERT_NE(dynamic_cast<OutsideCancelWindow*>(dialog), nullptr);
  EXPECT_EQ(dialog->getParent(), ui->env->getRootGUIElement());  // the modal screen went with its only child
  app->tap(5, 5);
  EXPECT_EQ(app->hub.queuedGUIEvents(gui::EGET_MESSAGEBOX_NO).size(), 1u);
  EXPECT_EQ(ui->env->getRootGUIElement()->getElementFromId(30, true), nullptr);
}

// The waiting form, driven from inside its loop. The dialog goes to the back of the GUI, so the
// harness's full-screen recorder must not stand above it.
class StartChooseFromListTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ui->recorder->setVisible(false);
  }
  int start(const std::vector<std::wstring>& labels, std::function<void(int)> step, bool modal = false) {
    new FrameHook(ui->env, std::move(step));
    return startChooseFromListDialog(device, {21, 22, 23}, labels, L"Variant", 40, 41,
                                     video::SColor(255, 10, 20, 30), modal);
  }
  void clickButton(s32 id) {
    gui::IGUIElement* button = ui->env->getRootGUIElement()->getElementFromId(id, true);
    ASSERT_NE(button, nullptr);
    app->tap(button->getAbsolutePosition());
  }
};

TEST_F(StartChooseFromListTest, ReturnsThePositionOfTheChosenLabel) {
  for (const bool modal : {false, true}) {
    const int chosen = start({L"First", L"Second", L"Third"}, [&](int frame) {
      if (frame == 2) clickButton(22);
    }, modal);
    EXPECT_EQ(chosen, 1) << modal;
    EXPECT_EQ(device->getEventReceiver(), &app->hub);
    EXPECT_EQ(ui->env->getRootGUIElement()->getElementFromId(40, true), nullptr);
  }
}

TEST_F(StartChooseFromListTest, FirstChoiceDiffersFromClosing) {
  EXPECT_EQ(start({L"First", L"Second"}, [&](int frame) {
              if (frame == 2) clickButton(21);
            }),
            0);
  EXPECT_EQ(start({L"First", L"Second"}, [&](int frame) {
              if (frame == 2) device->closeDevice();
            }),
            chooseFromListClosed);
  EXPECT_EQ(device->getEventReceiver(), &app->hub);
}

TEST_F(StartChooseFromListTest, NothingToChooseReturnsAtOnce) {
  int frames = 0;
  EXPECT_EQ(start({}, [&](int) { ++frames; }), chooseFromListClosed);
  EXPECT_EQ(frames, 0);
}

TEST_F(StartChooseFromListTest, ProgramSeesNoEventsMeanwhile) {
  start({L"a"}, [&](int frame) {
    app->key(KEY_KEY_X, L'x');
    if (frame == 2) clickButton(21);
  });
  EXPECT_TRUE(app->hub.queue.empty());
}

// The dialog is laid out again 0.33 s after the last size change; frames come every 0.1 s.
TEST_F(StartChooseFromListTest, ResizeRebuildsAfterTheSizeSettles) {
  ManualClock clock(100.0);
  std::vector<std::pair<int, core::rect<s32>>> builds;  // frame and place of each new dialog
  // Held while it is the one shown, so that a new dialog cannot take the address of a removed one.
  gui::IGUIElement* shown = nullptr;
  start({L"a", L"b"}, [&](int frame) {
    clock.setSecs(100.0 + 0.1 * frame);
    gui::IGUIElement* first = *ui->env->getRootGUIElement()->getChildren().begin();
    if (first != shown) {
      if (shown) shown->drop();
      (shown = first)->grab();
      builds.emplace_back(frame, shown->getAbsolutePosition());
    }
    if (frame == 3) ui->device->getVideoDriver()->OnResize(core::dimension2du(800, 1280));
    if (frame == 5) ui->device->getVideoDriver()->OnResize(core::dimension2du(900, 1280));
    if (frame == 12) clickButton(21);
  });
  if (shown) shown->drop();
  // Resized after frames 3 and 5 (noticed at 0.3 and 0.5 s): rebuilt after the frame drawn
  // more than 0.33 s after 0.5 s, which is frame 9, so frame 10 shows the new dialog.
  ASSERT_EQ(builds.size(), 2u);
  EXPECT_EQ(builds[1].first, 10);
  EXPECT_EQ(builds[0].second.getCenter().X, 640);
  EXPECT_EQ(builds[1].second.getCenter().X, 450);
}

}  // namespace
