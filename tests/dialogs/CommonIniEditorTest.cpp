/*
 * Drives a form that edits one section of an ini file. A descriptor string becomes rows, edit
 * fills them from the file or from their defaults, and OK writes them back; cancel writes nothing,
 * but a colour is stored as soon as it is picked. Form counts the outcomes, Customization supplies
 * ids and records help pages, and the fixture owns both together with the file. Events go straight
 * to the form through send, while the embedded forms are worked by taps and redraws.
 */
#include "AggregateGUIElement.h"
#include "BeautifulCheckBox.h"
#include "BeautifulGUIButton.h"
#include "BeautifulGUIText.h"
#include "CommonIniEditor.h"
#include "Context.h"
#include "IIniEditorCustomization.h"
#include "IniEditorGUIElement.h"
#include "IniFile.h"
#include "ScrollBar.h"
#include "SetupDescriptor.h"
#include "widgets/WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIListBox.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace irr;

namespace {

TEST(SetupDescriptor, RecordsAndTheirTypes) {
  // A record is key, label, default and type, split at commas and ended by a semicolon. A
  // backslash keeps the next character as part of the field, so the colour 0,255,0,160 stays one
  // default. Type names depend on case: "int" isn't INT and makes the row NOT_EDITABLE, as does a
  // missing type.
  const auto rows = SetupDescriptor::parse(
      L"level,Warning level: ,WRONG\\;MAYBE_WRONG\\;GOOD,ONE_OF;"
      L"inputColor,Color of input,0\\,255\\,0\\,160,COLOR_RGBA;"
      L"name,Name,\\ x,int;"
      L"only,key and label;"
      L"last,Last,7");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0].key, "level");
  EXPECT_EQ(rows[0].label, L"Warning level: ");
  EXPECT_EQ(rows[0].defaultText, "WRONG;MAYBE_WRONG;GOOD");
  EXPECT_EQ(rows[0].type, SetupValueType::ONE_OF);
  EXPECT_EQ(rows[1].defaultText, "0,255,0,160");
  EXPECT_EQ(rows[1].type, SetupValueType::COLOR_RGBA);
  EXPECT_EQ(rows[2].defaultText, " x");
  EXPECT_EQ(rows[2].type, SetupValueType::NOT_EDITABLE);
  EXPECT_EQ(rows[3].defaultText, "");
  EXPECT_EQ(rows[3].type, SetupValueType::NOT_EDITABLE);
  // The last record lacks its semicolon: the fields before its last comma stay.
  EXPECT_EQ(rows[4].key, "last");
  EXPECT_EQ(rows[4].label, L"Last");
  EXPECT_EQ(rows[4].defaultText, "");
  // Text after the last semicolon that holds no comma makes no row.
  EXPECT_TRUE(SetupDescriptor::parse(L"a,b;trailing text").size() == 1);
  // Splitting keeps empty parts: an empty text is one empty choice, and "a;" is two. Of five
  // colour components the fifth is dropped.
  EXPECT_EQ(SetupDescriptor::choices(""), std::vector<std::string>{""});
  EXPECT_EQ(SetupDescriptor::choices("a;"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(SetupDescriptor::colorComponents("1,2,3,4,5"), (std::vector<std::string>{"1", "2", "3", "4"}));
}

class Customization : public IIniEditorCustomization {
 public:
  s32 getCancelButtonId() override { return -1; }
  s32 getOkButtonId() override { return -1; }
  void OnHelpButtonPressed(const char* page) override { helpPages.push_back(page); }
  video::ITexture* getAlphaBackground() override { return nullptr; }
  video::ITexture* getWhiteBackground() override { return nullptr; }
  // 4 and 10 are container ids of the skin: a plain pane and an image scroll bar.
  s32 getAggregationID() override { return 4; }
  s32 getInvisibleAggregationID() override { return 4; }
  s32 getAggregatableID() override { return -1; }
  s32 getScrollBarID() override { return 10; }
  std::vector<std::string> helpPages;
};

class Form : public CommonIniEditor {
 public:
  using CommonIniEditor::CommonIniEditor;
  void OnSuccess() override { ++successes; }
  void OnCancel() override { ++cancels; }
  int successes = 0;
  int cancels = 0;
};

// Tests name rows by their place here, from 0 for count to 7 for input, so inserting a row shifts
// those numbers. Each row has a different type, and separators inside a default are escaped.
const wchar_t* const descriptor =
    L"count,Count,5,INT;"
    L"factor,Factor,1.5,DOUBLE;"
    L"name,Name,pilot,STRING;"
    L"enabled,Enabled,1,BOOLEAN;"
    L"version,Version: ,3.12,NOT_EDITABLE;"
    L"level,Level,WRONG\\;MAYBE_WRONG\\;GOOD,ONE_OF;"
    L"panel,Panel colour,0\\,0\\,128,COLOR_RGB;"
    L"input,Input colour,0\\,255\\,0\\,160,COLOR_RGBA;";

class CommonIniEditorTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    context = std::make_unique<Context>(device);
    context->drawer = ui->skins->drawer.get();
    context->recommendedButtonWidth = 160;
    context->recommendedButtonHeight = 60;
  }
  void TearDown() override {
    // The form goes first, while the environment and the context it was made with still exist.
    form.reset();
    ui->env->clear();
    context.reset();
    WidgetTest::TearDown();
  }
  Form* make(const wchar_t* rows = descriptor, const char* help = "GeneralSetup.hti") {
    // The assignment destroys the previous form, so a pointer from an earlier call must not be
    // used afterwards.
    form = std::make_unique<Form>(context.get(), "S1", rows, &customization, help);
    return form.get();
  }
  void send(gui::EGUI_EVENT_TYPE type, gui::IGUIElement* caller) {
    SEvent event;
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.EventType = type;
    event.GUIEvent.Caller = caller;
    event.GUIEvent.Element = nullptr;
    form->processEvent(event);
  }
  void type(int row, const wchar_t* text) {
    gui::IGUIElement* box = form->getRowElement(row);
    box->setText(text);
    // The change event is sent by hand, since it is what makes the form check the text and put the
    // old one back if it doesn't fit.
    send(gui::EGET_EDITBOX_CHANGED, box);
  }

  std::unique_ptr<Context> context;
  Customization customization;
  std::unique_ptr<Form> form;
  IniFile file;
};

