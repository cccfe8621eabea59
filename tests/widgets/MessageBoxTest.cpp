#include "CMBox.h"
#include "FixedWidthFont.h"
#include "InputEvents.h"
#include "IrrCompat.h"
#include "MessageBoxGeometry.h"
#include "WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIScrollBar.h>
#include <IGUISkin.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

using namespace irr;
using core::recti;

namespace {

// Screen 1280 × 800: √(W·H) = 1011.93, so buttons are at least 50 high and margins 20.
MessageBoxGeometry geometry(const std::wstring& text, const wchar_t* positive, const wchar_t* negative,
                            s32 textDistance = 2, u32 lineHeight = 20, f32 heightRatio = 0.75f) {
  FixedWidthFont font(10, lineHeight);
  return MessageBoxGeometry::compute({1280, 800}, 0.75f, heightRatio, textDistance, &font, text, positive, negative);
}

TEST(MessageBoxGeometry, TwoButtonsUnderAFullWidthText) {
  // 92 characters: 920 pixels, the widest text that fits 960 − 2 × 20.
  const MessageBoxGeometry g = geometry(std::wstring(92, L'x'), L"Yes", L"No");
  EXPECT_EQ(g.minimumButtonHeight, 50);
  EXPECT_EQ(g.margin, 20);
  EXPECT_EQ(g.maximumTextWidth, 920);
  EXPECT_EQ(g.textWidth, 920);
  EXPECT_EQ(g.buttonWidth, 426);  // min(1280 / 3, (920 − 20) / 2)
  EXPECT_EQ(g.buttonHeight, 50);
  EXPECT_EQ(g.textHeight, 20);
  EXPECT_EQ(g.window, recti(160, 335, 1120, 465));  // 960 × 130 centred
  EXPECT_EQ(g.textArea, recti(18, 20, 942, 40));    // widened by the text distance
  EXPECT_EQ(g.negativeButton, recti(20, 60, 446, 110));
  EXPECT_EQ(g.positiveButton, recti(514, 60, 940, 110));
  EXPECT_EQ(g.positiveCaption, L"Yes");
}

TEST(MessageBoxGeometry, LongTextIsWrappedAndScrollsWhereTheScreenIsTooSmall) {
  // 200 words of 4 letters: wrapped to lines of 920 pixels at most.
  std::wstring text;
  for (int i = 0; i < 200; ++i) text += L"word ";
  const MessageBoxGeometry g = geometry(text, L"OK", nullptr);
  EXPECT_EQ(g.text.find(L'\n'), 89u);  // 18 words a line; the blank after them became the break
  EXPECT_EQ(g.textWidth, 890);
  // 12 lines of 20 pixels fit 600 − 60 − 50 = 490: no scroll bar.
  EXPECT_EQ(g.textHeight, 240);
  EXPECT_EQ(g.fullTextHeight, 240);
  EXPECT_EQ(g.scrollBarWidth, 0);
  EXPECT_EQ(g.scrollBar, recti(0, 0, 0, 0));
  // One centred button, a third of the screen wide.
  EXPECT_EQ(g.buttonWidth, 426);
  EXPECT_EQ(g.positiveButton, recti(252, 280, 678, 330));
  EXPECT_EQ(g.negativeButton, recti(0, 0, 0, 0));

  // Lines of 50 pixels (with a button of 55) do not fit: the area is as tall as the room, the text
  // wrapped beside a scroll bar of 0.03 × √(W × H) and taller than the area.
  const MessageBoxGeometry tall = geometry(text, L"OK", nullptr, 2, 50);
  EXPECT_EQ(tall.textHeight, 485);
  EXPECT_EQ(tall.scrollBarWidth, 30);
  EXPECT_EQ(tall.scrollBar, recti(tall.textArea.LowerRightCorner.X - 30, tall.textArea.UpperLeftCorner.Y,
                                  tall.textArea.LowerRightCorner.X, tall.textArea.LowerRightCorner.Y));
  EXPECT_EQ(tall.text.find(L'\n'), 84u);  // 17 words fit the 890 − 30 − 2 pixels beside the bar
  EXPECT_EQ(tall.fullTextHeight, 12 * 50);
}

TEST(MessageBoxGeometry, MarginAndButtonHeightHaveLowerBounds) {
  // A text distance above the margin becomes the margin.
  EXPECT_EQ(geometry(std::wstring(80, L'x'), L"OK", nullptr, 30).margin, 30);
  // Captions taller than the touch size: two 30-pixel lines of a wrapped caption make 66.
  const MessageBoxGeometry g = geometry(std::wstring(92, L'x'), std::wstring(45, L'y').c_str(), L"No", 2, 30);
  EXPECT_EQ(g.positiveCaption.find(L'\n'), 38u);
  EXPECT_EQ(g.buttonHeight, 66);
}

TEST(MessageBoxGeometry, NoPositiveCaptionMeansNoButtons) {
  for (const wchar_t* negative : {static_cast<const wchar_t*>(nullptr), L"No"}) {
    const MessageBoxGeometry g = geometry(L"Just so you know", nullptr, negative);
    EXPECT_EQ(g.positiveButton, recti(0, 0, 0, 0));
    EXPECT_EQ(g.negativeButton, recti(0, 0, 0, 0));
    EXPECT_EQ(g.textWidth, 160);
  }
}

TEST(MessageBoxGeometry, ShortTextSetsTheWidthOfItsButtons) {
  // "Hello world" is 110 pixels: buttons of (110 − 20) / 2 = 45 pixels, as long as the captions fit
  // them whole; "Cancel" (60 pixels, 67 with its tenth) does not, so its box widens.
  struct Case {
    const wchar_t* positive;
    const wchar_t* negative;
    recti window, textArea, positiveButton, negativeButton;
  };
  const Case cases[] = {
      {L"OK", nullptr, {565, 335, 715, 465}, {17, 20, 133, 40}, {53, 60, 97, 110}, {0, 0, 0, 0}},
      {L"Yes", L"No", {565, 335, 715, 465}, {17, 20, 133, 40}, {85, 60, 130, 110}, {20, 60, 65, 110}},
      {L"Cancel", nullptr, {543, 335, 737, 465}, {17, 20, 177, 40}, {64, 60, 130, 110}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const MessageBoxGeometry g = geometry(L"Hello world", c.positive, c.negative, 3);
    EXPECT_EQ(g.window, c.window) << c.positive;
    EXPECT_EQ(g.textArea, c.textArea) << c.positive;
    EXPECT_EQ(g.positiveButton, c.positiveButton) << c.positive;
    EXPECT_EQ(g.negativeButton, c.negativeButton) << c.positive;
    EXPECT_EQ(g.positiveCaption, c.positive);
  }
}

TEST(MessageBoxGeometry, NarrowTextStillGetsUsableButtons) {
  // "Hi" is 20 pixels: (20 − 20) / 2 would leave buttons of no width.
  MessageBoxGeometry g = geometry(L"Hi", L"OK", L"No");
  EXPECT_EQ(g.buttonWidth, 50);
  EXPECT_EQ(g.textWidth, 120);
  EXPECT_EQ(g.negativeButton, recti(20, 60, 70, 110));
  EXPECT_EQ(g.positiveButton, recti(90, 60, 140, 110));
  EXPECT_FALSE(g.negativeButton.isRectCollided(g.positiveButton));
  // A caption wider than the touch size keeps its one line.
  g = geometry(L"Hi", L"Apply all", nullptr);
  EXPECT_EQ(g.buttonWidth, 100);  // 90 pixels of caption, 9/10 of the button
  EXPECT_EQ(g.positiveCaption, L"Apply all");
  EXPECT_GE(g.positiveButton.UpperLeftCorner.X, 0);
  EXPECT_LE(g.positiveButton.LowerRightCorner.X, g.window.getWidth());
}

// The application's receiver: keeps every GUI event that reaches the root and, as the program's
// receiver does with GUI events, reports them not handled.
class GUIEventLog : public IEventReceiver {
 public:
  bool OnEvent(const SEvent& event) override {
    if (event.EventType == EET_GUI_EVENT) events.push_back(event.GUIEvent);
    return false;
  }
  std::vector<SEvent::SGUIEvent> of(std::initializer_list<gui::EGUI_EVENT_TYPE> types) const {
    std::vector<SEvent::SGUIEvent> found;
    for (const SEvent::SGUIEvent& e : events)
      if (std::find(types.begin(), types.end(), e.EventType) != types.end()) found.push_back(e);
    return found;
  }
  std::vector<SEvent::SGUIEvent> answers() const { return of({gui::EGET_MESSAGEBOX_YES, gui::EGET_MESSAGEBOX_NO}); }
  std::vector<SEvent::SGUIEvent> events;
};

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = createNullDevice(1280, 800);
    ASSERT_NE(device, nullptr);
    device->setEventReceiver(&receiver);
    env = device->getGUIEnvironment();
  }
  void TearDown() override {
    env->clear();
    device->drop();
  }

