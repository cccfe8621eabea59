/*
 * Turns an aggregate container into a push button. Mouse events update the press state while the
 * button is enabled and reach the container as well, so its own handling carries on; a completed
 * press then adds a click sent to the parent. Drawing puts the skin's button pane under the
 * content.
 */
#include "BeautifulGUIButton.h"

#include "IrrCompat.h"

#include <IGUIEnvironment.h>
#include <IGUISkin.h>

using namespace irr;

// Share and aspect ratio are passed twice, so the active state claims the same space as the normal
// one.
BeautifulGUIButton::BeautifulGUIButton(gui::IGUIEnvironment* environment, f32 recommendedSpace, f32 aspectRatio,
                                       bool maintainAspectRatio, bool horizontal, bool scrollable,
                                       const ElementList& subElements, const ElementList& activatedSubElements,
                                       s32 id, void* data, gui::IGUIElement* parent, const core::rect<s32>& rectangle)
    : AggregateGUIElement(environment, recommendedSpace, aspectRatio, recommendedSpace, aspectRatio,
                          maintainAspectRatio, horizontal, scrollable, subElements, activatedSubElements, false, id,
                          data, parent, rectangle) {
  clickEvent.EventType = EET_GUI_EVENT;
  clickEvent.GUIEvent.Caller = this;
  clickEvent.GUIEvent.Element = nullptr;
  clickEvent.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
}

bool BeautifulGUIButton::trackPress(const SEvent::SMouseInput& mouse) {
  const core::position2di point(mouse.X, mouse.Y);
  const bool inside = AbsoluteRect.isPointInside(point) && pressRect.isPointInside(point);
  switch (mouse.Event) {
    case EMIE_LMOUSE_PRESSED_DOWN:
      if (buttonPressed) return false;
      buttonPressed = AbsoluteRect.isPointInside(point);
      // Kept because the button can move while held. Pressed at 30 in a button from 0 to 40 that
      // then scrolls to -20 to 20, a release at 30 lies in this rectangle but not in the current
      // one, so no click follows.
      pressRect = AbsoluteRect;
      return false;
    case EMIE_MOUSE_MOVED:
      if (buttonPressed) buttonPressed = inside;
      return false;
    case EMIE_LMOUSE_LEFT_UP:
      if (!buttonPressed) return false;
      buttonPressed = false;
      return inside && Parent && irrcompat::isTrulyVisible(this);
    default:
      return false;
  }
}

bool BeautifulGUIButton::OnEvent(const SEvent& event) {
  if (!isEnabled() || event.EventType != EET_MOUSE_INPUT_EVENT || !trackPress(event.MouseInput)) {
    return AggregateGUIElement::OnEvent(event);
  }
  // The parent may remove the button when it hears the click.
  grab();
  AggregateGUIElement::OnEvent(event);
  SEvent click = clickEvent;
  // Parent is tested again because handling the release may have detached the button.
  if (Parent) Parent->OnEvent(click);
  drop();
  return true;
}

void BeautifulGUIButton::draw() {
  if (!isVisible()) return;
  // The container's own draw is bypassed below, so its layout and scrolling must be brought up to
  // date here, before anything is painted.
  refreshLayout();
  updateScrollSpeed();
  if (gui::IGUISkin* skin = Environment->getSkin()) {
    if (buttonPressed) {
      skin->draw3DButtonPanePressed(this, AbsoluteRect, &AbsoluteClippingRect);
    } else {
      skin->draw3DButtonPaneStandard(this, AbsoluteRect, &AbsoluteClippingRect);
    }
  }
  IAggregatableGUIElement::draw();
}
