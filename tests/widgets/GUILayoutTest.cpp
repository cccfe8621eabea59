/*
 * Builds layouts from INI text into an element of a null device's GUI and checks what the engine
 * then holds: places, texts, alignments, ids and visibility. build() parses the text, creates the
 * GUI below the host and links the two. A click goes through the environment to a check box, whose
 * change event rises to the host and from there to GUI::Update(), which settles exclusive boxes
 * and the domains they show or enable. Some tests skip this path and use LayoutElement,
 * ExtendedCheckBox or addWindowForRatio() directly.
 */
#include "DiagnosticsCapture.h"
#include "EditType.h"
#include "EnginePositions.h"
#include "ExtendedCheckBox.h"
#include "GUI.h"
#include "IniFile.h"
#include "InputEvents.h"
#include "LayoutElement.h"
#include "TempDir.h"
#include "WidgetHarness.h"

#include <IAttributes.h>
#include <IFileSystem.h>
#include <IGUICheckBox.h>
#include <IGUIEditBox.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

using namespace irr;
using core::recti;

namespace {

// The dialog a layout is built into: it hands every GUI event to the layout, as dialogs do.
class LayoutHost : public gui::IGUIElement {
 public:
  explicit LayoutHost(gui::IGUIEnvironment* environment)
      : gui::IGUIElement(gui::EGUIET_ELEMENT, environment, environment->getRootGUIElement(), -1,
                         recti(0, 0, 1000, 500)) {
    // The base constructor has already added the element to the root, which took its own
    // reference. Giving up the one from new leaves the root as the owner, so the host goes with
    // the environment and nobody deletes it.
    drop();
  }
  bool OnEvent(const SEvent& event) override {
    // The layout sees the event first, and the base class still passes it on to the parent
    // afterwards.
    if (event.EventType == EET_GUI_EVENT && layout) layout->Update(event.GUIEvent);
    return gui::IGUIElement::OnEvent(event);
  }
  // Not owned. While it is null, events just go on to the parent.
  GUI* layout = nullptr;
};

IniFile layoutOf(const std::string& text) {
  IniFile ini;
  ini.setFromString(text);
  return ini;
}

// A source chooser: a pair of exclusive boxes, and a list, a button and a note that are there only
// while the second box is checked. As built-in layouts are written: sorted keys, blanks escaped.
const char* const chooser =
    "EleCount = 6\nRatio = 2\n"
    "[E0]\nDefault = 1\nExclusiveCounterParts = btCheck\nHides = -1\nId = intCheck\nRect = 0,0,0.5,0.2\n"
    "Switches = -1\nText = Internal\nType = CheckBox\n"
    "[E1]\nDefault = 0\nExclusiveCounterParts = intCheck\nHides = 1\nId = btCheck\nRect = 0.5,0,1,0.2\n"
    "Switches = -1\nText = Bluetooth\nType = CheckBox\n"
    "[E2]\nId = list\nRect = 0,0.2,1,0.8\nType = ListBox\nVisibilityDomain = 1\n"
    "[E3]\nId = scan\nRect = 0,0.8,0.5,1\nText = Scan\\ again\nType = Button\nVisibilityDomain = 1\n"
    "[E4]\nId = note\nRect = 0.5,0.8,1,1\nText = Pick\\ a\\ device\nType = Text\nVisibilityDomain = 1\n"
    "[E5]\nId = ok\nRect = 0.8,0.8,1,1\nText = OK\nType = Button\nVisibilityDomain = 2\n";

class GUILayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = createNullDevice(1000, 500);
    ASSERT_NE(device, nullptr);
    env = device->getGUIEnvironment();
    host = new LayoutHost(env);
  }
  void TearDown() override {
    // The GUI takes its elements out of the host when it is destroyed, so it has to go while the
    // device still keeps the host alive.
    gui.reset();
    device->drop();
  }

  GUI* build(const std::string& text, bool keepAspect = false, const recti& area = recti(0, 0, 1000, 500)) {
    // This IniFile ends with the call, so the GUI has to take everything it needs from it while it
    // is being built.
    const IniFile layout = layoutOf(text);
    // The new GUI is complete before the assignment destroys the previous one. For a moment the
    // host holds the children of both, and the old one may remove only its own.
    gui = std::make_unique<GUI>(env, &layout, area, host, keepAspect);
    host->layout = gui.get();
    return gui.get();
  }
  // The cast is unchecked, so id has to name a section of type CheckBox. Like shown(), it is meant
  // for ids that exist, as getElement() gives null for others.
  gui::IGUICheckBox* box(const char* id) const { return static_cast<gui::IGUICheckBox*>(gui->getElement(id)); }
  bool shown(const char* id) const { return gui->getElement(id)->isVisible(); }
  // Posts a press and a release at the element's centre. The environment picks the receiver by
  // position, so a box to be clicked needs a Rect of some size that no later visible element
  // covers.
  void click(gui::IGUIElement* element) {
    const core::position2di p = element->getAbsolutePosition().getCenter();
    for (EMOUSE_INPUT_EVENT kind : {EMIE_LMOUSE_PRESSED_DOWN, EMIE_LMOUSE_LEFT_UP}) {
      env->postEventFromUser(mouseEvent(kind, p.X, p.Y, kind == EMIE_LMOUSE_PRESSED_DOWN));
    }
  }
  // The text alignment the element reports among its attributes.
  std::pair<std::string, std::string> alignmentOf(gui::IGUIElement* element) const {
    io::IAttributes* attributes = device->getFileSystem()->createEmptyAttributes();
    element->serializeAttributes(attributes);
    // The names are copied into strings here, before drop() frees the attributes they come from.
    std::pair<std::string, std::string> alignment(attributes->getAttributeAsEnumeration("HTextAlign"),
                                                  attributes->getAttributeAsEnumeration("VTextAlign"));
    attributes->drop();
    return alignment;
  }

  IrrlichtDevice* device = nullptr;
  gui::IGUIEnvironment* env = nullptr;
  LayoutHost* host = nullptr;
  std::unique_ptr<GUI> gui;
};