  CMBox* ask(const wchar_t* positive = L"Yes", const wchar_t* negative = L"No", bool modal = true) {
    auto* box = new CMBox(device, L"Error: the file could not be written.", 0.75f, 0.75f, positive, negative, 11, 12,
                          modal, gui::EGUIA_UPPERLEFT, gui::EGUIA_CENTER);
    box->setPositiveCallback([this, box] { log += box->isVisible() ? "yes(visible) " : "yes "; });
    box->setNegativeCallback([this, box] { log += box->isVisible() ? "no(visible) " : "no "; });
    return box;
  }
  bool alive(CMBox* box) const {
    for (gui::IGUIElement* child : env->getRootGUIElement()->getChildren())
      if (child == box) return true;
    return false;
  }
  void mouse(EMOUSE_INPUT_EVENT kind, const core::position2di& p) {
    env->postEventFromUser(mouseEvent(kind, p.X, p.Y, kind == EMIE_LMOUSE_PRESSED_DOWN));
  }
  void click(gui::IGUIElement* element) {
    const core::position2di centre = element->getAbsolutePosition().getCenter();
    mouse(EMIE_LMOUSE_PRESSED_DOWN, centre);
    mouse(EMIE_LMOUSE_LEFT_UP, centre);
  }
  void key(EKEY_CODE code, bool down) {
    SEvent event;
    event.EventType = EET_KEY_INPUT_EVENT;
    event.KeyInput.Key = code;
    event.KeyInput.PressedDown = down;
    event.KeyInput.Char = 0;
    event.KeyInput.Shift = event.KeyInput.Control = false;
    env->postEventFromUser(event);
  }
  void back() {
    key(irrcompat::KEY_BROWSER_BACK, true);
    key(irrcompat::KEY_BROWSER_BACK, false);
  }