TEST_F(CommonIniEditorTest, TypingChecks) {
  Form* f = make();
  // The check runs while the user types, so beginnings such as "" and "-" pass for both number
  // types, and "." passes for DOUBLE. A plus sign, a blank, an exponent, a decimal comma or a
  // second dot is refused.
  const struct {
    const wchar_t* text;
    bool asInt;
    bool asDouble;
  } cases[] = {{L"", true, true},        {L"-", true, true},      {L"007", true, true},   {L"+1", false, false},
               {L" 1", false, false},   {L"1.5", false, true},   {L".", false, true},    {L"-.5", false, true},
               {L"5.", false, true},    {L"1e3", false, false},  {L"1,5", false, false}, {L"1.2.3", false, false},
               {L"..", false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(f->isCorrectType(c.text, SetupValueType::INT), c.asInt) << c.text;
    EXPECT_EQ(f->isCorrectType(c.text, SetupValueType::DOUBLE), c.asDouble) << c.text;
    EXPECT_TRUE(f->isCorrectType(c.text, SetupValueType::STRING));
    // A BOOLEAN row has no typed text, so no text is correct for it.
    EXPECT_FALSE(f->isCorrectType(c.text, SetupValueType::BOOLEAN));
  }
}

TEST_F(CommonIniEditorTest, LoadsEditsAndCommits) {
  // Each entry tests another rule: count replaces its default 5, level is none of the choices,
  // version belongs to a row that can't be edited, and the section Other must stay untouched.
  file.set("S1", "count", "12");
  file.set("S1", "level", "NOT A CHOICE");
  file.set("S1", "version", "old");
  file.set("S1", "enabled", " 0x");
  file.set("Other", "count", "1");
  Form* f = make();
  EXPECT_FALSE(f->isVisible());
  f->edit(&file);
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(std::wstring(f->getRowElement(0)->getText()), L"12");
  // The boxes for INT, DOUBLE and STRING have the ids -1, -2 and -3.
  EXPECT_EQ(f->getRowElement(0)->getID(), -1);
  EXPECT_EQ(f->getRowElement(1)->getID(), -2);
  EXPECT_EQ(f->getRowElement(2)->getID(), -3);
  EXPECT_FALSE(static_cast<BeautifulCheckBox*>(f->getRowElement(3))->isChecked());
  // The descriptor's value wins over "old" from the file, and OK writes it back.
  EXPECT_EQ(std::wstring(f->getRowElement(4)->getText()), L"Version: 3.12");
  // A value that isn't among the choices selects the first one, so "WRONG" is written below.
  EXPECT_EQ(static_cast<gui::IGUIListBox*>(f->getRowElement(5))->getSelected(), 0);

  type(0, L"12a");
  // The letter is refused and the last accepted text returns. An empty text is accepted and later
  // stored as an empty value.
  EXPECT_EQ(std::wstring(f->getRowElement(0)->getText()), L"12");
  type(0, L"");
  EXPECT_EQ(f->getValue(0), L"");
  type(1, L"2.25");
  type(2, L"new; name");
  static_cast<BeautifulCheckBox*>(f->getRowElement(3))->setChecked(true);
  send(gui::EGET_BUTTON_CLICKED, f->getOkButton());

  EXPECT_TRUE(f->lastSuccess());
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(f->successes, 1);
  EXPECT_EQ(file.get("S1", "count"), "");
  EXPECT_EQ(file.get("S1", "factor"), "2.25");
  EXPECT_EQ(file.get("S1", "name"), "new; name");
  EXPECT_EQ(file.get("S1", "enabled"), "1");
  EXPECT_EQ(file.get("S1", "version"), "3.12");
  EXPECT_EQ(file.get("S1", "level"), "WRONG");
  // A colour is stored as one key per component and not under the plain key. COLOR_RGB has no
  // alpha, so panel.A isn't written.
  EXPECT_EQ(file.get("S1", "panel.R"), "0");
  EXPECT_EQ(file.get("S1", "panel.B"), "128");
  EXPECT_FALSE(file.isAvailable("S1", "panel.A"));
  EXPECT_FALSE(file.isAvailable("S1", "panel"));
  EXPECT_EQ(file.get("S1", "input.A"), "160");
  EXPECT_EQ(file.get("Other", "count"), "1");
}

TEST_F(CommonIniEditorTest, ColoursArePickedAndStoredAtOnce) {
  file.set("S1", "input.G", "300");
  Form* f = make();
  f->edit(&file);
  // Green comes from the file and wraps to a byte, 300 - 256 = 44. The other components are
  // missing there and come from the default 0,255,0,160.
  EXPECT_EQ(f->getRowColor(7), video::SColor(160, 0, 44, 0));
  send(gui::EGET_BUTTON_CLICKED, f->getRowElement(7));
  EXPECT_TRUE(f->getColorSelector().isVisible());
  EXPECT_FALSE(f->getRowElement(0)->isEnabled());
  // While the picker is open the form's own buttons do nothing.
  send(gui::EGET_BUTTON_CLICKED, f->getCancelButton());
  EXPECT_TRUE(f->isVisible());
  // SColor is given alpha first, so the file gets A 17, R 34, G 51 and B 68, the decimal forms of
  // these values.
  f->getColorSelector().setColor(video::SColor(0x11, 0x22, 0x33, 0x44));
  send(gui::EGET_BUTTON_CLICKED, f->getColorSelector().getOkButton());
  EXPECT_FALSE(f->getColorSelector().isVisible());
  EXPECT_TRUE(f->getRowElement(0)->isEnabled());
  EXPECT_EQ(file.get("S1", "input.R"), "34");
  EXPECT_EQ(file.get("S1", "input.G"), "51");
  EXPECT_EQ(file.get("S1", "input.B"), "68");
  EXPECT_EQ(file.get("S1", "input.A"), "17");
  // Cancel keeps the picked colour and writes nothing else.
  type(0, L"99");
  send(gui::EGET_BUTTON_CLICKED, f->getCancelButton());
  EXPECT_FALSE(f->lastSuccess());
  EXPECT_EQ(f->cancels, 1);
  // The typed 99 was never written, and count wasn't in the file before.
  EXPECT_FALSE(file.isAvailable("S1", "count"));
  EXPECT_EQ(file.get("S1", "input.A"), "17");
}

TEST_F(CommonIniEditorTest, ScreenLayout) {
  Form* f = make(L"a,A,1,INT;b,B,1,INT;c,C,1,INT;", nullptr);
  EXPECT_EQ(f->getHelpButton(), nullptr);
  // The button is 160 by 60 and ends 10 above the bottom of the 800 pixel screen. Its centre 274
  // is 3 * 1280 / 14 rounded down, matching 11 * 1280 / 14 for OK.
  EXPECT_EQ(f->getCancelButton()->getAbsolutePosition(), core::recti(274 - 80, 800 - 10 - 60, 274 + 80, 790));
  EXPECT_EQ(f->getOkButton()->getAbsolutePosition().getCenter().X, 11 * 1280 / 14);
  f->edit(&file);
  EXPECT_EQ(dynamic_cast<ScrollBar*>(f->getContentRoot()->getSubElement(3)), nullptr);
  f->cancelEdit();

  // A button a tenth of the content high: three rows fit (3 <= 0.5 * 0.95 / 0.15), four need a
  // scroll bar; both end with a spacer of half a row, so the last row ends the scrolled column.
  context->recommendedButtonHeight = 70;
  for (const int rows : {3, 4}) {
    std::wstring text;
    for (int i = 0; i < rows; ++i) text += L"r" + std::to_wstring(i) + L",R,1,INT;";
    Form* form = make(text.c_str(), nullptr);
    form->edit(&file);
    // Sub-element 3 of the content root is the bar if there is one; a null or another element
    // makes the cast give null. The column of rows is sub-element 1.
    const bool withBar = dynamic_cast<ScrollBar*>(form->getContentRoot()->getSubElement(3)) != nullptr;
    EXPECT_EQ(withBar, rows == 4) << rows;
    auto* column = dynamic_cast<AggregateGUIElement*>(form->getContentRoot()->getSubElement(1));
    ASSERT_NE(column, nullptr);
    const f32 last = column->getSubElement(column->getSubElementCount() - 1)->getRecommendedSpace();
    EXPECT_NEAR(last, 0.05f, 1e-5) << rows;
    form->cancelEdit();
  }
  context->recommendedButtonHeight = 60;

  std::wstring many;
  for (int i = 0; i < 12; ++i) many += L"k" + std::to_wstring(i) + L",K,1,INT;";
  many += L"choice,Choice,a\\;b\\;c\\;d\\;e\\;f\\;g\\;h,ONE_OF;";
  Form* g = make(many.c_str());
  ASSERT_NE(g->getHelpButton(), nullptr);
  g->edit(&file);
  EXPECT_NE(dynamic_cast<ScrollBar*>(g->getContentRoot()->getSubElement(3)), nullptr);
  // A button's share of the content's height: 60 / 710, about 0.085. The list of eight choices is
  // five times that high, about 0.42.
  const f32 rowSpace = 60.0f / static_cast<f32>(800 - 30 - 60);
  // The list box lies two levels inside the element that carries the row's space.
  auto* choiceRow = dynamic_cast<IAggregatableGUIElement*>(g->getRowElement(12)->getParent()->getParent());
  ASSERT_NE(choiceRow, nullptr);
  EXPECT_NEAR(choiceRow->getRecommendedSpace(), 5.0f * rowSpace, 1e-5);
  send(gui::EGET_BUTTON_CLICKED, g->getHelpButton());
  EXPECT_EQ(customization.helpPages, std::vector<std::string>{"GeneralSetup.hti"});
}

TEST_F(CommonIniEditorTest, RowsFromArrays) {
  // The arrays hold keys, labels, defaults and types in step, with 2 as their common length.
  // Labels are UTF-8. The file has no section S, so the defaults are shown.
  form = std::make_unique<Form>(context.get(), "S", 2, new std::string[2]{"a", "b"},
                                new std::string[2]{"\xc3\x84", "B"}, new std::string[2]{"1", "x"},
                                new SetupValueType::Value[2]{SetupValueType::INT, SetupValueType::STRING},
                                &customization, nullptr);
  form->edit(&file);
  EXPECT_EQ(form->getRowCount(), 2);
  EXPECT_EQ(std::wstring(form->getRowElement(1)->getText()), L"x");
  form->cancelEdit();
}

TEST_F(CommonIniEditorTest, EmbeddedFormsReportThroughFunctions) {
  int successes = 0;
  int cancels = 0;
  auto* element = new IniEditorGUIElement(new Form(context.get(), "S1", descriptor, &customization, nullptr),
                                          nullptr, true);
  element->edit(&file, [&] { ++successes; }, [&] { ++cancels; });
  CommonIniEditor* editor = element->getEditor();
  EXPECT_EQ(editor->getWindow()->getParent(), element);
  // The tap needs screen coordinates, so the button's centre is read while the form is still open.
  const core::vector2di ok = editor->getOkButton()->getAbsolutePosition().getCenter();
  ui->tap(ok.X, ok.Y);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(cancels, 0);
  EXPECT_EQ(file.get("S1", "name"), "pilot");
  ui->draw();
  ui->tap(5, 5);
  // The element has left the root after the draw and the tap. Its pointer is only compared here,
  // not followed.
  for (gui::IGUIElement* child : ui->env->getRootGUIElement()->getChildren()) EXPECT_NE(child, element);

  // A changed screen closes the form without a report; the element then goes.
  auto* resized = new IniEditorGUIElement(new Form(context.get(), "S1", descriptor, &customization, nullptr),
                                          nullptr, true);
  resized->edit(&file, [&] { ++successes; }, [&] { ++cancels; });
  // The new size is noticed while drawing. The form closes first and the element stays until the
  // next tap, so its editor can still be asked in between.
  device->getVideoDriver()->OnResize(core::dimension2du(1024, 600));
  ui->draw();
  ui->draw();
  EXPECT_FALSE(resized->getEditor()->isVisible());
  ui->tap(5, 5);
  // Still 1 and 0 from the first form, so closing by a resize called neither function.
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(cancels, 0);
  for (gui::IGUIElement* child : ui->env->getRootGUIElement()->getChildren()) EXPECT_NE(child, resized);

  // Destroying an open one cancels the form and calls neither function.
  struct Counted : Form {
    // The counter belongs to the test, because the form is gone by the time it is read and its own
    // count with it.
    Counted(Context* c, Customization* custom, int& counter)
        : Form(c, "S1", descriptor, custom, nullptr), counter(counter) {}
    void OnCancel() override { ++counter; }
    int& counter;
  };
  int formCancels = 0;
  auto* dropped = new IniEditorGUIElement(new Counted(context.get(), &customization, formCancels), nullptr, false);
  dropped->edit(&file, [&] { ++successes; }, [&] { ++cancels; });
  dropped->remove();
  // The form's OnCancel ran once during the removal, while the functions passed to edit were not
  // called.
  EXPECT_EQ(formCancels, 1);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(cancels, 0);
}

}  // namespace
