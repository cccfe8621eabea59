// The colour picker: its window, opening with and without alpha, the controls changing the colour
// at once, Ok and Cancel, and the focus kept inside while it is open.

#include "ColorSelector.h"
#include "TextInputHarness.h"

#include <IGUIButton.h>
#include <IGUIScrollBar.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

using namespace irr;

namespace {

// Each test starts with a new picker set to opaque white, built on the application that AppTest
// provides. A test either makes an event itself and passes it to the picker, or lets real taps and
// keys queue up in app->hub and then calls pump().
class ColorSelectorTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    picker = std::make_unique<ColorSelector>(&app->context, nullptr, video::SColor(255, 255, 255, 255), true);
  }
  void TearDown() override {
    // The picker holds a pointer to app->context, so it has to go before the base class's
    // teardown.
    picker.reset();
    AppTest::TearDown();
  }
  // The owner hands the picker every queued event, as a settings form does.
  void pump() {
    while (app->hub.isEventAvailable()) picker->processEvent(app->hub.popEvent());
  }
  // Replaces the text of a row by key events, as a user would: after the end key, four backspaces
  // clear up to four characters, and text is typed into what is left. An empty text therefore
  // leaves the box empty. The picker learns of it all only in the final pump().
  void type(ColorSelector::Component row, const wchar_t* text) {
    ui->env->setFocus(picker->getEditBox(row));
    app->key(KEY_END, 0);
    for (int i = 0; i < 4; ++i) app->key(KEY_BACK, 8);
    app->type(text);
    pump();
  }
  static std::wstring text(gui::IGUIElement* element) { return element->getText(); }

  std::unique_ptr<ColorSelector> picker;
};

TEST_F(ColorSelectorTest, BuiltHiddenInTheMiddleOfTheScreen) {
  EXPECT_FALSE(picker->isVisible());
  // A window of 960 x 320 centred on the screen of 1280 x 800 starts at (1280 - 960) / 2 = 160 and
  // (800 - 320) / 2 = 240.
  picker->select(true);
  // 6 x 160 by 8 x 40 pixels.
  EXPECT_EQ(picker->getWindow()->getAbsolutePosition(), core::rect<s32>(160, 240, 1120, 560));
  EXPECT_FALSE(picker->getWindow()->getDrawTitlebar());
  EXPECT_FALSE(picker->getWindow()->isDraggable());
  // With v = 280, green runs from 3 * 280 / 14 + 10 = 70 to 5 * 280 / 14 + 10 = 110, alpha from
  // 190 to 230 and the buttons from 250 to 290.
  const s32 v = 320 - 40;
  EXPECT_EQ(picker->getEditBox(ColorSelector::GREEN)->getRelativePosition(),
            core::rect<s32>(400, 3 * v / 14 + 10, 480, 5 * v / 14 + 10));
  EXPECT_EQ(picker->getSlider(ColorSelector::ALPHA)->getRelativePosition(),
            core::rect<s32>(480, 9 * v / 14 + 10, 880, 11 * v / 14 + 10));
  // Of the window's width of 960, Cancel takes the second fifth (192 to 384) and Ok the fourth
  // (576 to 768).
  EXPECT_EQ(picker->getOkButton()->getRelativePosition(), core::rect<s32>(576, 6 * v / 7 + 10, 768, 290));
  EXPECT_EQ(picker->getCancelButton()->getRelativePosition(), core::rect<s32>(192, 6 * v / 7 + 10, 384, 290));
  EXPECT_EQ(picker->getSlider(ColorSelector::RED)->getMax(), 255);
}

TEST_F(ColorSelectorTest, SmallScreenGivesTheFullWidth) {
  // 6 x 300 = 1800 and 8 x 120 = 960 both exceed the screen of 1280 x 800, so width and height are
  // each cut to it.
  app->context.recommendedButtonWidth = 300;
  app->context.recommendedButtonHeight = 120;
  ColorSelector big(&app->context, nullptr, video::SColor(255, 0, 0, 0), false);
  big.select(false);
  EXPECT_EQ(big.getWindow()->getAbsolutePosition(), core::rect<s32>(0, 0, 1280, 800));
}

TEST_F(ColorSelectorTest, OpeningWithoutAlphaMakesTheColourOpaque) {
  picker->setColor(video::SColor(128, 10, 20, 30));
  picker->select(false);
  EXPECT_TRUE(picker->isVisible());
  EXPECT_EQ(text(picker->getEditBox(ColorSelector::RED)), L"10");
  EXPECT_EQ(text(picker->getEditBox(ColorSelector::GREEN)), L"20");
  EXPECT_EQ(text(picker->getEditBox(ColorSelector::BLUE)), L"30");
  EXPECT_EQ(picker->getSlider(ColorSelector::BLUE)->getPos(), 30);
  EXPECT_FALSE(picker->getEditBox(ColorSelector::ALPHA)->isVisible());
  EXPECT_FALSE(picker->getSlider(ColorSelector::ALPHA)->isVisible());
  EXPECT_EQ(picker->getColor(), video::SColor(255, 10, 20, 30));
  EXPECT_FALSE(picker->lastSuccess());
  EXPECT_EQ(ui->env->getFocus(), picker->getWindow());

  // The first opening replaced the alpha of 128 by 255, so the colour has to be set again before
  // alpha can be shown.
  picker->setColor(video::SColor(128, 10, 20, 30));
  picker->select(true);
  EXPECT_TRUE(picker->getSlider(ColorSelector::ALPHA)->isVisible());
  EXPECT_EQ(text(picker->getEditBox(ColorSelector::ALPHA)), L"128");
  EXPECT_EQ(picker->getColor().getAlpha(), 128u);
}