// A few times the layout's limit: a layout's element within a dialog within the screen.
constexpr int64_t placeBound = 4 * int64_t{LAYOUT_PIXEL_LIMIT};

TEST_F(GUILayoutTest, RectanglesFromAFileStayWithinTheEnginesArithmetic) {
  TempDir tmp;
  // Numbers far beyond any screen, as a damaged layout file holds them; the scroll bars place
  // buttons of their own inside them.
  const char* const rects[] = {"1e30,-1e35,0,0", "-1e38,-1e38,1e38,1e38", "3e38,3e38,-3e38,0.5", "1e39,0,1,-1e39"};
  // Four rectangles, two kinds of scroll bar and two ways of fitting make sixteen layouts. The
  // ratio of 1e-30 adds an extreme factor where the shape is kept, and 1e39 is even above the
  // largest float of about 3.4e38.
  for (const char* rect : rects) {
    for (const char* type : {"HorizontalScrollBar", "VerticalScrollBar"}) {
      for (const bool keepAspect : {false, true}) {
        const std::string path = tmp.write("far.gui", std::string("EleCount = 1\nRatio = 1e-30\n[E0]\nId = bar\nRect = ") +
                                                          rect + "\nType = " + type + "\n");
        const IniFile layout(path);
        // The area starts at 200, 100 and not at the origin, so an offset has to be added to the
        // extreme values as well.
        gui = std::make_unique<GUI>(env, &layout, recti(200, 100, 1200, 600), host, keepAspect);
        const std::string what = std::string(rect) + " " + type + (keepAspect ? " in its shape" : " stretched");
        ASSERT_NE(gui->getElement("bar"), nullptr) << what;
        expectPositionsAddUp(host, placeBound, what);
      }
    }
  }
}

