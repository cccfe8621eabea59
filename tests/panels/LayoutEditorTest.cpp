// The panel layout editor on the NULL driver: what the user's taps, drags and buttons do to the
// working copy, and what OK, Cancel, the back key and a screen change do to data/config.ini.

#include "BeautifulListBox.h"
#include "CMBox.h"
#include "IManualView.h"
#include "IrrCompat.h"
#include "PanelManagerFixture.h"
#include "PanelSettingsConfigurator.h"
#include "ScriptedSteps.h"
#include "Skin.h"
#include "iniLastGoodCopy.h"
#include "widgets/WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>

#include <filesystem>
#include <functional>
#include <vector>

using irr::core::rect;
using Editor = PanelSettingsConfigurator;

namespace {

irr::SEvent guiEvent(irr::gui::EGUI_EVENT_TYPE type, irr::gui::IGUIElement* caller) {
  irr::SEvent event{};
  event.EventType = irr::EET_GUI_EVENT;
  event.GUIEvent.EventType = type;
  event.GUIEvent.Caller = caller;
  return event;
}

// Landscape page 0: "big" over the whole page area and "small" on it; "second" on page 1, "third"
// on page 2; one portrait panel. The screen is 1000 x 700, the page area y 0 to 600.
class LayoutEditorTest : public PanelManagerTest {
 protected:
  void SetUp() override {
    ui = std::make_unique<WidgetHarness>(device);
    // The harness's recorder covers the screen; the editor would take it for a dialog.
    ui->recorder->remove();
    context->skin = ui->skin;
    context->drawer = ui->skins->drawer.get();
    std::filesystem::create_directory_symlink(sourceDir() + "/media", tmp.file("media"));
    device->setEventReceiver(receiver.get());
    script.device = device;
    script.leave = [this] { queue(guiEvent(irr::gui::EGET_BUTTON_CLICKED, editor->getBarButton(Editor::CANCEL))); };
    context->managers = &script;
    addPanel(0, 0, "big", 0, 0, 1, 1, 0);
    addPanel(1, 0, "small", 0.2, 0.2, 0.6, 0.6, 1);
    addPanel(2, 1, "second", 0.5, 0, 1, 0.5, 2);
    addPanel(3, 2, "third", 0, 0, 0.5, 1, 0);
    addPanel(4, 0, "upright", 0, 0, 1, 1, 0, true);
  }
  void TearDown() override {
    editor.reset();
    context->managers = nullptr;
    device->setEventReceiver(nullptr);
    panels.reset();
    ui.reset();
  }

  Editor& open() {
    saveConfig();
    load();
    editor = std::make_unique<Editor>(context.get(), panels->layoutEditorServices());
    log.calls.clear();
    return *editor;
  }
  // Runs the editor's loop with one step per pass; true when it ended confirmed.
  bool run(std::vector<std::function<void()>> steps) {
    script.start(std::move(steps));
    const bool confirmed = editor->selectPanelSettings();
    EXPECT_EQ(script.overrun, 0) << "the script did not leave the editor";
    return confirmed;
  }

