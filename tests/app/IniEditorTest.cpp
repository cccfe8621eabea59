#include "Context.h"
#include "HWInputManager.h"
#include "HomePaths.h"
#include "IPanelMessageControl.h"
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

class RecordingPanels : public IPanelMessageControl {
 public:
  bool areMessagesHidden() const override { return hidden; }
  void setMessagesHidden(bool hide) override { hidden = hide; }
  void showManualPage(const std::string& page) override { pages.push_back(page); }
  bool hidden = false;
  std::vector<std::string> pages;
};

class IniEditorTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    context = std::make_unique<Context>(device);
    context->drawer = ui->skins->drawer.get();
    context->skin = ui->skin;
    context->pathResolver = &paths;
    context->recommendedButtonWidth = 160;
    context->recommendedButtonHeight = 60;
    context->panelMessages = &panels;
  }
  void TearDown() override {
    ui->env->clear();
    context.reset();
    WidgetTest::TearDown();
  }
  void click(CommonIniEditor& form, gui::IGUIButton* button) {
    SEvent event;
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    event.GUIEvent.Caller = button;
    event.GUIEvent.Element = nullptr;
    form.processEvent(event);
  }

  HomePaths paths{sourceDir()};
  RecordingPanels panels;
  std::unique_ptr<Context> context;
  IniFile file;
};

const wchar_t* const rows = L"name,Name,pilot,STRING;count,Count,5,INT;";

}  // namespace

TEST_F(IniEditorTest, MessagesStayHiddenWhileFormsAreOpen) {
  for (bool hiddenBefore : {false, true}) {
    panels.hidden = hiddenBefore;
    IniEditor first(context.get(), "S", rows, nullptr);
    IniEditor second(context.get(), "S", rows, nullptr);
    first.edit(&file);
    EXPECT_TRUE(panels.hidden);
    click(first, first.getOkButton());
    EXPECT_EQ(panels.hidden, hiddenBefore);
    second.edit(&file);
    EXPECT_TRUE(panels.hidden);
    click(second, second.getCancelButton());
    EXPECT_EQ(panels.hidden, hiddenBefore);
    EXPECT_EQ(file.get("S", "name"), "pilot");
  }
}

TEST_F(IniEditorTest, HelpOpensTheManualPage) {
  auto* keys = new std::string[1]{"port"};
  auto* labels = new std::string[1]{"Port"};
  auto* defaults = new std::string[1]{"4000"};
  auto* types = new CommonIniEditor::ValueType[1]{SetupValueType::INT};
  IniEditor withHelp(context.get(), "F0", 1, keys, labels, defaults, types, "Forwarding.hti");
  withHelp.edit(&file);
  ASSERT_NE(withHelp.getHelpButton(), nullptr);
  click(withHelp, withHelp.getHelpButton());
  EXPECT_EQ(panels.pages, std::vector<std::string>{"Forwarding.hti"});
  EXPECT_TRUE(withHelp.isVisible());
  withHelp.cancelEdit();

  IniEditor without(context.get(), "F0", rows, nullptr);
  without.edit(&file);
  EXPECT_EQ(without.getHelpButton(), nullptr);
  without.cancelEdit();
}

TEST_F(IniEditorTest, ClosingWhileTheDeviceEndsKeepsMessagesHidden) {
  IniEditor form(context.get(), "S", rows, nullptr);
  form.edit(&file);
  device->closeDevice();
  click(form, form.getCancelButton());
  EXPECT_TRUE(panels.hidden);
}

TEST_F(IniEditorTest, CustomisationTakesTheSkinsStylesAndTextures) {
  IniEditorCustomization* customization = thisCustomization.init(context.get());
  EXPECT_EQ(customization->getOkButtonId(), ui->skin->getButtonStyle("confirmation"));
  EXPECT_EQ(customization->getCancelButtonId(), ui->skin->getButtonStyle("cancellation"));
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
  IniEditorGUIElement* element = nullptr;
  for (gui::IGUIElement* child : ui->env->getRootGUIElement()->getChildren()) {
    if (auto* candidate = dynamic_cast<IniEditorGUIElement*>(child)) element = candidate;
  }
  ASSERT_NE(element, nullptr);
  CommonIniEditor* form = element->getEditor();
  ASSERT_EQ(form->getRowCount(), 4);
  EXPECT_EQ(form->getKey(0), "serialPort");
  EXPECT_EQ(form->getType(0), SetupValueType::ONE_OF);
  auto* ports = static_cast<gui::IGUIListBox*>(form->getRowElement(0));
  EXPECT_EQ(std::wstring(ports->getListItem(0)), L"None");
  EXPECT_EQ(form->getType(3), SetupValueType::BOOLEAN);
  EXPECT_TRUE(panels.hidden);
}