TEST_F(ColorSelectorTest, SliderSetsItsComponentAndTextAtOnce) {
  picker->setColor(video::SColor(255, 1, 2, 3));
  picker->select(true);
  gui::IGUIScrollBar* green = picker->getSlider(ColorSelector::GREEN);
  // setPos() moves the bar without posting an event, so the test builds the one that a drag would
  // send.
  green->setPos(200);
  SEvent moved;
  moved.EventType = EET_GUI_EVENT;
  moved.GUIEvent.EventType = gui::EGET_SCROLL_BAR_CHANGED;
  moved.GUIEvent.Caller = green;
  moved.GUIEvent.Element = nullptr;
  picker->processEvent(moved);
  EXPECT_EQ(picker->getColor(), video::SColor(255, 1, 200, 3));
  EXPECT_EQ(text(picker->getEditBox(ColorSelector::GREEN)), L"200");
  app->tap(picker->getCancelButton()->getAbsolutePosition());
  pump();
  EXPECT_FALSE(picker->isVisible());
  EXPECT_FALSE(picker->lastSuccess());
  // Cancel does not bring back the old colour: the green of 200 stays, and only lastSuccess()
  // tells the owner not to take it.
  EXPECT_EQ(picker->getColor().getGreen(), 200u);
}

TEST_F(ColorSelectorTest, TypedNumbersSetComponentAndSlider) {
  picker->setColor(video::SColor(255, 1, 2, 3));
  picker->select(true);
  type(ColorSelector::BLUE, L"7");
  EXPECT_EQ(picker->getColor().getBlue(), 7u);
  EXPECT_EQ(picker->getSlider(ColorSelector::BLUE)->getPos(), 7);
  type(ColorSelector::BLUE, L"");
  EXPECT_EQ(picker->getColor().getBlue(), 0u);
  // A value above 255 is limited in the colour and on the slider, while the text stays as typed so
  // that the user can go on editing.
  type(ColorSelector::RED, L"300");
  EXPECT_EQ(picker->getColor().getRed(), 255u);
  EXPECT_EQ(picker->getSlider(ColorSelector::RED)->getPos(), 255);
  EXPECT_EQ(text(picker->getEditBox(ColorSelector::RED)), L"300");
  app->tap(picker->getOkButton()->getAbsolutePosition());
  pump();
  EXPECT_FALSE(picker->isVisible());
  EXPECT_TRUE(picker->lastSuccess());
  EXPECT_EQ(picker->getColor(), video::SColor(255, 255, 2, 0));
}

TEST_F(ColorSelectorTest, FocusComesBackAtTheNextFrame) {
  gui::IGUIElement* outside = app->addEditBox(-3, L"", core::rect<s32>(0, 0, 100, 30));
  picker->select(true);
  ui->env->setFocus(picker->getEditBox(ColorSelector::GREEN));
  picker->render();
  EXPECT_EQ(ui->env->getFocus(), picker->getEditBox(ColorSelector::GREEN));
  ui->env->setFocus(outside);
  picker->render();
  EXPECT_EQ(ui->env->getFocus(), picker->getWindow());
  // Having no focused element at all counts as focus outside the window, too.
  ui->env->removeFocus(picker->getWindow());
  picker->render();
  EXPECT_EQ(ui->env->getFocus(), picker->getWindow());

  // Ok closes the picker, and from then on render() must leave the focus where others put it.
  picker->processEvent([&] {
    SEvent ok;
    ok.EventType = EET_GUI_EVENT;
    ok.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    ok.GUIEvent.Caller = picker->getOkButton();
    ok.GUIEvent.Element = nullptr;
    return ok;
  }());
  ui->env->setFocus(outside);
  picker->render();
  EXPECT_EQ(ui->env->getFocus(), outside);
}

TEST_F(ColorSelectorTest, PreviewIsASquareLeftOfTheLabels) {
  picker->select(true);
  const core::rect<s32> preview = picker->getPreviewRect();
  EXPECT_EQ(preview.getWidth(), preview.getHeight());
  // With the window's left edge at 160, the square has to lie between x = 240 and x = 400.
  EXPECT_GE(preview.UpperLeftCorner.X, 160 + 960 / 12);
  EXPECT_LE(preview.LowerRightCorner.X, 160 + 960 / 4);
}

TEST_F(ColorSelectorTest, DestructionRemovesTheWindow) {
  gui::IGUIWindow* window = picker->getWindow();
  // The extra reference keeps the window readable after the picker has gone. Walking up its
  // parents then shows that it no longer hangs below the root element.
  window->grab();
  picker.reset();
  for (gui::IGUIElement* e = window; e; e = e->getParent()) EXPECT_NE(e, ui->env->getRootGUIElement());
  window->drop();
}

}  // namespace