TEST_F(GUILayoutTest, ARectangleOfNoFiniteNumberIsRefusedWithItsFile) {
  TempDir tmp;
  const std::string path = tmp.write("odd.gui",
                                     "EleCount = 2\nRatio = 0\n[E0]\nId = a\nRect = 1e30,-1e35,nan,inf\n"
                                     "Type = HorizontalScrollBar\n[E1]\nId = b\nRect = 0.5, -INF ;0,1\nType = Button\n");
  const IniFile layout(path);
  DiagnosticsCapture messages;
  build("");
  gui = std::make_unique<GUI>(env, &layout, recti(200, 100, 1200, 600), host, false);
  const std::string log = messages.take();
  // The message has to name the file, the rectangle as it was written and the section, so that the
  // entry can be found. The huge but finite 1e30 and -1e35 are not the cause here; nan and inf
  // are.
  EXPECT_NE(log.find("Layout " + path + ": the rectangle \"1e30,-1e35,nan,inf\" of element E0 is no finite number"),
            std::string::npos)
      << log;
  // One such entry refuses the whole rectangle: -INF stands among three ordinary numbers and is
  // recognised despite its sign, its capitals and the blanks around it.
  EXPECT_NE(log.find("Layout " + path + ": the rectangle \"0.5, -INF ;0,1\" of element E1"), std::string::npos) << log;
  // The elements are there for the dialog to find, of no size (but the engine's one pixel) at the
  // area's corner.
  for (const char* id : {"a", "b"}) {
    ASSERT_NE(gui->getElement(id), nullptr) << id;
    const recti& place = gui->getElement(id)->getRelativePosition();
    EXPECT_EQ(place.UpperLeftCorner, core::position2di(200, 100)) << id;
    EXPECT_LE(place.getWidth(), 1) << id;
    EXPECT_LE(place.getHeight(), 1) << id;
  }
  expectPositionsAddUp(host, placeBound, "refused");
  // Size alone does not count: 1e30 is finite and gets through, as does a number after a blank.
  // The long form with a sign is caught.
  EXPECT_FALSE(namesNonFiniteNumber("1e30"));
  EXPECT_FALSE(namesNonFiniteNumber(" 0.5"));
  EXPECT_TRUE(namesNonFiniteNumber("+Infinity"));
}

TEST_F(GUILayoutTest, ElementSectionsWithTheirFallbacks) {
  const IniFile layout = layoutOf(
      "[E0]\nType = EditBox\nId = n\nEditType = DOUBLE_EDIT\nHAlign = Center\nVAlign = Top\nHides = 3\n"
      "Switches = x\nExclusiveCounterParts = a, b,,c\nVisibilityDomain = 7\nRect = 0,0,1,1\n"
      "[E1]\nEditType = string_edit\nHAlign = Right\nVAlign = Left\n");
  // Section E0 mixes valid entries with odd ones. "Switches = x" is no number and gives 0, and the
  // empty part between the two commas of "a, b,,c" is dropped.
  const LayoutElement e = LayoutElement::read(layout, 0);
  EXPECT_EQ(e.type, "EditBox");
  EXPECT_EQ(e.editType, DOUBLE_EDIT);
  EXPECT_EQ(e.horizontalAlignment, gui::EGUIA_CENTER);
  EXPECT_EQ(e.verticalAlignment, gui::EGUIA_UPPERLEFT);
  EXPECT_EQ(e.hidesDomain, 3);
  EXPECT_EQ(e.switchesDomain, 0);
  EXPECT_EQ(e.visibilityDomain, 7);
  // Parts are taken exactly as written, blanks included.
  EXPECT_EQ(e.exclusiveCounterParts, (std::list<std::string>{"a", " b", "c"}));
  // Unknown words fall back: "Right" and "Left" (for VAlign) both mean lower-right.
  const LayoutElement f = LayoutElement::read(layout, 1);
  EXPECT_EQ(f.editType, STRING_EDIT);
  EXPECT_EQ(f.horizontalAlignment, gui::EGUIA_LOWERRIGHT);
  EXPECT_EQ(f.verticalAlignment, gui::EGUIA_LOWERRIGHT);
  // There is no section E2. Reading it gives an element without a type instead of failing.
  EXPECT_EQ(LayoutElement::read(layout, 2).type, "");

  // Edit boxes carry these numbers as their engine ids, so code that looks at the id depends on
  // the exact values. An empty name gives -3, the same as STRING_EDIT.
  const std::pair<const char*, int> codes[] = {{"INT_EDIT", -1},      {"DOUBLE_EDIT", -2},
                                                {"STRING_EDIT", -3},   {"NO_EDIT", -4},
                                                {"MULTILINE_STRING_EDIT", -5}, {"DESTINATION_EDIT", -6},
                                                {"TERMINAL_EDIT", -7}, {"", -3}};
  for (const auto& code : codes) EXPECT_EQ(editTypeFromName(code.first), code.second) << code.first;
}

