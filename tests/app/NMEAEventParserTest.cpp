/*
 * Feeds button and knob sentences to the NMEA event parser and checks what they do to the GUI: key
 * events, focus moves, edited text, list selections, brightness and zoom. A sentence is split into
 * fields, passed to parse(), and its effect is read from the environment, the harness's event log
 * or the manager. What a knob does depends on the element that has the focus, so most tests set
 * the focus first. The order of the focus walk and the test for acceptable elements are also
 * checked directly.
 */
#include "DiagnosticsCapture.h"
#include "DrawFocusGUIElement.h"
#include "HWInputHarness.h"
#include "HWInputManager.h"
#include "ManualClock.h"
#include "NMEAEventParser.h"
#include "focusNavigation.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIListBox.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace irr;
using namespace irr::gui;

namespace {

// Splits at commas and keeps empty fields between them, but a comma at the very end adds no field:
// "a,,b," gives "a", "" and "b".
std::vector<std::string> fieldsOf(const std::string& sentence) {
  std::vector<std::string> fields;
  std::stringstream stream(sentence);
  for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
  return fields;
}

// Turns a position and a size into the two corners the engine wants: box(20, 40) spans (20, 40) to
// (100, 70).
core::rect<s32> box(s32 x, s32 y, s32 w = 80, s32 h = 30) { return core::rect<s32>(x, y, x + w, y + h); }

class NMEAEventParserTest : public GUITest {
 protected:
  void SetUp() override {
    GUITest::SetUp();
    manager = std::make_unique<HWInputManager>(context.get());
    parser = manager->getEventParser();
  }
  void TearDown() override {
    // The manager was built from the context, so it goes before the base class takes that down.
    manager.reset();
    GUITest::TearDown();
  }

  bool send(const std::string& sentence, bool checksumOk = true) {
    // The views given to the parser point into these strings, which therefore have to live until
    // parse() returns.
    const std::vector<std::string> fields = fieldsOf(sentence);
    return parser->parse(std::vector<std::string_view>(fields.begin(), fields.end()), checksumOk);
  }
  // Composes a knob sentence, such as "EVROT,2,0,1" for knob 2 turned forward. Knob 0 is the large
  // ring, 1 the middle ring and 2 the single ring that moves the focus.
  void turn(int knob, bool forward) { send("EVROT," + std::to_string(knob) + ",0," + (forward ? "1" : "0")); }

  // A window whose title-bar buttons are hidden, so only the test's elements can take the focus.
  IGUIWindow* window() {
    IGUIWindow* w = env->addWindow(core::rect<s32>(100, 100, 600, 500), false, L"w");
    w->getCloseButton()->setVisible(false);
    return w;
  }
  IGUIEditBox* editBox(s32 id, const wchar_t* text, IGUIElement* parent = nullptr) {
    IGUIEditBox* edit = env->addEditBox(text, box(20, 40, 200), true, parent, id);
    // The box needs the focus before the End key is posted, because keys go to the focused
    // element. End puts the cursor behind the last character, where the knobs edit.
    env->setFocus(edit);
    SEvent end;
    end.EventType = EET_KEY_INPUT_EVENT;
    end.KeyInput = {0, KEY_END, true, false, false};
    device->postEventFromUser(end);
    // Forgets the events of this preparation, so a test sees only those its knob caused.
    log.events.clear();
    return edit;
  }
  std::wstring cycled(s32 id, const wchar_t* text, bool forward, int knob = 0) {
    IGUIEditBox* edit = editBox(id, text);
    turn(knob, forward);
    // The text is copied before remove(), because getText() points into the box, which may be gone
    // afterwards.
    const std::wstring result = edit->getText();
    edit->remove();
    return result;
  }

  DiagnosticsCapture output;
  std::unique_ptr<HWInputManager> manager;
  NMEAEventParser* parser = nullptr;
};

}  // namespace

TEST_F(NMEAEventParserTest, ButtonsBecomeFunctionKeysAndEnter) {
  // Buttons 0 to 9 stand for F1 to F10 and button 10 for Enter. A last field of 1 means pressed;
  // both "0" and "x" count as released, and a surplus field is ignored.
  EXPECT_TRUE(send("EVBTN,10,1"));
  EXPECT_TRUE(send("EVBTN,0,1,extra"));
  EXPECT_TRUE(send("EVBTN,0,0"));
  EXPECT_TRUE(send("EVBTN,9,x"));
  const auto keys = log.keys();
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].Key, KEY_RETURN);
  EXPECT_EQ(keys[0].Char, 10);
  EXPECT_TRUE(keys[0].PressedDown);
  EXPECT_EQ(keys[1].Key, KEY_F1);
  EXPECT_TRUE(keys[1].PressedDown);
  // The character stays from the key event before.
  EXPECT_EQ(keys[1].Char, 10);
  EXPECT_EQ(keys[2].Key, KEY_F1);
  EXPECT_FALSE(keys[2].PressedDown);
  EXPECT_EQ(keys[3].Key, KEY_F10);
  EXPECT_FALSE(keys[3].PressedDown);
  for (const auto& key : keys) EXPECT_FALSE(key.Shift || key.Control);
}