  void queue(const irr::SEvent& event) { receiver->OnEvent(event); }
  void send(const irr::SEvent& event) { editor->processEvent(event); }
  // The events the engine queued meanwhile (a message box's answer), to the editor.
  void deliverQueued() {
    while (receiver->isEventAvailable()) send(receiver->popEvent());
  }
  void click(irr::gui::IGUIElement* element) { send(guiEvent(irr::gui::EGET_BUTTON_CLICKED, element)); }
  void click(Editor::BarButton button) { click(editor->getBarButton(button)); }
  void click(const std::string& id) { click(editor->getMoveElement(id)); }
  void tapAt(int x, int y) {
    send(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, x, y));
    send(mouseAt(irr::EMIE_LMOUSE_LEFT_UP, x, y));
  }
  // A drag from (x, y): 10 pixels to start it, then (dx, dy) applied.
  void dragFrom(int x, int y, int dx, int dy) {
    send(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, x, y));
    send(mouseAt(irr::EMIE_MOUSE_MOVED, x + 10, y));
    send(mouseAt(irr::EMIE_MOUSE_MOVED, x + 10 + dx, y + dy));
    send(mouseAt(irr::EMIE_LMOUSE_LEFT_UP, x + 10 + dx, y + dy));
  }
  void type(const std::string& id, const wchar_t* text) {
    editor->getMoveElement(id)->setText(text);
    send(guiEvent(irr::gui::EGET_ELEMENT_FOCUS_LOST, editor->getMoveElement(id)));
  }
  std::wstring shown(const std::string& id) const { return editor->getMoveElement(id)->getText(); }
  std::string stored(int section, const std::string& key) const {
    return editor->getWorkingCopy().get("P" + std::to_string(section), key);
  }
  // "label@page" of the working copy's sections in order.
  std::vector<std::string> sections() const {
    const IniFile& ini = editor->getWorkingCopy();
    std::vector<std::string> found;
    for (int i = 0; i < getFromIniSection(ini, "", "PanelCount", 0); ++i)
      found.push_back(stored(i, "Label") + "@" + stored(i, "Page"));
    return found;
  }
  // The open message box; null when none is open.
  CMBox* messageBox() const {
    for (irr::gui::IGUIElement* child : device->getGUIEnvironment()->getRootGUIElement()->getChildren())
      if (auto* box = dynamic_cast<CMBox*>(child)) return box;
    return nullptr;
  }
  const MessageArea::MessageContent* editorMessage() const {
    const auto& messages = panels->getMessageArea().getMessages();
    const auto found = messages.find(editor.get());
    return found == messages.end() ? nullptr : &found->second;
  }
  std::string configBytes() const { return TempDir::read(tmp.file("data/config.ini")); }

  std::unique_ptr<WidgetHarness> ui;
  ScriptedSteps script;
  std::unique_ptr<Editor> editor;
};

using Labels = std::vector<std::string>;

TEST_F(LayoutEditorTest, OpeningShowsPageZeroOfTheOrientationAndTheEndGivesTheScreenBack) {
  open();
  irr::gui::IGUIButton* back = device->getGUIEnvironment()->addButton(rect<int>(0, 0, 1, 1));
  receiver->setBackButton(back);
  EXPECT_FALSE(run({[this] {
    EXPECT_EQ(editor->getCurrentPage(), 0);
    EXPECT_EQ(editor->getPageCount(), 3);
    EXPECT_EQ(editor->getPagePanels(), (std::vector<int>{0, 1}));
    EXPECT_EQ(editor->getSelected(), -1);
    EXPECT_FALSE(menu->visible);
    EXPECT_TRUE(panels->isLocked());
    ASSERT_NE(editorMessage(), nullptr);
    EXPECT_EQ(editorMessage()->text, L"Editing landscape mode");
    EXPECT_EQ(editorMessage()->colour, IPanelMessages::GREY);
    EXPECT_EQ(editorMessage()->duration, 5000);
    EXPECT_EQ(receiver->getBackButton(), editor->getBarButton(Editor::CANCEL));
    queue(guiEvent(irr::gui::EGET_BUTTON_CLICKED, editor->getBarButton(Editor::CANCEL)));
  }}));
  EXPECT_FALSE(panels->isLocked());
  EXPECT_TRUE(menu->visible);
  EXPECT_EQ(receiver->getBackButton(), back);
  editor.reset();
  EXPECT_TRUE(panels->getMessageArea().getMessages().empty());
}

TEST_F(LayoutEditorTest, InPortraitThePortraitPagesAreEdited) {
  context->portrait = true;
  open();
  EXPECT_EQ(editor->getPageCount(), 1);
  EXPECT_EQ(editor->getPagePanels(), std::vector<int>{4});
  run({[this] {
    EXPECT_EQ(editorMessage()->text, L"Editing portrait mode");
    queue(guiEvent(irr::gui::EGET_BUTTON_CLICKED, editor->getBarButton(Editor::CANCEL)));
  }});
}

