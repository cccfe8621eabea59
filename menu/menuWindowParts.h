#ifndef VANTREL_MENUWINDOWPARTS_H
#define VANTREL_MENUWINDOWPARTS_H

#include <irrTypes.h>
#include <rect.h>

class Context;
namespace irr {
namespace gui {
class IGUIEnvironment;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// What every window of the menu is made of.
namespace menuwindowparts {

// A window in the GUI root over the area, without caption, title bar or close button.
irr::gui::IGUIWindow* addPlainWindow(irr::gui::IGUIEnvironment* environment, const irr::core::rect<int>& area);
// The element id that draws a button in the skin's style of that name; -1 without a skin.
irr::s32 buttonStyle(Context* context, const char* name);

}  // namespace menuwindowparts

#endif
