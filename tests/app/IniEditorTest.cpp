/*
 * Drives the ini editing forms on a widget harness and checks when they report opening and
 * closing, which widgets they build and what they leave in the file. Each test builds a form on
 * the fixture's Context, opens it with edit() and closes it by a button event, a cancel call or a
 * posted key. The forms report through context->managers, which points to a recorder whose string
 * the tests compare. The device settings are opened by HWInputManager instead, so their form has
 * to be looked up under the GUI root.
 */
#include "Context.h"
#include "HWInputManager.h"
#include "HomePaths.h"
#include "IContextManagers.h"
#include "IniEditor.h"
#include "IniEditorCustomization.h"
#include "IniEditorGUIElement.h"
#include "IniFile.h"
#include "widgets/WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIListBox.h>
#include <IGUIWindow.h>

using namespace irr;

namespace {

// Records the forms' openings and closings and the manual pages asked for.
class RecordingManagers : public IContextManagers {
 public:
  void serveStep() override {}
  void beginScreenChange() override {}
  void finishScreenChange() override {}
  void freeMemory() override {}
  // Each call adds one character, so comparing a single string checks both the number and the
  // order of the calls: one form opened and closed reads "+-".
  void modalFormOpened() override { told += "+"; }
  void modalFormClosed() override { told += "-"; }
  void showManualPage(const std::string& page) override { pages.push_back(page); }
  std::string told;
  std::vector<std::string> pages;
};

class IniEditorTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The context is built from the harness's device and borrows the skin objects by raw pointer,
    // so the base class has to be set up first.
    context = std::make_unique<Context>(device);
    context->drawer = ui->skins->drawer.get();
    context->skin = ui->skin;
    context->pathResolver = &paths;
    context->recommendedButtonWidth = 160;
    context->recommendedButtonHeight = 60;
    context->managers = &managers;
  }
  void TearDown() override {
    // The GUI elements go while the context their forms were built with still exists; the harness
    // itself goes last.
    ui->env->clear();
    context.reset();
    WidgetTest::TearDown();
  }
  // Hands the event straight to the form, past the device, so neither the mouse position nor the
  // focus plays a part.
  void click(CommonIniEditor& form, gui::IGUIButton* button) {
    SEvent event;
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    event.GUIEvent.Caller = button;
    // The event is not zero-initialised, so each of its GUI fields has to be set by hand.
    event.GUIEvent.Element = nullptr;
    form.processEvent(event);
  }
  // The form the device settings opened under the GUI root; null when none is there.
  IniEditorGUIElement* openedDeviceSettings() const {
    // Looks at direct children of the root only; if there were several such forms, the last in
    // child order would be returned.
    IniEditorGUIElement* element = nullptr;
    for (gui::IGUIElement* child : ui->env->getRootGUIElement()->getChildren()) {
      if (auto* candidate = dynamic_cast<IniEditorGUIElement*>(child)) element = candidate;
    }
    return element;
  }

  // The context holds the addresses of these two, so they are declared before it and outlive it.
  HomePaths paths{sourceDir()};
  RecordingManagers managers;
  std::unique_ptr<Context> context;
  IniFile file;
};

// Two rows, each ended by a semicolon, with the fields key, label, default value and type. The
// first has the key "name" with the default "pilot".
const wchar_t* const rows = L"name,Name,pilot,STRING;count,Count,5,INT;";

}  // namespace

// Each form is told as open once and as closed once, however it closes.
TEST_F(IniEditorTest, FormsTellTheirOpeningAndClosingOnce) {
  IniEditor first(context.get(), "S", rows, nullptr);
  IniEditor second(context.get(), "S", rows, nullptr);
  first.edit(&file);
  EXPECT_EQ(managers.told, "+");
  click(first, first.getOkButton());
  // The form is already closed by OK, so this second way of closing must not add another "-".
  first.OnCancel();
  EXPECT_EQ(managers.told, "+-");
  second.edit(&file);
  // Editing a form that is already open must not add a second "+".
  second.edit(&file);
  click(second, second.getCancelButton());
  EXPECT_EQ(managers.told, "+-+-");
  // The file began empty, so this value is the default from the rows; cancelling the second form
  // has not removed it.
  EXPECT_EQ(file.get("S", "name"), "pilot");

  // Without managers a form must still open and close; the record stays at the two pairs from
  // before.
  context->managers = nullptr;
  IniEditor bare(context.get(), "S", rows, nullptr);
  bare.edit(&file);
  click(bare, bare.getOkButton());
  EXPECT_EQ(managers.told, "+-+-");
}

