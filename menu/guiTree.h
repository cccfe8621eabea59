#ifndef VANTREL_GUITREE_H
#define VANTREL_GUITREE_H

#include <rect.h>

class Context;
class IPageFrame;
namespace irr {
namespace gui {
class IGUIElement;
class IGUIEnvironment;
}  // namespace gui
}  // namespace irr

// Operations on the engine's GUI tree with which the menu keeps its windows one at a time over the
// pages, never paints a page preview over an open window and never raises a window above a modal
// dialog. Main thread only.
namespace guitree {

// Whether the element is visible and is, or holds through visible elements, a modal screen.
bool isThereAModalScreen(const irr::gui::IGUIElement* element);

// Brings the element and each of its ancestors to the front of their parents, unless a modal
// screen is open: nothing is raised above a modal dialog.
void bringToFront(irr::gui::IGUIEnvironment* environment, irr::gui::IGUIElement* element);

// Whether a truly visible window below the element (or the element itself) overlaps the rectangle,
// edges included. A window answers for itself and its children.
bool checkGUIOverlap(const irr::gui::IGUIElement* element, const irr::core::rect<int>& area);

// Draws one whole frame while the main loop waits: the page and the GUI dimmed, the panels' message
// area bright above them, so a message just posted is seen before a blocking step. Without panels
// only the GUI is drawn, dimmed. The frame is one pass of the modal runner, which takes no events.
void renderAllStuffForMsgs(Context* context, IPageFrame* pages);

}  // namespace guitree

#endif