TEST_F(LayoutEditorTest, TheBarIsOneRowInLandscapeAndTwoInPortrait) {
  open();
  const wchar_t* texts[] = {L"Cancel", L"+", L"-", L"Edit", L"", L"New Page", L"<", L">", L"", L"OK"};
  for (int k = 0; k < Editor::barButtonCount; ++k) {
    irr::gui::IGUIButton* button = editor->getBarButton(static_cast<Editor::BarButton>(k));
    EXPECT_EQ(button->getAbsolutePosition(), rect<int>(k * 100, 600, (k + 1) * 100, 700)) << k;
    EXPECT_STREQ(button->getText(), texts[k]) << k;
  }
  EXPECT_EQ(editor->getBarButton(Editor::CANCEL)->getID(), ui->skin->getButtonStyle("cancellation"));
  EXPECT_EQ(editor->getBarButton(Editor::RAISE)->getID(), ui->skin->getButtonStyle("upNormal"));
  EXPECT_EQ(editor->getBarButton(Editor::MOVE_WINDOW)->getID(), ui->skin->getButtonStyle("menuNormal"));
  EXPECT_EQ(editor->getBarButton(Editor::OK)->getID(), ui->skin->getButtonStyle("confirmation"));
  EXPECT_EQ(editor->getBarButton(Editor::ADD)->getID(), -1);
  // Both windows start hidden, each in its half of the page area; the arrows show their style.
  EXPECT_FALSE(editor->getAddWindow()->isVisible());
  EXPECT_FALSE(editor->getMoveWindow()->isVisible());
  EXPECT_TRUE(rect<int>(0, 0, 500, 600).isRectCollided(editor->getAddWindow()->getAbsolutePosition()));
  EXPECT_LE(500, editor->getMoveWindow()->getAbsolutePosition().UpperLeftCorner.X);
  EXPECT_EQ(editor->getMoveElement("leftll")->getID(), ui->skin->getButtonStyle("ll"));
  EXPECT_EQ(editor->getMoveElement("bottomr")->getID(), ui->skin->getButtonStyle("d"));
  EXPECT_STREQ(editor->getMoveElement("movedd")->getText(), L"");

  editor.reset();
  context->portrait = true;
  menu->top = 50;
  editor = std::make_unique<Editor>(context.get(), panels->layoutEditorServices());
  EXPECT_EQ(editor->getBarButton(Editor::CANCEL)->getAbsolutePosition(), rect<int>(0, 0, 200, 50));
  EXPECT_EQ(editor->getBarButton(Editor::RAISE)->getAbsolutePosition(), rect<int>(800, 0, 1000, 50));
  EXPECT_EQ(editor->getBarButton(Editor::NEW_PAGE)->getAbsolutePosition(), rect<int>(0, 600, 200, 700));
  EXPECT_EQ(editor->getBarButton(Editor::OK)->getAbsolutePosition(), rect<int>(800, 600, 1000, 700));
}

TEST_F(LayoutEditorTest, TapsSelectAPanelThatDragsThenMoveOrResize) {
  open();
  tapAt(300, 200);
  ASSERT_EQ(editor->getSelected(), 1);
  EXPECT_TRUE(editor->isMoveWhole());
  ASSERT_NE(editorMessage(), nullptr);
  EXPECT_EQ(editorMessage()->text, L"F1");
  EXPECT_EQ(editorMessage()->duration, 1500);
  EXPECT_NE(diagnostics.take().find("fac->getName(): F1\n"), std::string::npos);

  // Moved as a whole by 100 pixels left (0.1 of the width) and 60 down (0.1 of the page area).
  dragFrom(300, 200, -100, 60);
  EXPECT_EQ(editor->getPointerState(), Editor::IDLE);
  EXPECT_EQ(editor->getSelected(), 1);
  EXPECT_EQ(stored(1, "ViewPortSX"), "0.1");
  EXPECT_EQ(stored(1, "ViewPortSY"), "0.3");
  EXPECT_EQ(stored(1, "ViewPortTX"), "0.5");
  EXPECT_EQ(stored(1, "ViewPortTY"), "0.7");

  // A second tap inside switches to resizing: a drag below and right of the centre moves that corner.
  tapAt(300, 300);
  EXPECT_FALSE(editor->isMoveWhole());
  dragFrom(440, 400, 50, 0);
  EXPECT_EQ(stored(1, "ViewPortSX"), "0.1");
  EXPECT_EQ(stored(1, "ViewPortTX"), "0.55");
  EXPECT_EQ(stored(1, "ViewPortTY"), "0.7");

  // A third tap lets it go.
  tapAt(300, 300);
  EXPECT_EQ(editor->getSelected(), -1);

  // A tap on another panel while one is selected only lets the selected one go.
  tapAt(300, 300);
  EXPECT_EQ(editor->getSelected(), 1);
  tapAt(900, 500);
  EXPECT_EQ(editor->getSelected(), -1);
  tapAt(900, 500);
  EXPECT_EQ(editor->getSelected(), 0);
}