TEST_F(GUILayoutTest, BuildsEachKindWhereItsRectSays) {
  build(
      "EleCount = 9\nRatio = 2\n"
      "[E0]\nType = Button\nId = b\nText = Go\nRect = 0,0,0.1,0.1\n"
      "[E1]\nType = Text\nId = t\nText = Grüße\nRect = 0.1,0,0.2,0.1\n"
      "[E2]\nType = EditBox\nId = e\nEditType = INT_EDIT\nDefault = 4\\ 2\nHAlign = Left\nVAlign = Center\n"
      "Rect = 0.2,0,0.3,0.1\n"
      "[E3]\nType = ListBox\nId = l\nRect = 0,0.1,0.5,0.5\n"
      "[E4]\nType = ComboBox\nId = c\nRect = 0.5,0.1,1,0.2\n"
      "[E5]\nType = VerticalScrollBar\nId = v\nRect = 0.9,0.2,1,1\n"
      "[E6]\nType = HorizontalScrollBar\nId = h\nRect = 0,0.9,0.9,1\n"
      "[E7]\nType = SpecialRectangle\nId = map\nRect = 0.5,0.5,0.9,0.9\n"
      "[E8]\nType = Slider\nId = s\nRect = 0,0,1,1\n");
  const std::pair<const char*, gui::EGUI_ELEMENT_TYPE> kinds[] = {
      {"b", gui::EGUIET_BUTTON},   {"t", gui::EGUIET_STATIC_TEXT},        {"e", gui::EGUIET_EDIT_BOX},
      {"l", gui::EGUIET_LIST_BOX}, {"c", gui::EGUIET_COMBO_BOX},          {"v", gui::EGUIET_SCROLL_BAR},
      {"h", gui::EGUIET_SCROLL_BAR}};
  for (const auto& kind : kinds) {
    // An assertion, because the next lines follow the pointer.
    ASSERT_NE(gui->getElement(kind.first), nullptr) << kind.first;
    EXPECT_EQ(gui->getElement(kind.first)->getType(), kind.second) << kind.first;
    EXPECT_EQ(gui->getElement(kind.first)->getParent(), host);
  }
  // Nine sections give seven children: a SpecialRectangle only records an area under its name, and
  // "Slider" is not a type the layout knows, so it creates nothing.
  EXPECT_EQ(host->getChildren().size(), 7u);
  EXPECT_EQ(gui->getElement("s"), nullptr);
  EXPECT_EQ(gui->getElement("map"), nullptr);
  // Without keepAspect the fractions are scaled by the area alone and the Ratio of 2 plays no
  // part: 0.5 and 0.9 of 1000 give 500 and 900 across, and of 500 give 250 and 450 down.
  EXPECT_EQ(gui->getSpecialRectangle("map"), recti(500, 250, 900, 450));
  // An unknown name gives an empty rectangle, so a caller that mistypes one gets no other sign of
  // it.
  EXPECT_EQ(gui->getSpecialRectangle("nothing"), recti(0, 0, 0, 0));
  EXPECT_EQ(gui->getAllSpecialRectangles().size(), 1u);

  EXPECT_EQ(gui->getElement("b")->getRelativePosition(), recti(0, 0, 100, 50));
  EXPECT_STREQ(gui->getElement("b")->getText(), L"Go");
  EXPECT_STREQ(gui->getElement("t")->getText(), L"Grüße");
  // A text without alignments is aligned to the lower right.
  EXPECT_EQ(alignmentOf(gui->getElement("t")), std::make_pair(std::string("lowerRight"), std::string("lowerRight")));
  auto* text = static_cast<gui::IGUIStaticText*>(gui->getElement("t"));
  EXPECT_TRUE(text->isWordWrapEnabled());
  EXPECT_FALSE(text->isDrawBorderEnabled());
  EXPECT_FALSE(text->isDrawBackgroundEnabled());
  // The edit box carries its kind of input as its engine id and starts with its default text.
  EXPECT_EQ(gui->getElement("e")->getID(), INT_EDIT);
  EXPECT_STREQ(gui->getElement("e")->getText(), L"4 2");
  // The engine has one enumeration for both directions, so upperLeft stands for left when it is
  // the horizontal alignment.
  EXPECT_EQ(alignmentOf(gui->getElement("e")), std::make_pair(std::string("upperLeft"), std::string("center")));
  // The button has no id of its own and gets -1, which is also the value of INT_EDIT. The id alone
  // therefore does not tell a number field from other elements.
  EXPECT_EQ(gui->getElement("b")->getID(), -1);

  // Destroying the layout takes its elements out of the host, which itself stays.
  gui.reset();
  EXPECT_TRUE(host->getChildren().empty());
}