TEST_F(NMEAEventParserTest, SentencesThatDoNotFitAreIgnored) {
  // In turn: a button without its state, a knob without its direction, an unknown sentence name,
  // and button numbers that are negative, too high and too large for 32 bits.
  for (const char* sentence : {"EVBTN,0", "EVROT,2,0", "XXBTN,0,1", "EVBTN,-1,1", "EVBTN,200,1", "EVBTN,99999999999,1"}) {
    EXPECT_FALSE(send(sentence)) << sentence;
  }
  EXPECT_FALSE(send("EVBTN,0,1", false));
  // This sentence is well formed, but the test has put up no element that could take the focus.
  EXPECT_FALSE(send("EVROT,2,0,1"));
  EXPECT_TRUE(log.keys().empty());
}

TEST_F(NMEAEventParserTest, SingleRingWalksTheWindowInReadingOrderBothWays) {
  IGUIWindow* w = window();
  // Added out of order: tops within 2 pixels are one line, read left to right.
  IGUIButton* c = env->addButton(box(20, 83), w);
  IGUIButton* b = env->addButton(box(200, 42), w);
  IGUIButton* a = env->addButton(box(20, 40), w);
  env->setFocus(a);
  turn(2, true);
  EXPECT_EQ(env->getFocus(), b);
  turn(2, true);
  EXPECT_EQ(env->getFocus(), c);
  // The window has no other acceptable element: the walk wraps around to its first.
  turn(2, true);
  EXPECT_EQ(env->getFocus(), a);
  turn(2, false);
  EXPECT_EQ(env->getFocus(), c);
  turn(2, false);
  EXPECT_EQ(env->getFocus(), b);
}

TEST_F(NMEAEventParserTest, TopsThreePixelsApartAreReadTopToBottom) {
  IGUIWindow* w = window();
  IGUIButton* right = env->addButton(box(200, 40), w);
  IGUIButton* left = env->addButton(box(20, 43), w);
  env->setFocus(right);
  // The tops 40 and 43 are three pixels apart, one more than a line allows, so the upper button
  // comes first although it lies further right.
  turn(2, true);
  EXPECT_EQ(env->getFocus(), left);
  GUIElementComparator before;
  EXPECT_TRUE(before(right, left));
  // Asked the other way round as well, because a sort needs an order in which two elements never
  // both come first.
  EXPECT_FALSE(before(left, right));
}

TEST_F(NMEAEventParserTest, SingleAcceptableElementKeepsTheFocus) {
  IGUIWindow* w = window();
  IGUIButton* only = env->addButton(box(20, 40), w);
  // A label cannot be operated, so it is no target and the walk comes back to the button.
  env->addStaticText(L"label", box(20, 100), false, true, w);
  env->setFocus(only);
  turn(2, true);
  EXPECT_EQ(env->getFocus(), only);
  turn(2, false);
  EXPECT_EQ(env->getFocus(), only);
}

TEST_F(NMEAEventParserTest, WithoutFocusTheDeepestElementIsChosen) {
  for (bool forward : {true, false}) {
    env->clear();
    // This button hangs directly under the root at depth 1, the nested one inside the window at
    // depth 2. The deeper one is chosen whichever way the knob turns.
    env->addButton(box(600, 10));
    IGUIWindow* w = window();
    IGUIButton* nested = env->addButton(box(20, 40), w);
    env->setFocus(nullptr);
    turn(2, forward);
    EXPECT_EQ(env->getFocus(), nested) << forward;
  }
  EXPECT_NE(output.take().find("ewd.depth: 2 ewd.ele: "), std::string::npos);
}

