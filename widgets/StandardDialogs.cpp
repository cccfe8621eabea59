/*
 * Builds a text input dialog sized from the screen and the default font, and searches the element
 * tree for a given element. The dialog code handles no input itself: the caller tells the edit box
 * and buttons apart by the ids it passes in.
 */
#include "StandardDialogs.h"

#include "guiUtilities.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>

using namespace irr;

gui::IGUIWindow* addInputDialog(gui::IGUIEnvironment* environment, const wchar_t* caption, const wchar_t* message,
                                const wchar_t* initialText, bool modal, bool withCancel, s32 editBoxId,
                                s32 okButtonId, s32 cancelButtonId) {
  const core::dimension2du screen = environment->getVideoDriver()->getScreenSize();
  const s32 W = static_cast<s32>(screen.Width);
  const s32 H = static_cast<s32>(screen.Height);
  gui::IGUIFont* font = environment->getSkin()->getFont(gui::EGDF_DEFAULT);
  const s32 th = font ? static_cast<s32>(font->getDimension(L"OK").Height) : 0;
  const s32 dw = static_cast<s32>(0.75 * W);
  const s32 dh = static_cast<s32>(0.5 * H);
  const auto x = [dw](double share) { return static_cast<s32>(share * dw); };

  // The window is centred across the screen and one third of the way down. A screen of 800 by 600
  // gives dw 600 and dh 300, so it spans 100 to 700 across and 50 to 350 down.
  gui::IGUIWindow* window =
      addFramelessWindow(environment, core::rect<s32>(W / 2 - dw / 2, H / 3 - dh / 2, W / 2 + dw / 2, H / 3 + dh / 2),
                         WindowDragging::DRAGGABLE, modal);
  if (caption) window->setText(caption);
  // Rows are counted in text heights: with th 20 the message takes 10 to 90 and the edit box 110
  // to 134.
  gui::IGUIStaticText* text = environment->addStaticText(message, core::rect<s32>(x(0.025), 10, x(0.975), 4 * th + 10),
                                                         false, true, window, -1, false);
  text->setTextAlignment(gui::EGUIA_CENTER, gui::EGUIA_CENTER);
  environment->addEditBox(initialText, core::rect<s32>(x(0.025), 5 * th + 10, x(0.975), 6 * th + 14), true, window,
                          editBoxId);
  if (withCancel) {
    environment->addButton(core::rect<s32>(x(0.025), static_cast<s32>(0.8 * dh), x(0.45), dh - 10), window,
                           cancelButtonId, L"Cancel");
  }
  environment->addButton(core::rect<s32>(x(0.55), static_cast<s32>(0.8 * dh), x(0.975), dh - 10), window, okButtonId,
                         L"Ok");
  return window;
}

// Searches depth first, counting the starting element itself. The target is only compared by
// address, never dereferenced; a null start gives false.
bool findGUIElement(gui::IGUIElement* element, gui::IGUIElement* target) {
  if (!element) return false;
  if (element == target) return true;
  for (gui::IGUIElement* child : element->getChildren()) {
    if (findGUIElement(child, target)) return true;
  }
  return false;
}