TEST_F(LayoutEditorTest, DragsBeginPastTheThresholdAndIgnoreTheGUI) {
  open();
  // A press on a bar button neither selects nor starts anything.
  tapAt(50, 650);
  EXPECT_EQ(editor->getSelected(), -1);
  EXPECT_EQ(editor->getPointerState(), Editor::IDLE);

  tapAt(300, 200);
  // Less than the threshold (4.2 pixels here) between press and release is a tap.
  send(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 300, 200));
  send(mouseAt(irr::EMIE_MOUSE_MOVED, 304, 200));
  EXPECT_EQ(editor->getPointerState(), Editor::PRESSED);
  send(mouseAt(irr::EMIE_LMOUSE_LEFT_UP, 304, 200));
  EXPECT_FALSE(editor->isMoveWhole());

  // A drag may start anywhere outside the GUI, even over another panel; its corner is the one on
  // the side of the selected panel's centre (400, 240) where it starts: here the upper left.
  send(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 100, 100));
  send(mouseAt(irr::EMIE_MOUSE_MOVED, 110, 100));
  EXPECT_EQ(editor->getPointerState(), Editor::DRAGGING);
  send(mouseAt(irr::EMIE_MOUSE_MOVED, 160, 100));
  // A release over a bar button is left to the GUI: the drag goes on.
  send(mouseAt(irr::EMIE_LMOUSE_LEFT_UP, 160, 650));
  EXPECT_EQ(editor->getPointerState(), Editor::DRAGGING);
  send(mouseAt(irr::EMIE_LMOUSE_LEFT_UP, 160, 100));
  EXPECT_EQ(editor->getPointerState(), Editor::IDLE);
  EXPECT_EQ(stored(1, "ViewPortSX"), "0.25");
  EXPECT_EQ(stored(1, "ViewPortTX"), "0.6");
}

TEST_F(LayoutEditorTest, ArrowsAndTypedPercentagesChangeTheSelectedPanelUnlessTheResultIsInvalid) {
  open();
  EXPECT_FALSE(editor->getMoveElement("leftl")->isEnabled());
  EXPECT_FALSE(editor->getMoveElement("lefttext")->isEnabled());
  EXPECT_TRUE(editor->getMoveElement("bdelpage")->isEnabled());
  // Without a selected panel an arrow does nothing.
  click("leftl");
  EXPECT_EQ(stored(1, "ViewPortSX"), "0.200000");

  tapAt(300, 200);
  EXPECT_TRUE(editor->getMoveElement("leftl")->isEnabled());
  EXPECT_EQ(shown("lefttext"), L"20.00");
  EXPECT_EQ(shown("bottomtext"), L"60.00");
  EXPECT_EQ(shown("tpage"), L"Page: 0");

  // The only other panel's left edge is at 0, as is the page's.
  click("leftll");
  EXPECT_EQ(stored(1, "ViewPortSX"), "0");
  EXPECT_EQ(shown("lefttext"), L"0.00");
  click("leftl");
  EXPECT_EQ(stored(1, "ViewPortSX"), "0");
  click("rightr");
  EXPECT_EQ(stored(1, "ViewPortTX"), "0.61");
  click("movedd");
  EXPECT_EQ(stored(1, "ViewPortSY"), "0.6");
  EXPECT_EQ(stored(1, "ViewPortTY"), "1");

  diagnostics.take();
  type("righttext", L"150");
  EXPECT_EQ(shown("righttext"), L"61.00");
  EXPECT_EQ(stored(1, "ViewPortTX"), "0.61");
  EXPECT_NE(diagnostics.take().find("isRestored: 1\n"), std::string::npos);
  type("righttext", L"40.5");
  EXPECT_EQ(stored(1, "ViewPortTX"), "0.405");
  const std::string entry = diagnostics.take();
  EXPECT_NE(entry.find("selrect: 0, 0.6, 0.405, 1\n"), std::string::npos);
  EXPECT_NE(entry.find("isRestored: 0\n"), std::string::npos);
  // 40 would leave the panel less than 1 % wide.
  type("lefttext", L"40");
  EXPECT_EQ(stored(1, "ViewPortSX"), "0");
  EXPECT_EQ(shown("lefttext"), L"0.00");
  type("lefttext", L"25");
  EXPECT_EQ(stored(1, "ViewPortSX"), "0.25");
}

