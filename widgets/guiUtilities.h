#ifndef VANTREL_GUIUTILITIES_H
#define VANTREL_GUIUTILITIES_H

// Small helpers shared by the GUI toolkit and its dialogs.

#include <IEventReceiver.h>
#include <SColor.h>
#include <position2d.h>
#include <rect.h>

namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIElement;
class IGUIEnvironment;
class IGUIWindow;
}  // namespace gui
namespace scene {
class IMesh;
}
namespace video {
class IImage;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// Pulls r back inside bound: a rectangle wider than bound is first narrowed symmetrically (only
// when it is not, a taller one is made lower), then moved right/down and left/up as needed.
irr::core::rect<irr::s32> limitRect(irr::core::rect<irr::s32> r, const irr::core::rect<irr::s32>& bound);

// Whether the element, itself and all its ancestors visible, overlaps the rectangle with a positive
// area (touching edges do not count) or contains the point (edges count).
bool isOverlayedBySingleGUIElement(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& rect);
bool isOverlayedBySingleGUIElement(irr::gui::IGUIElement* element, const irr::core::position2d<irr::s32>& point);
// The same test against the visible descendants of the element (not the element itself), depth
// first; a hidden child hides its whole subtree.
bool isOverlayedByGUIElements(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& rect);
bool isOverlayedByGUIElements(irr::gui::IGUIElement* element, const irr::core::position2d<irr::s32>& point);

// The image's colour at a fractional pixel position, weighted by inverse distance to the four
// neighbouring pixels that lie inside the image; transparent black when none does.
irr::video::SColor getInterpolatedColor(const irr::video::IImage* image, double x, double y);

// Frees the driver's hardware buffers of every buffer of the mesh.
void removeMeshHardwareBuffers(irr::video::IVideoDriver* driver, irr::scene::IMesh* mesh);

// Runs one device step and, while the window is active, shows the text centred in white on a black
// frame. Returns the step's result (false once the device is closing).
bool showState(irr::IrrlichtDevice* device, const wchar_t* text);
// The text centred in white over the screen, into the scene being drawn.
void drawStateText(irr::IrrlichtDevice* device, const wchar_t* text);

// Whether wanted is in the element tree below root. Only pointers are compared, so an element that
// has left the tree (and may be gone) is never touched.
bool isInElementTree(const irr::gui::IGUIElement* root, const irr::gui::IGUIElement* wanted);

// Brings the element to the front of its parent, then the parent to the front of its own, up to the
// root.
void bringToFrontRecursive(irr::gui::IGUIElement* element);

// Whether a window follows the pointer dragged over its background (the engine drags a window by
// any point of it, not only by a title bar).
enum class WindowDragging { FIXED, DRAGGABLE };

// A window over the area without title bar and close button: the frame of a screen or dialog that
// lays out its own contents.
irr::gui::IGUIWindow* addFramelessWindow(irr::gui::IGUIEnvironment* environment, const irr::core::rect<irr::s32>& area,
                                         WindowDragging dragging, bool modal = false,
                                         irr::gui::IGUIElement* parent = nullptr, irr::s32 id = -1);

// Hands a key event to the device as if the user had typed it.
void postKeyInput(irr::IrrlichtDevice* device, const irr::SEvent::SKeyInput& key);
// A press and a release of the key, without shift.
void postKeyStroke(irr::IrrlichtDevice* device, irr::EKEY_CODE key, wchar_t character, bool control);
// A press and a release of a key without a character, sent straight to the element.
void sendKeyStroke(irr::gui::IGUIElement* element, irr::EKEY_CODE key);

#endif