TEST_F(IniEditorTest, HelpOpensTheManualPage) {
  // Four parallel arrays with one entry per row: index 0 describes the key "port", labelled
  // "Port", with the default 4000.
  auto* keys = new std::string[1]{"port"};
  auto* labels = new std::string[1]{"Port"};
  auto* defaults = new std::string[1]{"4000"};
  auto* types = new CommonIniEditor::ValueType[1]{SetupValueType::INT};
  IniEditor withHelp(context.get(), "F0", 1, keys, labels, defaults, types, "Forwarding.hti");
  withHelp.edit(&file);
  ASSERT_NE(withHelp.getHelpButton(), nullptr);
  click(withHelp, withHelp.getHelpButton());
  EXPECT_EQ(managers.pages, std::vector<std::string>{"Forwarding.hti"});
  // Help leaves the form open, so the test has to close it itself.
  EXPECT_TRUE(withHelp.isVisible());
  withHelp.cancelEdit();

  IniEditor without(context.get(), "F0", rows, nullptr);
  without.edit(&file);
  EXPECT_EQ(without.getHelpButton(), nullptr);
  without.cancelEdit();
}

TEST_F(IniEditorTest, ClosingWhileTheDeviceEndsIsNotTold) {
  IniEditor form(context.get(), "S", rows, nullptr);
  form.edit(&file);
  // The device is told to close before the click, so the "+" stays without its "-".
  device->closeDevice();
  click(form, form.getCancelButton());
  EXPECT_EQ(managers.told, "+");
}

TEST_F(IniEditorTest, CustomisationTakesTheSkinsStylesAndTextures) {
  IniEditorCustomization* customization = thisCustomization.init(context.get());
  EXPECT_EQ(customization->getOkButtonId(), ui->skin->getButtonStyle("confirmation"));
  EXPECT_EQ(customization->getCancelButtonId(), ui->skin->getButtonStyle("cancellation"));
  // Catches both lookups ending at the same style, which the two comparisons above would not
  // notice.
  EXPECT_NE(customization->getOkButtonId(), customization->getCancelButtonId());
  EXPECT_NE(customization->getAlphaBackground(), nullptr);
  EXPECT_NE(customization->getWhiteBackground(), nullptr);
  EXPECT_EQ(customization->getAggregationID(), 4);
  EXPECT_EQ(customization->getInvisibleAggregationID(), 4);
  EXPECT_EQ(customization->getAggregatableID(), 0);
  EXPECT_EQ(customization->getScrollBarID(), 10);
}

TEST_F(IniEditorTest, DeviceSettingsOpenInTheApplicationForm) {
  HWInputManager manager(context.get());
  manager.edit();
  IniEditorGUIElement* element = openedDeviceSettings();
  ASSERT_NE(element, nullptr);
  CommonIniEditor* form = element->getEditor();
  // Stops the test here if rows are missing, because the rows up to index 3 are read below.
  ASSERT_EQ(form->getRowCount(), 4);
  EXPECT_EQ(form->getKey(0), "serialPort");
  EXPECT_EQ(form->getType(0), SetupValueType::ONE_OF);
  auto* ports = static_cast<gui::IGUIListBox*>(form->getRowElement(0));
  EXPECT_EQ(std::wstring(ports->getListItem(0)), L"None");
  EXPECT_EQ(form->getType(3), SetupValueType::BOOLEAN);
  EXPECT_EQ(managers.told, "+");
}

// Escape closes the built-in settings as Cancel does, wherever in the form the focus lies; the
// settings stay as they were.
TEST_F(IniEditorTest, EscapeCancelsTheDeviceSettings) {
  HWInputManager manager(context.get());
  const std::string before = IniFile(context->getPath("data/builtInConfig.ini")).toString();
  // The first round leaves the focus where edit() put it; the second moves it to the widget of the
  // first row.
  for (bool focusOnARow : {false, true}) {
    managers.told.clear();
    manager.edit();
    IniEditorGUIElement* element = openedDeviceSettings();
    ASSERT_NE(element, nullptr);
    CommonIniEditor* form = element->getEditor();
    if (focusOnARow) ui->env->setFocus(form->getRowElement(0));
    SEvent escape{};
    escape.EventType = EET_KEY_INPUT_EVENT;
    escape.KeyInput.Key = KEY_ESCAPE;
    // A key stroke is a press followed by a release, and both are posted as the device would do.
    for (bool down : {true, false}) {
      escape.KeyInput.PressedDown = down;
      ui->env->postEventFromUser(escape);
    }
    EXPECT_FALSE(form->isVisible()) << focusOnARow;
    EXPECT_EQ(managers.told, "+-") << focusOnARow;
    // The closed form goes at the next event.
    ui->env->drawAll();
    // The loop left PressedDown false, so this is a bare release and not another press of Escape.
    ui->env->postEventFromUser(escape);
  }
  EXPECT_EQ(IniFile(context->getPath("data/builtInConfig.ini")).toString(), before);
}
