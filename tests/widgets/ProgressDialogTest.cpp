// The progress page: at most one frame every 0.05 s, only a click on Cancel taken from the input,
// the remaining-time line, and the other GUI hidden while it is shown.

#include "DiagnosticsCapture.h"
#include "ManualClock.h"
#include "ProgressDialog.h"
#include "StandardDialogs.h"
#include "TempDir.h"
#include "TextInputHarness.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

using namespace irr;

namespace {

// Drives a progress page with a hand-set clock and a scripted event queue, and checks what it
// shows, which elements it hides and when it tells the job to stop. The fixture builds the clock
// before the page and destroys it after, because the page measures its first interval from
// construction and is not handed a clock. Tests mostly go through frame(), which sets the time and
// then renders; the page reads queued input in that same call, so events have to be queued first.
// The last two tests leave the page aside and cover element lookup and the text input dialog.
class ProgressDialogTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    // This width comes back in the placement test: the Cancel button spans x 440 to 840, which is
    // 400.
    app->context.dialogWidth = 400;
    clock = std::make_unique<ManualClock>(100.0);
    page = std::make_unique<ProgressDialog>(&app->context);
  }
  void TearDown() override {
    page.reset();
    clock.reset();
    AppTest::TearDown();
  }
  SEvent click(gui::IGUIElement* caller) const {
    SEvent event;
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    event.GUIEvent.Caller = caller;
    event.GUIEvent.Element = nullptr;
    return event;
  }
  SEvent keyPress() const {
    SEvent event;
    event.EventType = EET_KEY_INPUT_EVENT;
    event.KeyInput.Key = KEY_KEY_X;
    event.KeyInput.Char = L'x';
    event.KeyInput.PressedDown = true;
    event.KeyInput.Shift = event.KeyInput.Control = false;
    return event;
  }
  // Sets absolute time, not a step, so successive calls need values more than 0.05 s apart to be
  // drawn. The result is the page's answer to the job: true means stop.
  bool frame(double at, const wchar_t* text = L"Working", double progress = 0.0) {
    clock->setSecs(at);
    return page->renderAll(text, progress, true, true);
  }

  std::unique_ptr<ManualClock> clock;
  std::unique_ptr<ProgressDialog> page;
};

TEST_F(ProgressDialogTest, CancelButtonStartsHiddenAndFollowsTheScreen) {
  gui::IGUIButton* cancel = page->getCancelButton();
  EXPECT_FALSE(cancel->isVisible());
  EXPECT_EQ(std::wstring(cancel->getText()), L"Cancel");
  EXPECT_EQ(cancel->getParent(), ui->env->getRootGUIElement());
  page->setGUIVisible(true);
  EXPECT_TRUE(cancel->isVisible());
  // The rectangle is checked only after a drawn frame, since drawing is what lays the button out.
  frame(100.1);
  EXPECT_EQ(cancel->getAbsolutePosition(), core::rect<s32>(440, 600, 840, 640));
}

TEST_F(ProgressDialogTest, CallsWithinAFrameIntervalDrawNothingAndReadNoInput) {
  EXPECT_FALSE(frame(100.01));  // too soon after construction
  EXPECT_EQ(page->getShownText(), L"");
  // 0.06 s after construction, so this call draws. The next one, at 100.07, is only 0.01 s after
  // it and is skipped; 100.12 is 0.06 s after it and draws again.
  EXPECT_FALSE(frame(100.06));
  EXPECT_EQ(page->getShownText(), L"Working");
  app->hub.queue.push_back(keyPress());
  EXPECT_FALSE(frame(100.07, L"Later"));
  EXPECT_EQ(page->getShownText(), L"Working");
  // A skipped call must leave the key press queued. The next drawn frame takes it out and discards
  // it, as it is no click on Cancel.
  EXPECT_EQ(app->hub.queue.size(), 1u);
  EXPECT_FALSE(frame(100.12, L"Later"));
  EXPECT_EQ(page->getShownText(), L"Later");
  EXPECT_TRUE(app->hub.queue.empty());
}

// The tap lands where the hidden button was laid out. The frame still empties the queue, but the
// answer stays false.
TEST_F(ProgressDialogTest, HiddenCancelButtonCannotBeClicked) {
  frame(100.1);  // places the button
  app->tap(page->getCancelButton()->getAbsolutePosition());
  ASSERT_FALSE(app->hub.queue.empty());
  EXPECT_FALSE(frame(100.2));
  EXPECT_TRUE(app->hub.queue.empty());
}

TEST_F(ProgressDialogTest, ShownCancelButtonTakesARealClick) {
  page->setGUIVisible(true);
  frame(100.1);
  // Unlike the ready-made click events of the next test, this tap gives only a position, so the
  // GUI itself has to find the button there.
  app->tap(page->getCancelButton()->getAbsolutePosition());
  DiagnosticsCapture output;
  EXPECT_TRUE(frame(100.2));
  EXPECT_EQ(output.take(), "Cancel pressed\n");
}