TEST_F(NMEAEventParserTest, OnlyVisibleEnabledOperableElementsInViewAreFocused) {
  IGUIWindow* w = window();
  IGUIButton* first = env->addButton(box(20, 40), w);
  IGUIButton* disabled = env->addButton(box(120, 40), w);
  disabled->setEnabled(false);
  IGUIButton* hidden = env->addButton(box(220, 40), w);
  hidden->setVisible(false);
  IGUIElement* clip = env->addStaticText(L"", box(20, 100, 200, 50), false, false, w);
  // The surrounding text is 50 pixels high and this button begins at 60, so it is clipped away
  // entirely although it is visible and enabled.
  IGUIButton* scrolledAway = env->addButton(box(0, 60), clip);
  IGUIListBox* list = env->addListBox(box(20, 200, 200, 60), w, -1, true);
  // Twenty items are more than a list 60 pixels high can show, so its scroll bar comes into use.
  for (int i = 0; i < 20; ++i) list->addItem(L"item");
  IGUIButton* last = env->addButton(box(20, 300), w);

  EXPECT_TRUE(isAcceptableFocus(first, root));
  EXPECT_FALSE(isAcceptableFocus(disabled, root));
  EXPECT_FALSE(isAcceptableFocus(hidden, root));
  EXPECT_FALSE(isAcceptableFocus(clip, root));
  EXPECT_FALSE(isAcceptableFocus(scrolledAway, root));
  EXPECT_TRUE(isAcceptableFocus(list, root));
  // The second argument limits the search: the button lies outside the list, so it is not
  // acceptable with the list as root.
  EXPECT_FALSE(isAcceptableFocus(first, list));
  // The list's scroll bar and its buttons are parts of the list.
  for (IGUIElement* part : list->getChildren()) {
    for (IGUIElement* button : part->getChildren()) EXPECT_FALSE(isAcceptableFocus(button, root));
  }

  env->setFocus(first);
  turn(2, true);
  EXPECT_EQ(env->getFocus(), list);
  turn(2, true);
  EXPECT_EQ(env->getFocus(), last);
  turn(2, true);
  EXPECT_EQ(env->getFocus(), first);
}

TEST_F(NMEAEventParserTest, FocusedEditBoxIsTappedAtItsCentre) {
  IGUIWindow* w = window();
  IGUIButton* button = env->addButton(box(20, 100), w);
  IGUIEditBox* edit = env->addEditBox(L"", box(20, 200, 100, 30), true, w, -3);
  env->setFocus(button);
  log.events.clear();
  turn(2, true);
  EXPECT_EQ(env->getFocus(), edit);
  std::vector<SEvent::SMouseInput> mouse;
  for (const SEvent& e : log.events) {
    // The focus change sends GUI events too, so the mouse events are picked out before they are
    // counted.
    if (e.EventType == EET_MOUSE_INPUT_EVENT) mouse.push_back(e.MouseInput);
  }
  ASSERT_EQ(mouse.size(), 2u);
  const core::rect<s32>& area = edit->getAbsolutePosition();
  for (const auto& m : mouse) {
    // The tap is in screen coordinates. The window starts at (100, 100), so the box spans (120,
    // 300) to (220, 330) and its centre is (170, 315).
    EXPECT_EQ(m.X, (area.UpperLeftCorner.X + area.LowerRightCorner.X) / 2);
    EXPECT_EQ(m.Y, (area.UpperLeftCorner.Y + area.LowerRightCorner.Y) / 2);
    // The left button is marked as held in the release as well as in the press.
    EXPECT_EQ(m.ButtonStates, static_cast<u32>(EMBSM_LEFT));
  }
  EXPECT_EQ(mouse[0].Event, EMIE_LMOUSE_PRESSED_DOWN);
  EXPECT_EQ(mouse[1].Event, EMIE_LMOUSE_LEFT_UP);
}

