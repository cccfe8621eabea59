/*
 * Turns raw mouse events into activation, clicks and long taps for an element laid out by a
 * container. Events enter through OnEvent, which updates the press state before handing them to
 * the parent; draw paints the highlight and children, then polls for a long tap, so holding is
 * only noticed while frames are drawn. The active flag selects which of two shares and aspect
 * ratios applies. Changes to these reach the container through notifyLayoutChange, which needs
 * setLayoutOwner to have been called first.
 */
#include "IAggregatableGUIElement.h"

#include "IAggregatableSkinExtension.h"
#include "IExtendableSkin.h"
#include "redrawRequest.h"

#include <IGUIEnvironment.h>

using namespace irr;

namespace {
// Default for both callbacks. Calling an empty std::function throws, so the members start with
// this and the setters refuse empty ones.
void noAction(IAggregatableGUIElement*) {}
}  // namespace

IAggregatableGUIElement::IAggregatableGUIElement(gui::IGUIEnvironment* environment, f32 space, f32 ratio,
                                                 f32 activeSpace, f32 activeRatio, bool keepRatio,
                                                 bool canActivate, s32 id, void* userData,
                                                 gui::IGUIElement* parent, const core::rect<s32>& rectangle)
    : gui::IGUIElement(gui::EGUIET_ELEMENT, environment, parent ? parent : environment->getRootGUIElement(), id,
                       rectangle),
      recommendedSpace(space),
      aspectRatio(ratio),
      recommendedActiveSpace(activeSpace),
      activeAspectRatio(activeRatio),
      maintainAspectRatio(keepRatio),
      activable(canActivate),
      data(userData),
      onClick(noAction),
      onLongTap(noAction) {
  setName("IAggregatableGUIElement");
  // The parent holds the only reference from now on.
  drop();
}

f32 IAggregatableGUIElement::getAspectRatio() { return active ? activeAspectRatio : aspectRatio; }

// Notifies without comparing old and new values, unlike the setters of the recommended space.
void IAggregatableGUIElement::setAspectRatios(f32 inactive, f32 activeRatio) {
  aspectRatio = inactive;
  activeAspectRatio = activeRatio;
  notifyLayoutChange();
}

// Static and given the element, because a derived container cannot reach the private field of
// another element itself.
void IAggregatableGUIElement::setLayoutOwner(IAggregatableGUIElement* element, IAggregatableGUIElement* owner) {
  element->layoutOwner = owner;
}

void IAggregatableGUIElement::notifyLayoutChange() {
  // Only while the owner is still the parent: then it is alive.
  if (layoutOwner && Parent == layoutOwner) layoutOwner->subElementLayoutChanged();
}

bool IAggregatableGUIElement::mustMaintainAspectRatio() { return maintainAspectRatio; }

f32 IAggregatableGUIElement::getRecommendedSpace() { return active ? recommendedActiveSpace : recommendedSpace; }

void IAggregatableGUIElement::setRecommendedSpace(f32 space) {
  if (space == recommendedSpace) return;
  recommendedSpace = space;
  // While active the other share is in use, so this one is only stored; setActive reports the
  // difference when the state switches back.
  if (!active) notifyLayoutChange();
}

void IAggregatableGUIElement::setRecommendedActiveSpace(f32 space) {
  if (space == recommendedActiveSpace) return;
  recommendedActiveSpace = space;
  if (active) notifyLayoutChange();
}

f32 IAggregatableGUIElement::getThisSpace(f32 totalSpace) { return getRecommendedSpace() * totalSpace; }

// Example with a total of 400, a share of 0.25 and a ratio of 2: this space is 100, so a row gets
// a height of 100 / 2 = 50 and a column a width of 100 * 2 = 200.
f32 IAggregatableGUIElement::getOtherSpaceForAspectRatio(bool divide, f32 totalSpace, f32 otherSpace) {
  if (!mustMaintainAspectRatio()) return otherSpace;
  const f32 space = getThisSpace(totalSpace);
  return divide ? space / getAspectRatio() : space * getAspectRatio();
}

bool IAggregatableGUIElement::isActive() { return active; }

// Read only when a tap is released; setActive called from code ignores the lock.
void IAggregatableGUIElement::setActivationLock(bool lock) { activationLock = lock; }

void IAggregatableGUIElement::setActive(bool newActive, bool notify) {
  const bool changed = newActive != active;
  // Stored before the layout notice, so that an owner asking for the share or ratio gets those of
  // the new state.
  active = newActive;
  const bool reshaped = recommendedSpace != recommendedActiveSpace || aspectRatio != activeAspectRatio;
  // The layout owner is told even when notify is false; that flag governs only the event to the
  // parent.
  if (changed && reshaped) notifyLayoutChange();
  if (!changed || !notify || !Parent) return;
  SEvent event;
  event.EventType = EET_GUI_EVENT;
  event.GUIEvent.EventType = activationEventType;
  event.GUIEvent.Caller = this;
  event.GUIEvent.Element = Parent;
  Parent->OnEvent(event);
}