TEST_F(GUILayoutTest, OnlyTheCountedSectionsAreRead) {
  // EleCount limits the section numbers and does not count the sections present: the missing E1 is
  // passed over, E2 is read as 2 is below 3, and E3 is left out.
  build("EleCount = 3\n"
        "[E0]\nType = Button\nId = zero\n[E2]\nType = Button\nId = two\n[E3]\nType = Button\nId = three\n");
  EXPECT_NE(gui->getElement("zero"), nullptr);
  EXPECT_NE(gui->getElement("two"), nullptr);
  EXPECT_EQ(gui->getElement("three"), nullptr);
  EXPECT_EQ(host->getChildren().size(), 2u);

  // A stated count far beyond the file costs no more than the sections it holds.
  build("EleCount = 2147483647\n[E0]\nType = Button\nId = zero\n[E2147483646]\nType = Text\nId = last\n"
        "[E07]\nType = Button\nId = padded\n");
  // The count is the largest 32-bit int, so E2147483646 is the last section it admits. E07 is not
  // how the number 7 is written in a section name and is ignored.
  EXPECT_NE(gui->getElement("zero"), nullptr);
  EXPECT_NE(gui->getElement("last"), nullptr);
  EXPECT_EQ(gui->getElement("padded"), nullptr);
  EXPECT_EQ(host->getChildren().size(), 2u);

  // A missing, a negative and an unreadable count all give a layout without elements, and such a
  // layout reports itself as not visible.
  for (const char* empty : {"", "EleCount = -2\n[E0]\nType = Button\nId = a\n", "EleCount = x\n"}) {
    build(empty);
    EXPECT_EQ(gui->getElement("a"), nullptr);
    EXPECT_FALSE(gui->isVisible());
    EXPECT_TRUE(host->getChildren().empty());
  }
  // A null layout is accepted and acts like an empty one.
  GUI none(env, nullptr, recti(0, 0, 100, 100), host, true);
  EXPECT_EQ(none.getElement(""), nullptr);
}

TEST_F(GUILayoutTest, LaterSectionOfTheSameIdTakesTheName) {
  build("EleCount = 2\n[E0]\nType = Button\nId = x\nText = first\n[E1]\nType = Text\nId = x\nText = second\n");
  ASSERT_NE(gui->getElement("x"), nullptr);
  EXPECT_STREQ(gui->getElement("x")->getText(), L"second");
  ASSERT_EQ(host->getChildren().size(), 2u);
  // Both elements were created, in the order of their sections, so the host's first child is the
  // button whose name was taken over.
  gui::IGUIElement* first = *host->getChildren().begin();
  // The first element is out of the layout's reach: not hidden, not removed.
  gui->setVisible(false);
  EXPECT_TRUE(first->isVisible());
  gui.reset();
  ASSERT_EQ(host->getChildren().size(), 1u);
  EXPECT_STREQ((*host->getChildren().begin())->getText(), L"first");
}

