#ifndef VANTREL_EXISTSVISIBLEWINDOW_H
#define VANTREL_EXISTSVISIBLEWINDOW_H

namespace irr {
namespace gui {
class IGUIElement;
}
}  // namespace irr

// Whether the element is a visible window or has one among its descendants reached through
// visible elements only. A hidden element hides everything under it.
bool existsVisibleWindow(irr::gui::IGUIElement* element);

#endif