  IrrlichtDevice* device = nullptr;
  gui::IGUIEnvironment* env = nullptr;
  GUIEventLog receiver;
  std::string log;
};

// A box of the start-up is made while the skin still has the engine's small font; once the program's
// larger font is set, the box is laid out for it before it is drawn: the whole text is there,
// wrapped to the new measure, in a taller box.
TEST_F(MessageBoxTest, LaidOutAgainForANewSkinFont) {
  FixedWidthFont small(10, 20), large(20, 40);
  gui::IGUIFont* engineFont = env->getSkin()->getFont();
  engineFont->grab();
  env->getSkin()->setFont(&small);
  std::wstring text;
  for (int i = 0; i < 40; ++i) text += L"word ";
  auto* box = new CMBox(device, text, 0.75f, 0.75f, L"OK", nullptr, -1, -1, true, gui::EGUIA_UPPERLEFT,
                        gui::EGUIA_UPPERLEFT);
  const recti before = box->getWindow()->getRelativePosition();
  EXPECT_EQ(box->getTextElement()->getRelativePosition().getHeight(), 3 * 20);
  env->getSkin()->setFont(&large);
  env->drawAll();
  const std::wstring shown = box->getTextElement()->getText();
  EXPECT_EQ(shown.find(L'\n'), 44u);  // 9 words of 100 pixels in 920
  EXPECT_EQ(std::count(shown.begin(), shown.end(), L'\n'), 4);
  EXPECT_EQ(box->getTextElement()->getRelativePosition().getHeight(), 5 * 40);
  EXPECT_GT(box->getWindow()->getRelativePosition().getHeight(), before.getHeight());
  EXPECT_FALSE(box->getScrollBar()->isVisible());
  env->getSkin()->setFont(engineFont);
  engineFont->drop();
}