TEST_F(GUILayoutTest, KeepAspectCentresEachElementInItsCell) {
  build("EleCount = 2\nRatio = 1\n[E0]\nType = Button\nId = a\nRect = 0,0,0.5,0.5\n"
        "[E1]\nType = SpecialRectangle\nId = r\nRect = 0.5,0.5,1,1\n",
        true);
  // The cell of a is 500 x 250. In a layout as wide as it is high, half of each side makes a
  // square, so a becomes 250 x 250 and moves in by (500 - 250) / 2 = 125. The cell of r starts at
  // x = 500, which gives 625 to 875 in the same way.
  EXPECT_EQ(gui->getElement("a")->getRelativePosition(), recti(125, 0, 375, 250));
  EXPECT_EQ(gui->getSpecialRectangle("r"), recti(625, 250, 875, 500));
  // Without a Ratio every element has no width: a special rectangle shows it; an engine element
  // keeps one pixel of it (the engine's smallest element size).
  build("EleCount = 2\n[E0]\nType = Button\nId = a\nRect = 0,0,0.5,0.5\n"
        "[E1]\nType = SpecialRectangle\nId = r\nRect = 0,0,0.5,0.5\n",
        true, recti(0, 0, 1000, 500));
  // With no width, both sides fall on the middle of the cell from 0 to 500.
  EXPECT_EQ(gui->getSpecialRectangle("r"), recti(250, 0, 250, 250));
  EXPECT_EQ(gui->getElement("a")->getRelativePosition(), recti(250, 0, 251, 250));
}

TEST_F(GUILayoutTest, ExclusivePairActsLikeRadioButtons) {
  build(chooser);
  EXPECT_TRUE(box("intCheck")->isChecked());
  EXPECT_FALSE(box("btCheck")->isChecked());
  // btCheck starts unchecked and so hides domain 1, which holds list, scan and note. No element
  // has the domain -1 that intCheck names, so that box controls nothing, and ok stays shown
  // because no box controls domain 2.
  EXPECT_FALSE(shown("list"));
  EXPECT_FALSE(shown("scan"));
  EXPECT_FALSE(shown("note"));
  EXPECT_TRUE(shown("ok"));

  // This one click has two effects: btCheck shows its domain, and its counterpart intCheck is told
  // to uncheck itself.
  click(box("btCheck"));
  EXPECT_TRUE(box("btCheck")->isChecked());
  EXPECT_FALSE(box("intCheck")->isChecked());
  EXPECT_TRUE(shown("list"));
  EXPECT_TRUE(shown("note"));

  // A checked member of the group stays checked.
  click(box("btCheck"));
  // The engine has already unchecked the box when its change event arrives, so the layout has to
  // check it again and must not hide the domain.
  EXPECT_TRUE(box("btCheck")->isChecked());
  EXPECT_FALSE(box("intCheck")->isChecked());
  EXPECT_TRUE(shown("list"));

  click(box("intCheck"));
  EXPECT_TRUE(box("intCheck")->isChecked());
  EXPECT_FALSE(box("btCheck")->isChecked());
  EXPECT_FALSE(shown("list"));
  EXPECT_FALSE(shown("scan"));

  // Defaults return the boxes' states but leave the domains as they are.
  click(box("btCheck"));
  gui->setDefaults();
  EXPECT_TRUE(box("intCheck")->isChecked());
  EXPECT_FALSE(box("btCheck")->isChecked());
  EXPECT_TRUE(shown("list"));
  EXPECT_TRUE(gui->isVisible());
  // Hiding the layout as a whole reaches every element it knows by name, including ok, whose
  // domain no box controls.
  gui->setVisible(false);
  EXPECT_FALSE(gui->isVisible());
  EXPECT_FALSE(shown("ok"));
}

TEST_F(GUILayoutTest, BothDefaultsCheckedLeavesTheFirstId) {
  build("EleCount = 2\n"
        "[E0]\nDefault = 1\nExclusiveCounterParts = a\nHides = -1\nId = b\nSwitches = -1\nType = CheckBox\n"
        "[E1]\nDefault = 1\nExclusiveCounterParts = b\nHides = -1\nId = a\nSwitches = -1\nType = CheckBox\n");
  // The order of the ids decides and not that of the sections: a stands in E1 and still wins over
  // b in E0.
  EXPECT_TRUE(box("a")->isChecked());
  EXPECT_FALSE(box("b")->isChecked());
}

