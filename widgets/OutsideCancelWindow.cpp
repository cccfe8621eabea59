/*
 * Lays a screen-sized element over the GUI, with the wrapped window as its child, and watches for
 * left-button releases that fall beside that window. Such a release is reported to the parent as a
 * "no" answer and ends both windows; other events go straight on to the parent. The remaining
 * window methods pass through to the wrapped window.
 */
#include "OutsideCancelWindow.h"

#include <IGUIEnvironment.h>
#include <IVideoDriver.h>

using namespace irr;

namespace {

// The size is read once, when the window is constructed.
core::rect<s32> screenOf(gui::IGUIEnvironment* environment) {
  const core::dimension2du size = environment->getVideoDriver()->getScreenSize();
  return core::rect<s32>(0, 0, static_cast<s32>(size.Width), static_cast<s32>(size.Height));
}

}  // namespace

OutsideCancelWindow::OutsideCancelWindow(gui::IGUIEnvironment* environment, gui::IGUIWindow* wrapped, s32 id)
    : gui::IGUIWindow(environment, environment->getRootGUIElement(), id, screenOf(environment)), window(wrapped) {
  // Our own reference keeps the pointer valid even if someone takes the window away from us.
  window->grab();
  addChild(window);
  // The GUI root has held a reference since the base constructor ran, so the creator's can go
  // here; callers must not drop the new window themselves.
  drop();
}

// Matches the grab in the constructor.
OutsideCancelWindow::~OutsideCancelWindow() { window->drop(); }

// Decides by position alone, with both edges inclusive: for a window spanning 100 to 300, x = 300
// is inside and 301 outside.
bool OutsideCancelWindow::isCancelRelease(const SEvent& event) const {
  if (event.EventType != EET_MOUSE_INPUT_EVENT || event.MouseInput.Event != EMIE_LMOUSE_LEFT_UP) return false;
  const core::rect<s32>& r = window->getAbsolutePosition();
  const s32 x = event.MouseInput.X;
  const s32 y = event.MouseInput.Y;
  const bool inside = r.UpperLeftCorner.X <= x && x <= r.LowerRightCorner.X && r.UpperLeftCorner.Y <= y &&
                      y <= r.LowerRightCorner.Y;
  return !inside;
}

void OutsideCancelWindow::cancel() {
  // remove() gives up the root's reference, which may be the last. This extra one keeps the object
  // alive until the final drop().
  grab();
  if (Parent) {
    SEvent report;
    report.EventType = EET_GUI_EVENT;
    report.GUIEvent.Caller = this;
    report.GUIEvent.Element = nullptr;
    report.GUIEvent.EventType = gui::EGET_MESSAGEBOX_NO;
    // Reported before remove(), while Parent is still set and the wrapped window can still be
    // queried.
    Parent->OnEvent(report);
  }
  remove();
  drop();
}

bool OutsideCancelWindow::OnEvent(const SEvent& event) {
  if (isCancelRelease(event)) {
    // The object may be destroyed after this call, so no member may be used from here on.
    cancel();
    return true;
  }
  return Parent ? Parent->OnEvent(event) : false;
}

gui::IGUIButton* OutsideCancelWindow::getCloseButton() const { return window->getCloseButton(); }
gui::IGUIButton* OutsideCancelWindow::getMinimizeButton() const { return window->getMinimizeButton(); }
gui::IGUIButton* OutsideCancelWindow::getMaximizeButton() const { return window->getMaximizeButton(); }
bool OutsideCancelWindow::isDraggable() const { return window->isDraggable(); }
void OutsideCancelWindow::setDraggable(bool draggable) { window->setDraggable(draggable); }
void OutsideCancelWindow::setDrawBackground(bool draw) { window->setDrawBackground(draw); }
bool OutsideCancelWindow::getDrawBackground() const { return window->getDrawBackground(); }
void OutsideCancelWindow::setDrawTitlebar(bool draw) { window->setDrawTitlebar(draw); }
bool OutsideCancelWindow::getDrawTitlebar() const { return window->getDrawTitlebar(); }
core::rect<s32> OutsideCancelWindow::getClientRect() const { return window->getClientRect(); }
