#include "AMenuEditWindow.h"

#include "CMBox.h"
#include "Context.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

namespace {

// An editing window with only the shared buttons, and something to remove or not.
class EditWindowStandIn : public AMenuEditWindow {
 public:
  // The buttons are children of the inherited window, so their rectangles are relative to it. All
  // three have the id -1, so only the caller pointer tells them apart.
  EditWindowStandIn(Context* context, bool removable)
      : AMenuEditWindow(context, irr::core::rect<int>(0, 0, 400, 300), L"Remove it?"), removable(removable) {
    irr::gui::IGUIEnvironment* gui = context->getIrrlichtDevice()->getGUIEnvironment();
    help = gui->addButton(irr::core::rect<int>(10, 10, 190, 60), window, -1, L"Help");
    remove = gui->addButton(irr::core::rect<int>(210, 10, 390, 60), window, -1, L"Remove");
    other = gui->addButton(irr::core::rect<int>(10, 70, 190, 120), window, -1, L"Other");
  }
  bool hasRemovable() const override { return removable; }
  bool click(irr::gui::IGUIElement* caller, bool helpResult, bool& result) {
    irr::SEvent::SGUIEvent event{};
    event.EventType = irr::gui::EGET_BUTTON_CLICKED;
    event.Caller = caller;
    return handleRemoveOrHelp(event, [helpResult] { return helpResult; }, result);
  }

  bool removable;
  irr::gui::IGUIButton* other;
  using AMenuEditWindow::help;
  using AMenuEditWindow::remove;
};

}  // namespace

// Remove asks its question only while there is something to remove, Help passes on what the help
// page gives back, and clicks on the window's own buttons are left to it.
TEST(MenuEditWindow, RemoveAsksAndHelpAnswers) {
  irr::SIrrlichtCreationParameters parameters;
  parameters.DriverType = irr::video::EDT_NULL;
  parameters.WindowSize = irr::core::dimension2du(800, 600);
  parameters.LoggingLevel = irr::ELL_NONE;
  irr::IrrlichtDevice* device = irr::createDeviceEx(parameters);
  Context context(device);
  struct Case {
    const char* what;
    bool removable, onRemove, onHelp, helpResult;
    // handled and asked are separate: with nothing to remove, the click is still consumed although
    // no question opens.
    bool handled, asked, result;
  } cases[] = {
      {"remove", true, true, false, true, true, true, true},
      {"nothing to remove", false, true, false, true, true, false, true},
      {"help", true, false, true, true, true, false, true},
      {"screen rebuilt during help", true, false, true, false, true, false, false},
      {"the window's own button", true, false, false, true, false, false, true},
  };
  for (const Case& c : cases) {
    // A new window for each case, so a removal box opened by one cannot be counted in the next.
    EditWindowStandIn window(&context, c.removable);
    EXPECT_FALSE(window.getWindow()->isVisible()) << c.what;
    irr::gui::IGUIElement* caller = c.onRemove ? window.remove : c.onHelp ? window.help : window.other;
    // Starts as true, so the false expected after a rebuild must come from the handler passing on
    // helpResult.
    bool result = true;
    EXPECT_EQ(window.click(caller, c.helpResult, result), c.handled) << c.what;
    EXPECT_EQ(window.getRemovalBox() != nullptr, c.asked) << c.what;
    EXPECT_EQ(result, c.result) << c.what;
    if (c.asked) {
      EXPECT_EQ(std::wstring(window.getRemovalBox()->getTextElement()->getText()), L"Remove it?") << c.what;
    }
  }
  device->drop();
}