TEST_F(GUILayoutTest, SharedDomainOfAPairEndsHiddenAndDisabled) {
  // Both boxes control domain 5 and each acts on it in turn, so the last one to act decides. A
  // pair like this cannot keep its target shown after a switch; the chooser above avoids that by
  // giving one box the domain -1.
  build("EleCount = 3\n"
        "[E0]\nDefault = 1\nExclusiveCounterParts = b\nHides = 5\nId = a\nRect = 0,0,0.5,0.5\nSwitches = 5\n"
        "Type = CheckBox\n"
        "[E1]\nExclusiveCounterParts = a\nHides = 5\nId = b\nRect = 0.5,0,1,0.5\nSwitches = 5\nType = CheckBox\n"
        "[E2]\nId = target\nType = Button\nVisibilityDomain = 5\n");
  click(box("b"));
  // b showed and enabled the domain, then a's uncheck message hid and disabled it again.
  EXPECT_TRUE(box("b")->isChecked());
  EXPECT_FALSE(box("a")->isChecked());
  EXPECT_FALSE(shown("target"));
  EXPECT_FALSE(gui->getElement("target")->isEnabled());
}

TEST_F(GUILayoutTest, FreeBoxTogglesItsDomains) {
  build("EleCount = 3\n"
        "[E0]\nHides = 1\nId = free\nRect = 0,0,0.5,0.5\nSwitches = 2\nType = CheckBox\nVisibilityDomain = 3\n"
        "[E1]\nId = shown\nType = Button\nVisibilityDomain = 1\n"
        "[E2]\nId = enabled\nType = Button\nVisibilityDomain = 2\n");
  // Hides and Switches are separate: the unchecked box hides domain 1 but only disables domain 2,
  // whose button stays visible. The box itself is in domain 3 and so out of its own reach.
  EXPECT_FALSE(shown("shown"));
  EXPECT_FALSE(gui->getElement("enabled")->isEnabled());
  EXPECT_TRUE(gui->getElement("enabled")->isVisible());
  click(box("free"));
  EXPECT_TRUE(box("free")->isChecked());
  EXPECT_TRUE(shown("shown"));
  EXPECT_TRUE(gui->getElement("enabled")->isEnabled());
  click(box("free"));
  EXPECT_FALSE(box("free")->isChecked());
  EXPECT_FALSE(shown("shown"));
  EXPECT_FALSE(gui->getElement("enabled")->isEnabled());
  // Only the box's own change event counts.
  SEvent::SGUIEvent other{gui->getElement("shown"), nullptr, gui::EGET_CHECKBOX_CHANGED};
  gui->Update(other);
  SEvent::SGUIEvent wrongType{box("free"), nullptr, gui::EGET_BUTTON_CLICKED};
  gui->Update(wrongType);
  EXPECT_FALSE(shown("shown"));
}

TEST_F(GUILayoutTest, BoxControllingItsOwnDomainHidesItselfUnchecked) {
  // With no domains given, the box's own domain and the two it controls are all 0, so it finds
  // itself among the elements it hides and disables. Once hidden it cannot be clicked back, which
  // is why boxes that control nothing name the domain -1.
  build("EleCount = 1\n[E0]\nId = self\nType = CheckBox\n");
  EXPECT_FALSE(box("self")->isChecked());
  EXPECT_FALSE(shown("self"));
  EXPECT_FALSE(gui->getElement("self")->isEnabled());
}