TEST_F(ProgressDialogTest, CancelClickStopsTheJobAndLeavesLaterEventsQueued) {
  page->setGUIVisible(true);
  DiagnosticsCapture output;
  app->hub.queue.push_back(keyPress());
  app->hub.queue.push_back(click(ui->recorder));
  app->hub.queue.push_back(click(page->getCancelButton()));
  app->hub.queue.push_back(keyPress());
  EXPECT_TRUE(frame(100.1));
  EXPECT_EQ(output.take(), "Cancel pressed\n");
  // Of the four events, the first key press and the click on another element are discarded and the
  // Cancel click ends the reading. The one left is the second key press, kept for whoever reads
  // the queue next.
  ASSERT_EQ(app->hub.queue.size(), 1u);
  EXPECT_EQ(app->hub.queue.front().EventType, EET_KEY_INPUT_EVENT);
}

// With the button hidden the job cannot be cancelled, so a closed device does not stop it. Once
// the button is shown, the same closed device makes the next frame answer true.
TEST_F(ProgressDialogTest, ClosingWindowStopsOnlyAJobThatOffersCancel) {
  device->closeDevice();
  EXPECT_FALSE(frame(100.1));
  page->setGUIVisible(true);
  EXPECT_TRUE(frame(100.2));
}

TEST_F(ProgressDialogTest, RemainingTimeAppearsOnceThereIsAnEstimate) {
  frame(100.1, L"Copying", 0.0);
  EXPECT_EQ(page->getShownText(), L"Copying");
  // Ten frames one second apart raise the progress from 0.01 to 0.10, which gives the page a
  // steady rate to estimate from.
  for (int step = 1; step <= 10; ++step) frame(100.1 + step, L"Copying", 0.01 * step);
  const std::wstring shown = page->getShownText();
  const std::wstring line = L"Copying\n\nRemaining time (rough estimate):\n";
  ASSERT_EQ(shown.substr(0, line.size()), line);
  // 1 % a second: about 90 s are left.
  const std::wstring time = shown.substr(line.size());
  ASSERT_EQ(time.size(), 8u);
  // 90 s would read 00:01:30. Comparing four characters accepts anything below ten minutes, so the
  // test does not depend on how the estimate is smoothed.
  EXPECT_EQ(time.substr(0, 4), L"00:0");
}

TEST_F(ProgressDialogTest, LongTextIsWrappedToTheScreen) {
  std::wstring text;
  for (int i = 0; i < 60; ++i) text += L"word ";
  // Progress stays at the default 0.0, for which no remaining-time line is added. The 300
  // characters hold no line break either, so one that is found comes from wrapping.
  frame(100.1, text.c_str());
  EXPECT_NE(page->getShownText().find(L'\n'), std::wstring::npos);
}

TEST_F(ProgressDialogTest, HiddenElementsAreListedOnceAndShownAgain) {
  gui::IGUIElement* a = ui->env->addStaticText(L"a", core::rect<s32>(0, 0, 10, 10));
  gui::IGUIElement* b = ui->env->addStaticText(L"b", core::rect<s32>(0, 0, 10, 10));
  gui::IGUIElement* hidden = ui->env->addStaticText(L"c", core::rect<s32>(0, 0, 10, 10));
  hidden->setVisible(false);
  page->setGUIVisible(true);
  page->hideOtherGUI();
  // By now a, b and the recorder are already invisible. The second call must keep the list from
  // the first; rebuilding it from what is visible would lose them, and showOtherGUI() could not
  // bring them back.
  page->hideOtherGUI();
  for (gui::IGUIElement* e : {a, b, hidden, static_cast<gui::IGUIElement*>(ui->recorder)}) EXPECT_FALSE(e->isVisible());
  EXPECT_TRUE(page->getCancelButton()->isVisible());
  page->showOtherGUI();
  EXPECT_TRUE(a->isVisible());
  EXPECT_TRUE(b->isVisible());
  EXPECT_TRUE(ui->recorder->isVisible());
  // This element was invisible before the page hid anything, so restoring must leave it that way.
  EXPECT_FALSE(hidden->isVisible());
}

TEST_F(ProgressDialogTest, DestructionRestoresTheGUIAndRemovesTheButton) {
  gui::IGUIElement* a = ui->env->addStaticText(L"a", core::rect<s32>(0, 0, 10, 10));
  page->hideOtherGUI();
  gui::IGUIButton* cancel = page->getCancelButton();
  // The extra reference keeps the button alive past the page's destruction, so that its parent can
  // still be read. The drop() at the end gives it back.
  cancel->grab();
  page.reset();
  EXPECT_TRUE(a->isVisible());
  EXPECT_EQ(cancel->getParent(), nullptr);
  cancel->drop();
}

