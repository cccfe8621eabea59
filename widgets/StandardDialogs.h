#ifndef VANTREL_STANDARDDIALOGS_H
#define VANTREL_STANDARDDIALOGS_H

#include <irrTypes.h>

namespace irr {
namespace gui {
class IGUIElement;
class IGUIEnvironment;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// A window without title bar that asks for one text: the message, an edit box with the initial
// text and the buttons Ok and, when asked, Cancel, found by the ids given. Three quarters of the
// screen wide, half of it high, its centre at a third of the screen height. The caller runs its
// own loop, reacts to the buttons and removes the window.
irr::gui::IGUIWindow* addInputDialog(irr::gui::IGUIEnvironment* environment, const wchar_t* caption,
                                     const wchar_t* message, const wchar_t* initialText, bool modal, bool withCancel,
                                     irr::s32 editBoxId, irr::s32 okButtonId, irr::s32 cancelButtonId);

// Whether the target is the element itself or lies anywhere below it.
bool findGUIElement(irr::gui::IGUIElement* element, irr::gui::IGUIElement* target);

#endif