TEST_F(LayoutEditorTest, PageButtonsGoRoundAndANewPageIsEmptyUntilAPanelComes) {
  open();
  click(Editor::PREVIOUS_PAGE);
  EXPECT_EQ(editor->getCurrentPage(), 2);
  EXPECT_EQ(editor->getPagePanels(), std::vector<int>{3});
  EXPECT_EQ(shown("tpage"), L"Page: 2");
  click(Editor::NEXT_PAGE);
  EXPECT_EQ(editor->getCurrentPage(), 0);
  // A page change lets the selection go.
  tapAt(300, 200);
  click(Editor::NEXT_PAGE);
  EXPECT_EQ(editor->getSelected(), -1);
  EXPECT_EQ(editor->getCurrentPage(), 1);

  const std::string before = editor->getWorkingCopy().toString();
  click(Editor::NEW_PAGE);
  EXPECT_EQ(editor->getCurrentPage(), 3);
  EXPECT_EQ(editor->getPageCount(), 4);
  EXPECT_TRUE(editor->getPagePanels().empty());
  EXPECT_EQ(shown("tpage"), L"Page: 3");
  EXPECT_EQ(editor->getWorkingCopy().toString(), before);
}

TEST_F(LayoutEditorTest, TheAddWindowAddsAPanelOfTheChosenKindWhenItsSetupIsConfirmed) {
  open();
  BeautifulListBox* list = editor->getFactoryList();
  ASSERT_EQ(list->getItemCount(), 3u);
  EXPECT_STREQ(list->getListItem(2), L"F2");
  click(Editor::ADD);
  EXPECT_TRUE(editor->getAddWindow()->isVisible());
  click(Editor::ADD);
  EXPECT_FALSE(editor->getAddWindow()->isVisible());

  // Nothing chosen: the window only closes.
  click(Editor::ADD);
  click(editor->getAddElement("badd"));
  EXPECT_FALSE(editor->getAddWindow()->isVisible());
  EXPECT_TRUE(log.calls.empty());

  auto* cancelling = static_cast<FakePanelFactory*>((*panels->getPanelFactories())[1]);
  cancelling->confirmsSetup = false;
  list->setSelected(1);
  click(editor->getAddElement("badd"));
  EXPECT_EQ(log.calls, std::vector<std::string>{"F1.setup P5"});
  EXPECT_EQ(stored(5, "FactoryIndex"), "");
  EXPECT_EQ(editor->getWorkingCopy().get("", "PanelCount"), "5");

  click(Editor::NEXT_PAGE);
  list->setSelected(2);
  click(Editor::ADD);
  click(editor->getAddElement("badd"));
  EXPECT_FALSE(editor->getAddWindow()->isVisible());
  EXPECT_EQ(editor->getPagePanels(), (std::vector<int>{2, 5}));
  EXPECT_EQ(stored(5, "FactoryName"), "F2");
  EXPECT_EQ(stored(5, "FactoryIndex"), "2");
  EXPECT_EQ(stored(5, "Page"), "1");
  EXPECT_EQ(stored(5, "Portrait"), "0");
  EXPECT_EQ(editor->getPageRectangles().back(), LayoutRect(0, 0, 0.5, 0.5));

  // Edit runs the selected panel's own set-up on its section.
  log.calls.clear();
  tapAt(100, 100);
  click(Editor::EDIT);
  EXPECT_EQ(log.calls, std::vector<std::string>{"F2.setup P5"});
}