TEST_F(NMEAEventParserTest, LargeRingCyclesTheLastCharacter) {
  // The id selects the characters a box cycles through. With -1 the digits wrap from 9 to 0; with
  // -6 digits and letters form one ring, so A goes back to 9 and Z on to 0. With -3 an empty box
  // starts at A going forward and at the closing bracket going back, and a small b counts as B,
  // giving C. With -2 the full stop leads to the minus and that to 0. Boxes with -4, -5 and 7 keep
  // their text.
  const struct {
    s32 id;
    const wchar_t* text;
    bool forward;
    const wchar_t* expected;
  } cases[] = {
      {-1, L"19", true, L"10"},  {-1, L"10", false, L"19"}, {-6, L"A", false, L"9"},  {-6, L"Z", true, L"0"},
      {-3, L"", true, L"A"},     {-3, L"", false, L")"},    {-3, L"ab", true, L"aC"}, {-3, L"X ", true, L"XA"},
      {-3, L"ä", true, L"A"},    {-2, L"1.", true, L"1-"},  {-2, L"-", true, L"0"},   {-4, L"12", true, L"12"},
      {-5, L"12", true, L"12"},  {7, L"12", true, L"12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cycled(c.id, c.text, c.forward), c.expected) << c.id << " " << static_cast<const void*>(c.text);
  }
}

TEST_F(NMEAEventParserTest, MiddleRingTypesOrDeletesInEditBoxes) {
  // A forward turn appends the first character of the box's set, 0 for -1 and -2 but A for -3 and
  // -6; a backward turn deletes the last character.
  EXPECT_EQ(cycled(-2, L"", true, 1), L"0");
  EXPECT_EQ(cycled(-1, L"", true, 1), L"0");
  EXPECT_EQ(cycled(-3, L"x", true, 1), L"xA");
  EXPECT_EQ(cycled(-6, L"x", true, 1), L"xA");
  EXPECT_EQ(cycled(-2, L"12", false, 1), L"1");
  EXPECT_EQ(cycled(-4, L"12", false, 1), L"12");
  // A box that takes no knob entry leaves the brightness alone, too.
  EXPECT_EQ(manager->getDesiredBrightness(), 50);
}

TEST_F(NMEAEventParserTest, MiddleRingChangesTheBrightnessElsewhere) {
  env->setFocus(env->addButton(box(20, 40)));
  turn(1, true);
  EXPECT_EQ(manager->getDesiredBrightness(), 55);
  // Each step is 5, from 50 at the start. Twelve more steps would lead from 55 to 115 but stop at
  // 100; 25 steps back would lead to -25 but stop at 0.
  for (int i = 0; i < 12; ++i) turn(1, true);
  EXPECT_EQ(manager->getDesiredBrightness(), 100);
  for (int i = 0; i < 25; ++i) turn(1, false);
  EXPECT_EQ(manager->getDesiredBrightness(), 0);
}

TEST_F(NMEAEventParserTest, LargeRingMovesTheListSelectionOrZooms) {
  std::vector<bool> zooms;
  manager->setZoomHandler([&zooms](bool forward) { zooms.push_back(forward); });
  IGUIListBox* list = env->addListBox(box(20, 40, 200, 100), nullptr, -1, true);
  list->addItem(L"one");
  list->addItem(L"two");
  env->setFocus(list);
  log.events.clear();
  // With nothing selected a backward turn changes nothing; the first forward turn then selects the
  // first entry.
  turn(0, false);
  EXPECT_EQ(list->getSelected(), -1);
  turn(0, true);
  EXPECT_EQ(list->getSelected(), 0);
  turn(0, true);
  // Already at the last entry, the selection stays there instead of wrapping around.
  turn(0, true);
  EXPECT_EQ(list->getSelected(), 1);
  turn(0, false);
  EXPECT_EQ(list->getSelected(), 0);
  int changes = 0;
  for (const SEvent& e : log.events) {
    if (e.EventType == EET_GUI_EVENT && e.GUIEvent.EventType == EGET_LISTBOX_CHANGED) {
      EXPECT_EQ(e.GUIEvent.Caller, list);
      EXPECT_EQ(e.GUIEvent.Element, nullptr);
      ++changes;
    }
  }
  // The changes are none to 0, 0 to 1 and 1 to 0. The two turns that moved nothing sent no event.
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(zooms.empty());

  // An empty list has no selection to move, so the turn zooms, as it does with the focus on a
  // button.
  list->clear();
  turn(0, true);
  env->setFocus(env->addButton(box(300, 40)));
  turn(0, false);
  EXPECT_EQ(zooms, (std::vector<bool>{true, false}));
}

TEST_F(NMEAEventParserTest, FocusFrameShowsAfterAKnobAndFades) {
  ManualClock clock(100.0);
  DrawFocusGUIElement* frame = manager->getFocusFrame();
  EXPECT_FALSE(frame->isShown());
  // The width follows from the screen size: the root of 1000 times 640 is 800, and 0.0025 of that
  // is 2 pixels.
  EXPECT_FLOAT_EQ(frame->getLineWidth(), static_cast<f32>(std::sqrt(1000.0 * 640.0) * 0.0025));
  IGUIWindow* w = window();
  env->addButton(box(20, 40), w);
  env->setFocus(nullptr);
  turn(2, true);
  EXPECT_TRUE(frame->isShown());
  frame->draw();
  EXPECT_TRUE(frame->isShown());
  // Once the focus is no acceptable element the frame hides until the next knob sentence.
  env->setFocus(w);
  frame->draw();
  EXPECT_FALSE(frame->isShown());

  // The alpha falls evenly from 255 to 128 within the first second and then stays there. After
  // half a second half of the drop of 127 is gone, which leaves 191 in whole numbers.
  const struct {
    double seconds;
    u32 alpha;
  } fade[] = {{0.0, 255}, {0.5, 191}, {0.999, 128}, {1.0, 128}, {5.0, 128}};
  for (const auto& f : fade) EXPECT_EQ(DrawFocusGUIElement::alphaAfter(f.seconds), f.alpha) << f.seconds;
}
