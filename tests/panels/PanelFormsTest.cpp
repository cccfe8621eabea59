/*
 * Builds the manual window of PanelForms, shows it, and checks how button clicks and key events
 * reach it and close it. The tests get their forms from makeForms and then feed events either
 * straight into routeToManual or through the event receiver and the fake frame. Receiver, message
 * area and frame are shared with the forms, so they have to exist before the forms and outlive
 * them.
 */
#include "EventReceiver.h"
#include "MessageArea.h"
#include "PanelForms.h"
#include "PartFakes.h"
#include "PartHome.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The forms of a 1000 x 700 screen over a NULL device, with their own message area, pages' frame
// and manual view maker; no panel manager.
class PanelFormsTest : public ::testing::Test {
 protected:
  PanelFormsTest() {
    receiver = std::make_unique<EventReceiver>(context, 200);
    context->eventReceiver = receiver.get();
    context->eventHub = receiver.get();
    messages = std::make_unique<MessageArea>(context);
  }
  // The forms hold on to the message area, so they go first. The context outlives the receiver,
  // because home is declared before it, so its two raw pointers are cleared here before the
  // receiver dies.
  ~PanelFormsTest() override {
    forms.reset();
    messages.reset();
    context->eventReceiver = nullptr;
    context->eventHub = nullptr;
  }

  // The forms with a view maker that notes the folder of the manual it was asked for, or none.
  PanelForms& makeForms(bool withView = true) {
    PanelManagerServices::ManualViewMaker maker;
    // Without a view the maker is passed on as default-constructed, and the forms then have to
    // build the manual window without calling it.
    if (withView) {
      maker = [this](irr::gui::IGUIEnvironment* environment, irr::gui::IGUIElement* window,
                     const irr::core::rect<int>& rect, const std::string& file, int, int,
                     const std::string& directory) {
        manualFolder = directory;
        return new FakeManualView(environment, window, rect, file);
      };
    }
    forms = std::make_unique<PanelForms>(context, maker, *messages, frame, LayoutEditorServices());
    forms->buildManualWindow(1000, 700);
    return *forms;
  }

  irr::SEvent clickOn(irr::gui::IGUIElement* element) const {
    irr::SEvent click{};
    click.EventType = irr::EET_GUI_EVENT;
    click.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
    click.GUIEvent.Caller = element;
    return click;
  }

  // Declaration order matters: tmp, device and context are read out of home by their initializers,
  // and frame takes the address of log.
  PartHome home{{1000, 700}};
  const TempDir& tmp = home.tmp;
  irr::IrrlichtDevice* device = home.device;
  Context* context = home.context.get();
  std::unique_ptr<EventReceiver> receiver;
  std::unique_ptr<MessageArea> messages;
  CallLog log;
  FakeFrame frame{&log};
  std::unique_ptr<PanelForms> forms;
  std::string manualFolder;
};

TEST_F(PanelFormsTest, TheManualIsBuiltHiddenOnItsFirstPageAndItsOkButtonLeavesIt) {
  PanelForms& made = makeForms();
  auto* view = dynamic_cast<FakeManualView*>(made.getManualView());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->page, "index.hti");
  EXPECT_EQ(manualFolder, tmp.file("media/doc"));
  EXPECT_FALSE(made.isManualVisible());

  // This button plays the back button that was registered before the manual opened. Showing the
  // manual replaces it with the manual's own OK button, and leaving the manual has to put it back.
  irr::gui::IGUIButton* back = device->getGUIEnvironment()->addButton(irr::core::rect<int>(0, 0, 10, 10));
  receiver->setBackButton(back);
  made.setManualVisible();
  EXPECT_TRUE(made.isManualVisible());
  irr::gui::IGUIButton* ok = receiver->getBackButton();
  EXPECT_NE(ok, back);
  made.routeToManual(clickOn(back));
  EXPECT_TRUE(made.isManualVisible());
  made.routeToManual(clickOn(ok));
  EXPECT_FALSE(made.isManualVisible());
  EXPECT_EQ(receiver->getBackButton(), back);

  made.removeManualWindow();
  EXPECT_EQ(made.getManualView(), nullptr);
  EXPECT_FALSE(made.isManualVisible());
  // No expectation follows: the call just has to return when there is no manual window left to
  // route to.
  made.routeToManual(clickOn(ok));
}

TEST_F(PanelFormsTest, TheManualsLoopHandsEveryEventToThePagesAndEndsWithTheManual) {
  PanelForms& made = makeForms();
  // The frame passes what it receives on to the forms, which is how the click on OK can end the
  // loop.
  frame.onEvent = [&made](const irr::SEvent& event) { made.routeToManual(event); };
  char owner = 0;
  messages->setMessage(&owner, std::wstring(L"waits"), IPanelMessages::GREY, -1);
  made.setManualVisible();
  irr::SEvent key{};
  key.EventType = irr::EET_KEY_INPUT_EVENT;
  key.KeyInput.Key = irr::KEY_KEY_A;
  key.KeyInput.PressedDown = true;
  // Both events are sent before the loop starts, because blockForManualExit does not return until
  // the manual is left and the test could not send a click in the meantime.
  receiver->OnEvent(key);
  receiver->OnEvent(clickOn(receiver->getBackButton()));
  made.blockForManualExit();
  EXPECT_FALSE(made.isManualVisible());
  // The key and the click make two; the check leaves room for further events from the device.
  EXPECT_GE(log.count("frame.event"), 2);
  EXPECT_TRUE(messages->getMessages().empty());
  EXPECT_TRUE(messages->isAcceptMessagesEnabled());
  EXPECT_FALSE(context->isResizeLocked());
}

TEST_F(PanelFormsTest, WithoutAViewMakerTheManualWindowHasNoView) {
  PanelForms& made = makeForms(false);
  EXPECT_EQ(made.getManualView(), nullptr);
  made.setManualVisible();
  EXPECT_TRUE(made.isManualVisible());
}

}  // namespace
