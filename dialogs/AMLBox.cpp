/*
 * Shows an AML page with one button in a window over the rest of the GUI. The constructor sizes
 * the window from the screen, gives the button its place at the bottom and the page view the space
 * above it. Events reach the box from its children; a click on the button closes it, and the back
 * key is passed to the view. A change of screen size is noticed while rendering but acted on in
 * OnEvent. After close the box may already be deleted.
 */
#include "AMLBox.h"

#include "ICommonAppContext.h"
#include "IrrCompat.h"
#include "ScreenSizes.h"
#include "guiUtilities.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <algorithm>

using namespace irr;

namespace {

// Called while the base class is being constructed, when the driver and screenSize members are not
// yet set, so it asks the context. A box that is not modal gets an empty rectangle and covers
// nothing itself.
core::rect<s32> boxRect(ICommonAppContext* context, bool modal) {
  if (!modal) return core::rect<s32>(0, 0, 0, 0);
  const core::dimension2du size = context->getIrrlichtDevice()->getVideoDriver()->getScreenSize();
  return core::rect<s32>(0, 0, static_cast<s32>(size.Width), static_cast<s32>(size.Height));
}

}  // namespace

AMLBox::AMLBox(ICommonAppContext* context, s32 viewId, s32 containerId, s32 scrollBarId,
               const AMLGUIElement::NavButtons* navButtons, const std::string& language, f32 widthFactor,
               f32 heightFactor, const wchar_t* buttonText, s32 buttonId, bool modal, s32 linkId,
               video::SColor* colours)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, context->getIrrlichtDevice()->getGUIEnvironment(),
                       context->getIrrlichtDevice()->getGUIEnvironment()->getRootGUIElement(), -1,
                       boxRect(context, modal)),
      driver(context->getIrrlichtDevice()->getVideoDriver()),
      screenSize(driver->getScreenSize()) {
  const s32 w = static_cast<s32>(screenSize.Width);
  const s32 h = static_cast<s32>(screenSize.Height);
  const s32 bw = static_cast<s32>(static_cast<f32>(w) * widthFactor);
  const s32 bh = static_cast<s32>(static_cast<f32>(h) * heightFactor);
  // A window as large as the screen is fixed, as there is no room to drag it. With a width of 800
  // and a factor of 0.5 it spans 200 to 600.
  window =
      addFramelessWindow(Environment, core::rect<s32>(w / 2 - bw / 2, h / 2 - bh / 2, w / 2 + bw / 2, h / 2 + bh / 2),
                         w <= bw && h <= bh ? WindowDragging::FIXED : WindowDragging::DRAGGABLE, modal, this);
  // Without this the window would be clipped to the box, whose rectangle is empty when not modal.
  window->setNotClipped(true);

  // A caption larger than the touch size (a large font on a narrow screen) keeps its whole size.
  gui::IGUIFont* font = Environment->getSkin() ? Environment->getSkin()->getFont() : nullptr;
  const core::dimension2du caption = font && buttonText ? font->getDimension(buttonText) : core::dimension2du(0, 0);
  const s32 b = std::max(ScreenSizes::of(screenSize.Width, screenSize.Height).buttonHeight,
                         static_cast<s32>(caption.Height) * 10 / 9);
  // Half the button's width: a quarter of the window or more for a wide caption, but with 10
  // pixels left at each side. For bw 400 and a caption of 270, half is 150 and the button runs
  // from 50 to 350.
  const s32 half = std::min(bw / 2 - 10, std::max(bw / 4, static_cast<s32>(caption.Width) * 10 / 18));
  button = Environment->addButton(core::rect<s32>(bw / 2 - half, bh - b - 10, bw / 2 + half, bh - 10), window, buttonId,
                                  buttonText);
  Environment->setFocus(button);
  view = new AMLGUIElement(context, 1.0f, 1.0f, false, viewId, containerId, scrollBarId, ".", language, navButtons,
                           window, core::rect<s32>(10, 10, bw - 10, bh - b - 20), linkId, colours);
  bringToFrontRecursive(window);
  // The GUI tree holds the only reference.
  drop();
}

AMLBox::~AMLBox() {
  // The page goes before the callback runs.
  if (window) window->remove();
  if (closedCallback) closedCallback();
}

bool AMLBox::setCode(const std::string& code, bool pageFlag) { return view->setCode(code, pageFlag); }

bool AMLBox::gotoFile(const std::string& path) { return view->gotoFile(path); }

// Removal gives up the tree's reference, so callers must not touch members afterwards.
void AMLBox::close() { remove(); }

bool AMLBox::OnEvent(const SEvent& event) {
  const bool handled = Parent ? Parent->OnEvent(event) : false;
  if (!handled) {
    if (event.EventType == EET_GUI_EVENT && event.GUIEvent.EventType == gui::EGET_BUTTON_CLICKED &&
        event.GUIEvent.Caller == button) {
      close();
      return true;
    }
    // Reacting to the release gives one step back per key press.
    if (event.EventType == EET_KEY_INPUT_EVENT && event.KeyInput.Key == irrcompat::KEY_BROWSER_BACK &&
        !event.KeyInput.PressedDown) {
      view->goBack();
      return true;
    }
  }
  if (closePending) close();
  return handled;
}

void AMLBox::OnPostRender(u32 timeMs) {
  if (isVisible()) gui::IGUIElement::OnPostRender(timeMs);
  const core::rect<s32>& screen = Environment->getRootGUIElement()->getAbsolutePosition();
  window->setRelativePosition(limitRect(window->getRelativePosition(), screen));
  // Only noted here: removing the box now would change the parent's list of children while the GUI
  // is walking through it.
  if (closeOnScreenResize && driver->getScreenSize() != screenSize) closePending = true;
}