TEST_F(ProgressDialogTest, ElementRemovedWhileHiddenIsNotTouchedAfterItsEnd) {
  gui::IGUIElement* a = ui->env->addStaticText(L"a", core::rect<s32>(0, 0, 10, 10));
  page->hideOtherGUI();
  // Removal drops the parent's reference while the page still has the element on its list of
  // things to show again.
  a->remove();
  page->showOtherGUI();  // under the sanitizers a dangling pointer would show here
}

TEST_F(ProgressDialogTest, ReportedProgressNeverOffersCancel) {
  page->setGUIVisible(true);
  clock->setSecs(100.1);
  page->putOutProgress(L"Indexing", 0.5);
  EXPECT_TRUE(page->getCancelButton()->isVisible());
  EXPECT_EQ(page->getShownText(), L"Indexing");
  // The device closing does not stop progress that cannot be cancelled.
  device->closeDevice();
  // The button's visibility follows setGUIVisible() here as well: reporting progress neither hid
  // it above nor shows it again below.
  page->setGUIVisible(false);
  clock->setSecs(100.2);
  page->putOutProgress(L"Indexing", 0.5);
  EXPECT_FALSE(page->getCancelButton()->isVisible());
  EXPECT_EQ(page->getShownText(), L"Indexing");
}

TEST_F(ProgressDialogTest, MissingWaitingImageStillDrawsThePage) {
  TempDir empty;
  HomePaths elsewhere(empty.path());
  app->context.pathResolver = &elsewhere;
  // Built while the empty directory is in place, so the page finds no image there. It is a second
  // page beside the fixture's own and measures its interval from its own construction at 100.0.
  ProgressDialog bare(&app->context);
  clock->setSecs(100.1);
  EXPECT_FALSE(bare.renderAll(L"Still working", 0.5, true, true));
  EXPECT_EQ(bare.getShownText(), L"Still working");
  // The context outlives this test's local resolver, so the fixture's own has to be put back
  // before TearDown runs.
  app->context.pathResolver = &app->paths;
}

TEST(StandardDialogsTest, FindsAnElementInItsSubtreeOnly) {
  irr::IrrlichtDevice* device = createNullDevice();
  gui::IGUIEnvironment* env = device->getGUIEnvironment();
  gui::IGUIWindow* parent = env->addWindow(core::rect<s32>(0, 0, 200, 200));
  gui::IGUIElement* child = env->addStaticText(L"c", core::rect<s32>(0, 0, 10, 10), false, true, parent);
  gui::IGUIElement* grandchild = env->addStaticText(L"g", core::rect<s32>(0, 0, 5, 5), false, true, child);
  gui::IGUIElement* other = env->addStaticText(L"o", core::rect<s32>(0, 0, 5, 5));
  // The first argument is the root of the search and counts as part of its own subtree. The search
  // goes down through grandchildren but not up to parents, and a null root finds nothing.
  EXPECT_TRUE(findGUIElement(parent, parent));
  EXPECT_TRUE(findGUIElement(parent, grandchild));
  EXPECT_FALSE(findGUIElement(child, parent));
  EXPECT_FALSE(findGUIElement(parent, other));
  EXPECT_FALSE(findGUIElement(nullptr, other));
  device->drop();
}

class InputDialogTest : public WidgetTest {};

TEST_F(InputDialogTest, AsksForOneText) {
  gui::IGUIWindow* window = addInputDialog(ui->env, L"Caption", L"Name?", L"N123", false, true, 50, 51, 52);
  const s32 dw = 960;
  const s32 dh = 400;
  // Works out to (160, 66) to (1120, 466).
  EXPECT_EQ(window->getAbsolutePosition(), core::rect<s32>(640 - dw / 2, 266 - dh / 2, 640 + dw / 2, 266 + dh / 2));
  EXPECT_FALSE(window->getCloseButton()->isVisible());
  EXPECT_FALSE(window->getDrawTitlebar());
  auto* edit = static_cast<gui::IGUIEditBox*>(window->getElementFromId(50));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(std::wstring(edit->getText()), L"N123");
  gui::IGUIElement* ok = window->getElementFromId(51);
  gui::IGUIElement* cancel = window->getElementFromId(52);
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(std::wstring(ok->getText()), L"Ok");
  // Relative to the window: both buttons are 408 wide and 70 high, 24 from their side edge (960 -
  // 936) and 10 above the bottom (400 - 390), with Ok on the right.
  EXPECT_EQ(ok->getRelativePosition(), core::rect<s32>(528, 320, 936, 390));
  EXPECT_EQ(cancel->getRelativePosition(), core::rect<s32>(24, 320, 432, 390));

  // Both flags are the reverse of the first call. Ok is still created, but there is no Cancel
  // button, so looking up its id gives null.
  gui::IGUIWindow* plain = addInputDialog(ui->env, L"", L"Name?", L"", true, false, 60, 61, 62);
  EXPECT_NE(plain->getElementFromId(61), nullptr);
  EXPECT_EQ(plain->getElementFromId(62), nullptr);
}

}  // namespace