TEST_F(LayoutEditorTest, DeletingAPanelOrAPageAsksFirst) {
  open();
  tapAt(300, 200);
  click(Editor::DELETE);
  CMBox* box = messageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->getTextElement()->getText(), L"Do you want to delete F1 from page 0?");
  box->OnNegative();
  deliverQueued();
  EXPECT_EQ(sections(), (Labels{"big@0", "small@0", "second@1", "third@2", "upright@0"}));

  click(Editor::DELETE);
  messageBox()->OnPositive();
  deliverQueued();
  EXPECT_EQ(sections(), (Labels{"big@0", "second@1", "third@2", "upright@0"}));
  EXPECT_EQ(editor->getSelected(), -1);
  EXPECT_EQ(editor->getPagePanels(), std::vector<int>{0});

  // The only panel of the last of three pages: two pages are left and page 0 shows.
  click(Editor::PREVIOUS_PAGE);
  tapAt(100, 100);
  click(Editor::DELETE);
  messageBox()->OnPositive();
  deliverQueued();
  EXPECT_EQ(editor->getPageCount(), 2);
  EXPECT_EQ(editor->getCurrentPage(), 0);

  click(Editor::NEXT_PAGE);
  click("bdelpage");
  box = messageBox();
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->getTextElement()->getText(), L"Do you want to delete the entire page1 ?");
  box->OnPositive();
  deliverQueued();
  EXPECT_EQ(sections(), (Labels{"big@0", "upright@0"}));
  EXPECT_EQ(editor->getPageCount(), 1);
  EXPECT_EQ(editor->getCurrentPage(), 0);

  // A question still open when the editor goes goes with it.
  tapAt(100, 100);
  click(Editor::DELETE);
  ASSERT_NE(messageBox(), nullptr);
  editor.reset();
  EXPECT_EQ(messageBox(), nullptr);
}

TEST_F(LayoutEditorTest, APanelOfNoKnownKindCanBeMovedButNotEditedOrDeleted) {
  config.set("P1", "FactoryIndex", "7");
  open();
  tapAt(300, 200);
  ASSERT_EQ(editor->getSelected(), 1);
  EXPECT_EQ(editorMessage(), nullptr);
  click(Editor::DELETE);
  click(Editor::EDIT);
  EXPECT_EQ(messageBox(), nullptr);
  EXPECT_TRUE(log.calls.empty());
  click("mover");
  EXPECT_EQ(stored(1, "ViewPortSX"), "0.21");
}

TEST_F(LayoutEditorTest, CopiesRaisesAndMovesToTheNextPage) {
  open();
  tapAt(300, 200);
  click("bduplicate");
  EXPECT_EQ(sections(), (Labels{"big@0", "small@0", "second@1", "third@2", "upright@0", "small@0"}));
  EXPECT_EQ(editor->getPagePanels(), (std::vector<int>{0, 1, 5}));
  EXPECT_EQ(editor->getSelected(), 2);
  EXPECT_TRUE(editor->isMoveWhole());

  tapAt(900, 500);
  tapAt(900, 500);
  click(Editor::RAISE);
  EXPECT_EQ(sections(), (Labels{"small@0", "second@1", "third@2", "upright@0", "small@0", "big@0"}));
  EXPECT_EQ(editor->getSelected(), -1);

  // To the next page, which then shows with the panel selected; from the last page to page 0.
  tapAt(300, 200);
  click("ebmovepage");
  EXPECT_EQ(editor->getCurrentPage(), 1);
  EXPECT_EQ(sections(), (Labels{"small@1", "second@1", "third@2", "upright@0", "small@0", "big@0"}));
  EXPECT_EQ(editor->getPagePanels(), (std::vector<int>{0, 1}));
  EXPECT_EQ(editor->getSelected(), 0);
  click(Editor::NEXT_PAGE);
  tapAt(100, 100);
  click("ebmovepage");
  EXPECT_EQ(editor->getCurrentPage(), 0);
  EXPECT_EQ(stored(2, "Page"), "0");
  // The page the panel left is not closed.
  EXPECT_EQ(editor->getPageCount(), 3);
}

TEST_F(LayoutEditorTest, HelpShowsTheEditorsPageInTheManualUntilItIsLeft) {
  open();
  auto* manual = static_cast<FakeManualView*>(panels->getForms().getManualView());
  run({[this] { queue(guiEvent(irr::gui::EGET_BUTTON_CLICKED, editor->getMoveElement("bhelp"))); },
       [this, manual] {
         EXPECT_TRUE(panels->getForms().isManualVisible());
         EXPECT_EQ(manual->page, "PanelSetup.hti");
         queue(guiEvent(irr::gui::EGET_BUTTON_CLICKED, receiver->getBackButton()));
       },
       [this] {
         EXPECT_FALSE(panels->getForms().isManualVisible());
         queue(guiEvent(irr::gui::EGET_BUTTON_CLICKED, editor->getBarButton(Editor::CANCEL)));
       }});
}