// A text taller than the screen allows scrolls: by its bar and by the mouse wheel, from its first
// line to its last.
TEST_F(MessageBoxTest, ATextTallerThanTheScreenScrolls) {
  FixedWidthFont font(10, 50);
  gui::IGUIFont* engineFont = env->getSkin()->getFont();
  engineFont->grab();
  env->getSkin()->setFont(&font);
  std::wstring text;
  for (int i = 0; i < 200; ++i) text += L"word ";
  auto* box = new CMBox(device, text, 0.75f, 0.75f, L"OK", nullptr, -1, -1, true, gui::EGUIA_UPPERLEFT,
                        gui::EGUIA_UPPERLEFT);
  gui::IGUIScrollBar* bar = box->getScrollBar();
  ASSERT_TRUE(bar->isVisible());
  gui::IGUIStaticText* shown = box->getTextElement();
  const s32 view = shown->getParent()->getRelativePosition().getHeight();
  EXPECT_EQ(shown->getRelativePosition().getHeight(), 12 * 50);
  EXPECT_EQ(bar->getMax(), 12 * 50 - view);
  EXPECT_EQ(shown->getRelativePosition().UpperLeftCorner.Y, 0);

  mouse(EMIE_MOUSE_MOVED, shown->getAbsolutePosition().getCenter());
  SEvent wheel = mouseEvent(EMIE_MOUSE_WHEEL, shown->getAbsolutePosition().getCenter().X,
                            shown->getAbsoluteClippingRect().getCenter().Y, false, -1.0f);
  env->postEventFromUser(wheel);
  EXPECT_GT(bar->getPos(), 0);
  EXPECT_EQ(shown->getRelativePosition().UpperLeftCorner.Y, -bar->getPos());

  bar->setPos(bar->getMax());
  SEvent changed;
  changed.EventType = EET_GUI_EVENT;
  changed.GUIEvent.Caller = bar;
  changed.GUIEvent.Element = nullptr;
  changed.GUIEvent.EventType = gui::EGET_SCROLL_BAR_CHANGED;
  bar->getParent()->OnEvent(changed);
  EXPECT_EQ(shown->getRelativePosition().LowerRightCorner.Y, view);
  env->getSkin()->setFont(engineFont);
  engineFont->drop();
}

TEST_F(MessageBoxTest, BuiltCentredInFrontWithFocusOnThePositiveButton) {
  env->addButton(recti(0, 0, 100, 100), nullptr, -1, L"behind");
  CMBox* box = ask();
  EXPECT_EQ(box->getReferenceCount(), 1);
  EXPECT_EQ(box->getParent(), env->getRootGUIElement());
  EXPECT_EQ(*env->getRootGUIElement()->getChildren().getLast(), box);
  EXPECT_EQ(box->getRelativePosition(), recti(0, 0, 1280, 800));
  EXPECT_EQ(box->getID(), -1);
  gui::IGUIWindow* window = box->getWindow();
  EXPECT_FALSE(window->getDrawTitlebar());
  EXPECT_FALSE(window->getCloseButton()->isVisible());
  EXPECT_TRUE(window->isNotClipped());
  EXPECT_EQ(window->getAbsolutePosition().getCenter(), core::position2di(640, 400));
  EXPECT_FALSE(box->getTextElement()->isWordWrapEnabled());
  EXPECT_STREQ(box->getTextElement()->getText(), L"Error: the file could not be written.");
  EXPECT_EQ(box->getPositiveButton()->getID(), 11);
  EXPECT_EQ(box->getNegativeButton()->getID(), 12);
  EXPECT_STREQ(box->getPositiveButton()->getText(), L"Yes");
  EXPECT_EQ(env->getFocus(), box->getPositiveButton());
  // The negative button sits left of the positive one.
  EXPECT_LT(box->getNegativeButton()->getAbsolutePosition().LowerRightCorner.X,
            box->getPositiveButton()->getAbsolutePosition().UpperLeftCorner.X);

  // A box that is not modal has no area (but for the engine's one pixel).
  box->OnNegative();
  CMBox* plain = ask(nullptr, nullptr, false);
  EXPECT_EQ(plain->getRelativePosition(), recti(0, 0, 1, 1));
  EXPECT_EQ(plain->getPositiveButton(), nullptr);
  EXPECT_EQ(env->getFocus(), plain->getWindow());
  // Not modal, not clipped: the window shows although the box has no area.
  EXPECT_EQ(plain->getWindow()->getAbsoluteClippingRect(), plain->getWindow()->getAbsolutePosition());
}