void* IAggregatableGUIElement::getData() { return data; }

void IAggregatableGUIElement::setData(void* userData) { data = userData; }

void IAggregatableGUIElement::setActivableFlag(bool canActivate) { activable = canActivate; }

bool IAggregatableGUIElement::getActivableFlag() { return activable; }

void IAggregatableGUIElement::setOnClickCallback(const Callback& callback) {
  if (callback) onClick = callback;
}

void IAggregatableGUIElement::setLongTapCallback(const Callback& callback, double seconds) {
  // An empty callback leaves both the former callback and its hold time in place.
  if (!callback) return;
  onLongTap = callback;
  longTapTime = seconds;
}

// The point must lie in the element as it is now and as it was at the press. If it was pressed at
// y 0 to 50 and has scrolled to 40 to 90, only y 40 to 50 still counts.
bool IAggregatableGUIElement::insidePress(s32 x, s32 y) const {
  const core::position2di point(x, y);
  return AbsoluteRect.isPointInside(point) && pressRect.isPointInside(point);
}

void IAggregatableGUIElement::trackMouse(const SEvent::SMouseInput& mouse) {
  switch (mouse.Event) {
    case EMIE_LMOUSE_PRESSED_DOWN:
      pressed = true;
      pressRect = AbsoluteRect;
      pressTime = frameInputSecs();
      break;
    case EMIE_MOUSE_MOVED:
      // Leaving the area cancels the press for good: coming back does not restore it, because only
      // a still valid press is tested.
      if (pressed) pressed = insidePress(mouse.X, mouse.Y);
      break;
    case EMIE_LMOUSE_LEFT_UP:
      // A press that was dragged out or already became a long tap has cleared the flag, so its
      // release does nothing.
      if (!pressed) break;
      pressed = false;
      // Toggled before the click callback, which therefore sees the new state.
      if (getActivableFlag() && !activationLock) setActive(!isActive(), true);
      if (insidePress(mouse.X, mouse.Y)) onClick(this);
      break;
    default:
      break;
  }
}

bool IAggregatableGUIElement::OnEvent(const SEvent& event) {
  // A callback may remove this element from its parent.
  grab();
  if (event.EventType == EET_MOUSE_INPUT_EVENT) trackMouse(event.MouseInput);
  // Parent is read after the tracking, since a callback may have detached the element; the answer
  // is then false. The element never claims an event for itself.
  const bool answer = Parent ? Parent->OnEvent(event) : false;
  drop();
  return answer;
}

IAggregatableSkinExtension* IAggregatableGUIElement::getSkinExtension() const {
  gui::IGUISkin* skin = Environment->getSkin();
  // The static_cast below is valid only for a skin found in the registry of live extendable skins.
  if (!isExtendableSkin(skin)) return nullptr;
  ISkinExtension* extension =
      static_cast<IExtendableSkin*>(skin)->getExtension(aggregatableSkinExtensionName, static_cast<u32>(ID));
  // Gives null both when nothing is filed under the id and when the extension is of another type.
  return dynamic_cast<IAggregatableSkinExtension*>(extension);
}

void IAggregatableGUIElement::drawHighlight() {
  IAggregatableSkinExtension* extension = getSkinExtension();
  if (!extension) return;
  // Active wins over pressed, so pressing an active element does not change its highlight.
  if (active) {
    extension->drawHighlight(this, AbsoluteRect, &AbsoluteClippingRect);
  } else if (pressed) {
    extension->drawPressedHighlight(this, AbsoluteRect, &AbsoluteClippingRect);
  }
}

void IAggregatableGUIElement::drawChildren() {
  for (gui::IGUIElement* child : Children) child->draw();
}

void IAggregatableGUIElement::checkLongTap() {
  if (!pressed) return;
  // A press that is held still becomes a long tap with time alone: the time between the loop's
  // reading of the press and of this frame's input, which would have held its release. A frame that
  // draws for long after the press it read does not make a tap long.
  if (frameInputSecs() - pressTime <= longTapTime) {
    // Keeps frames coming while the press is held, as the hold time is checked only in draw.
    requestRedraw();
    return;
  }
  // Cleared before the callback, so the long tap fires once and the later release neither toggles
  // nor clicks.
  pressed = false;
  grab();
  onLongTap(this);
  drop();
}

void IAggregatableGUIElement::draw() {
  if (!isVisible()) return;
  drawHighlight();
  drawChildren();
  // Must stay last: the callback may remove the element, and the drop after it may then destroy
  // it.
  checkLongTap();
}