TEST_F(GUILayoutTest, OnlyTheUncheckMessageActs) {
  gui::IGUICheckBox* engineBox = env->addCheckBox(true, recti(0, 0, 10, 10), host);
  gui::IGUIElement* target = env->addButton(recti(0, 0, 10, 10), host);
  // The box is in domain 0, is checked by default, hides and switches domain 1 and has no
  // counterparts. No GUI is involved, so the test can send it messages directly.
  ExtendedCheckBox wrapper(engineBox, 0, "1", 1, 1, {});
  ExtendedGUIElement targetWrapper(target, 1, "");
  ExtendedGUIElementTable table{{"box", &wrapper}, {"target", &targetWrapper}};
  // Has to come before the messages: the table is where the box finds the elements of the domain
  // it controls.
  wrapper.OnFinish(&table);
  // A neighbouring number must leave the box and its target untouched, even from a sender that is
  // in the table.
  wrapper.sendIntMessage(&targetWrapper, ExtendedGUIElement::uncheckMessage - 1);
  EXPECT_TRUE(engineBox->isChecked());
  EXPECT_TRUE(target->isVisible());
  EXPECT_TRUE(target->isEnabled());
  // The message works without a sender. Unchecking in this way also applies the box's domains, so
  // the target is hidden and disabled with no change event from the engine.
  wrapper.sendIntMessage(nullptr, ExtendedGUIElement::uncheckMessage);
  EXPECT_FALSE(engineBox->isChecked());
  EXPECT_FALSE(target->isVisible());
  EXPECT_FALSE(target->isEnabled());
}

TEST_F(GUILayoutTest, CounterpartThatIsNoCheckBoxIsIgnored) {
  // One counterpart is a button and the other names no element at all. Neither makes a into an
  // exclusive box, and the missing one is no error.
  build("EleCount = 2\n"
        "[E0]\nDefault = 1\nExclusiveCounterParts = button,missing\nHides = -1\nId = a\nRect = 0,0,0.5,0.5\n"
        "Switches = -1\nType = CheckBox\n"
        "[E1]\nId = button\nRect = 0.5,0,1,0.5\nType = Button\n");
  // Not part of a group: the box can be unchecked, and clicking it touches the button not at all.
  click(box("a"));
  EXPECT_FALSE(box("a")->isChecked());
  EXPECT_TRUE(shown("button"));
}

TEST_F(GUILayoutTest, WindowRemovedBeforeItsLayoutIsDeletedSafely) {
  const IniFile layout = layoutOf(chooser);
  gui::IGUIWindow* window = addWindowForRatio(env, &layout, recti(0, 0, 1000, 500), false, nullptr, 7);
  // The area is in the window's own coordinates, so it starts at 0, 0 wherever the window stands.
  // The GUI is a plain pointer here because the test chooses the moment of its deletion.
  GUI* inWindow = new GUI(env, &layout, recti(0, 0, window->getRelativePosition().getWidth(),
                                               window->getRelativePosition().getHeight()),
                          window, true);
  EXPECT_EQ(inWindow->getElement("ok")->getParent(), window);
  // This takes the window away together with the elements below it. The layout is deleted only
  // afterwards, so its destructor cannot count on the window to have kept them alive.
  window->remove();
  delete inWindow;
}

TEST_F(GUILayoutTest, WindowOfTheLayoutRatio) {
  const IniFile layout = layoutOf("Ratio = 1.77778\n");
  gui::IGUIWindow* window = addWindowForRatio(env, &layout, recti(0, 0, 800, 600), false, host, 42);
  // At the full width of 800 the height is 800 / 1.77778, about 450, and the remaining 150 are
  // split into 75 above and 75 below.
  EXPECT_EQ(window->getRelativePosition(), recti(0, 75, 800, 525));
  EXPECT_EQ(window->getParent(), host);
  EXPECT_EQ(window->getID(), 42);
  EXPECT_FALSE(window->getCloseButton()->isVisible());
  EXPECT_FALSE(window->getDrawTitlebar());
  EXPECT_STREQ(window->getText(), L"");

  // A modal window sits on the engine's modal screen; without a Ratio it has no width (but for
  // the engine's one pixel).
  gui::IGUIWindow* modal = addWindowForRatio(env, nullptr, recti(0, 0, 800, 600), true, nullptr, -1);
  EXPECT_EQ(modal->getParent()->getType(), gui::EGUIET_MODAL_SCREEN);
  // A width of zero centred in 800 lies at x = 400 over the full height, and the engine's least
  // width moves the right edge to 401.
  EXPECT_EQ(modal->getRelativePosition(), recti(400, 0, 401, 600));
}

}  // namespace