TEST_F(LayoutEditorTest, OKWritesTheLayoutWithItsLastGoodCopyAndReloadsThePanels) {
  open();
  EXPECT_TRUE(run({[this] {
                     queue(mouseAt(irr::EMIE_LMOUSE_PRESSED_DOWN, 300, 200));
                     queue(mouseAt(irr::EMIE_LMOUSE_LEFT_UP, 300, 200));
                     queue(guiEvent(irr::gui::EGET_BUTTON_CLICKED, editor->getMoveElement("leftll")));
                   },
                   [this] {
                     EXPECT_EQ(editor->getSelected(), 1);
                     queue(guiEvent(irr::gui::EGET_BUTTON_CLICKED, editor->getBarButton(Editor::OK)));
                     // Whatever follows OK stays for the loop that comes next.
                     queue(guiEvent(irr::gui::EGET_BUTTON_CLICKED, editor->getMoveElement("mover")));
                   }}));
  const IniFile written(tmp.file("data/config.ini"));
  EXPECT_EQ(written.get("P1", "ViewPortSX"), "0");
  EXPECT_EQ(configBytes(), TempDir::read(lastGoodCopyPath(tmp.file("data/config.ini"))));
  EXPECT_EQ(receiver->getEventQueue().size(), 1u);
  // The running panels come from the new layout.
  EXPECT_EQ(log.count("small.deleted"), 1);
  ASSERT_NE(placementOf("small"), nullptr);
  EXPECT_EQ(placementOf("small")->rect.UpperLeftCorner.X, 0);
  EXPECT_FALSE(panels->isLocked());
}

// Every way out but OK (Escape among them, as in every other window) leaves data/config.ini as it
// was, byte for byte, after any change.
TEST_F(LayoutEditorTest, CancelTheBackKeyEscapeAndAScreenChangeLeaveTheFileAsItWas) {
  struct Way {
    const char* name;
    std::function<void()> leave;
  };
  const Way ways[] = {
      {"Cancel", [this] { queue(guiEvent(irr::gui::EGET_BUTTON_CLICKED, editor->getBarButton(Editor::CANCEL))); }},
      {"back key",
       [this] {
         irr::SEvent key = keyEvent(irrcompat::KEY_BROWSER_BACK);
         key.KeyInput.PressedDown = false;
         queue(key);
       }},
      {"Escape",
       [this] {
         irr::SEvent key = keyEvent(irr::KEY_ESCAPE);
         key.KeyInput.PressedDown = false;
         queue(key);
       }},
      {"screen change", [this] { device->getVideoDriver()->OnResize(irr::core::dimension2du(700, 1000)); }},
  };
  for (const Way& way : ways) {
    open();
    const std::string before = configBytes();
    EXPECT_FALSE(run({[this] {
                        click(Editor::NEXT_PAGE);
                        tapAt(800, 100);
                        dragFrom(800, 100, -300, 100);
                        editor->getFactoryList()->setSelected(0);
                        click(editor->getAddElement("badd"));
                        click(Editor::NEW_PAGE);
                      },
                      [this, &way] {
                        EXPECT_EQ(editor->getPageCount(), 4);
                        way.leave();
                      }}))
        << way.name;
    EXPECT_EQ(configBytes(), before) << way.name;
    EXPECT_FALSE(std::filesystem::exists(lastGoodCopyPath(tmp.file("data/config.ini")))) << way.name;
    EXPECT_EQ(log.count("big.deleted"), 0) << way.name;
    editor.reset();
    panels.reset();
  }
}

TEST_F(LayoutEditorTest, AFailedWriteIsToldAndTheEditorStaysOpenWithItsChanges) {
  open();
  const std::string path = tmp.file("data/config.ini");
  EXPECT_FALSE(run({[this, path] {
                      tapAt(300, 200);
                      click("leftll");
                      // The file cannot be replaced any more.
                      std::filesystem::rename(path, path + ".aside");
                      std::filesystem::create_directory(path);
                      queue(guiEvent(irr::gui::EGET_BUTTON_CLICKED, editor->getBarButton(Editor::OK)));
                    },
                    [this] {
                      ASSERT_NE(messageBox(), nullptr);
                      EXPECT_NE(diagnostics.take().find("Error: the panel layout could not be saved"), std::string::npos);
                      EXPECT_EQ(stored(1, "ViewPortSX"), "0");
                      messageBox()->OnPositive();
                      queue(guiEvent(irr::gui::EGET_BUTTON_CLICKED, editor->getBarButton(Editor::CANCEL)));
                    }}));
  EXPECT_EQ(log.count("small.deleted"), 0);
}

}  // namespace