TEST_F(MessageBoxTest, ButtonsAnswerThenRunTheirCallbackThenClose) {
  CMBox* box = ask();
  gui::IGUIButton* yes = box->getPositiveButton();
  click(yes);
  std::vector<SEvent::SGUIEvent> answers = receiver.answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].EventType, gui::EGET_MESSAGEBOX_YES);
  EXPECT_EQ(answers[0].Caller, box);
  EXPECT_EQ(answers[0].Element, yes);
  EXPECT_EQ(log, "yes ");
  EXPECT_FALSE(alive(box));

  box = ask();
  gui::IGUIButton* no = box->getNegativeButton();
  click(no);
  answers = receiver.answers();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].EventType, gui::EGET_MESSAGEBOX_NO);
  EXPECT_EQ(answers[1].Element, no);
  EXPECT_EQ(log, "yes no ");
  EXPECT_FALSE(alive(box));
}

TEST_F(MessageBoxTest, BackKeyChoosesNegativeElsePositiveElseCloses) {
  CMBox* box = ask();
  key(irrcompat::KEY_BROWSER_BACK, true);
  EXPECT_TRUE(alive(box));
  key(irrcompat::KEY_BROWSER_BACK, false);
  EXPECT_FALSE(alive(box));
  box = ask(L"OK", nullptr);
  back();
  EXPECT_FALSE(alive(box));
  box = ask(nullptr, L"ignored");
  back();
  EXPECT_FALSE(alive(box));
  EXPECT_EQ(log, "no yes ");
  EXPECT_EQ(receiver.answers().size(), 2u);
}

TEST_F(MessageBoxTest, ClosesAtTheFirstEventAfterTheScreenSizeChanged) {
  CMBox* box = ask();
  env->drawAll();
  device->getVideoDriver()->OnResize(core::dimension2du(800, 1280));
  env->drawAll();
  EXPECT_TRUE(alive(box));
  mouse(EMIE_MOUSE_MOVED, {5, 5});
  EXPECT_FALSE(alive(box));
  EXPECT_EQ(log, "no ");

  box = ask(L"OK", nullptr);
  device->getVideoDriver()->OnResize(core::dimension2du(1280, 800));
  env->drawAll();
  mouse(EMIE_MOUSE_MOVED, {5, 5});
  EXPECT_FALSE(alive(box));
  EXPECT_EQ(log, "no yes ");

  box = ask();
  box->setCloseOnScreenResize(false);
  device->getVideoDriver()->OnResize(core::dimension2du(1024, 768));
  env->drawAll();
  mouse(EMIE_MOUSE_MOVED, {5, 5});
  EXPECT_TRUE(alive(box));
}

TEST_F(MessageBoxTest, WindowDraggedOffScreenComesBack) {
  CMBox* box = ask();
  const recti start = box->getWindow()->getRelativePosition();
  box->getWindow()->setRelativePosition(start + core::position2di(2000, -2000));
  env->drawAll();
  const recti back = box->getWindow()->getRelativePosition();
  EXPECT_EQ(back.getSize(), start.getSize());
  EXPECT_EQ(back.LowerRightCorner.X, 1280);
  EXPECT_EQ(back.UpperLeftCorner.Y, 0);
}

TEST_F(MessageBoxTest, ModalBoxKeepsTheRestOfTheGUIFromClicks) {
  gui::IGUIButton* behind = env->addButton(recti(0, 0, 100, 100), nullptr, 5, L"behind");
  click(behind);
  ASSERT_EQ(receiver.of({gui::EGET_BUTTON_CLICKED}).size(), 1u);
  CMBox* box = ask();
  click(behind);
  EXPECT_EQ(receiver.of({gui::EGET_BUTTON_CLICKED}).size(), 1u);
  EXPECT_TRUE(alive(box));
}

TEST_F(MessageBoxTest, CallbackMayCloseAnotherBoxOrOpenANewOne) {
  CMBox* first = ask();
  CMBox* second = nullptr;
  first->setPositiveCallback([&] { second = ask(L"OK", nullptr); });
  click(first->getPositiveButton());
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(alive(first));
  EXPECT_TRUE(alive(second));
  second->OnPositive();
  EXPECT_FALSE(alive(second));
}

}  // namespace
