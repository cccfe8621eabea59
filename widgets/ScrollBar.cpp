/*
 * Turns mouse input into a position between 0 and 1 and draws the thumb at that position. Layout
 * updates give the thumb and track lengths, draw() places the thumb rectangle from them, and
 * OnEvent() tests presses against the rectangle drawn last. Positions set by the mouse go through
 * moveTo(), which clamps them and tells the linked scrollable. Collapsing is decided while
 * drawing, so a collapsible bar follows its content without being told.
 */
#include "ScrollBar.h"

#include "IScrollable.h"
#include "ScreenSizes.h"
#include "ScrollBarSkinExtension.h"
#include "StackLayout.h"

#include <IGUIEnvironment.h>
#include <IVideoDriver.h>

#include <algorithm>
#include <cmath>

using namespace irr;

ScrollBar::ScrollBar(gui::IGUIEnvironment* environment, f32 recommendedSpace, bool isHorizontal, s32 id, void* data,
                     gui::IGUIElement* parent, const core::rect<s32>& rectangle, bool canCollapse)
    : IAggregatableGUIElement(environment, recommendedSpace, 1.0f, recommendedSpace, 1.0f, false, false, id, data,
                              parent, rectangle),
      horizontal(isHorizontal),
      collapsible(canCollapse),
      expandedSpace(recommendedSpace) {
  const core::dimension2du screen = environment->getVideoDriver()->getScreenSize();
  screenDiagonal = ScreenSizes::unitOf(screen.Width, screen.Height);
  // Called here because the base constructor cannot reach this override; the thumb length needs
  // screenDiagonal, set just above.
  updateAbsolutePosition();
}

ScrollBar::~ScrollBar() { unlinkScrollable(); }

void ScrollBar::setPos(f32 newPosition, bool notify) {
  position = newPosition;
  if (notify && linked) linked->OnScrollBarChanged(this);
}

// Collapsing passes 0 to the base and keeps expandedSpace, so expanding can restore it; the parent
// then lays out its children anew.
void ScrollBar::applyCollapse(bool collapse) {
  collapsed = collapse;
  IAggregatableGUIElement::setRecommendedSpace(collapse ? 0.0f : expandedSpace);
  if (Parent) Parent->updateAbsolutePosition();
}

void ScrollBar::setCollapsed(bool collapse) {
  if (collapse != collapsed) applyCollapse(collapse);
}

void ScrollBar::setRecommendedSpace(f32 space) {
  expandedSpace = space;
  if (!collapsed) IAggregatableGUIElement::setRecommendedSpace(space);
}

void ScrollBar::linkToScrollable(IScrollable* scrollable) {
  if (!scrollable || scrollable == linked) return;
  // A scrollable linked before would keep pointing here.
  unlinkScrollable();
  // Set before the call, so a scrollable that links back to this bar ends at the check above
  // instead of recursing.
  linked = scrollable;
  scrollable->linkToScrollBar(this);
}

void ScrollBar::unlinkScrollable() {
  if (!linked) return;
  IScrollable* scrollable = linked;
  // Cleared first, so a call back into this method returns at once.
  linked = nullptr;
  scrollable->unlinkScrollBar();
}

s32 ScrollBar::extent() const { return horizontal ? AbsoluteRect.getWidth() : AbsoluteRect.getHeight(); }

void ScrollBar::updateAbsolutePosition() {
  IAggregatableGUIElement::updateAbsolutePosition();
  if (auto* look = dynamic_cast<ScrollBarSkinExtension*>(getSkinExtension())) {
    thumbLength = look->getThumbLength(screenDiagonal, extent());
  }
  // An extent of 200 with a thumb of 60 leaves a track of 140, the pixels the thumb travels
  // between position 0 and 1.
  trackLength = extent() - thumbLength;
}

bool ScrollBar::isIdle() const { return collapsible && linked && !linked->isTrulyScrollable(); }

s32 ScrollBar::along(const SEvent::SMouseInput& mouse) const { return horizontal ? mouse.X : mouse.Y; }

void ScrollBar::moveTo(double newPosition) {
  // A bar without a track has nowhere to move the thumb.
  const double limited = std::isnan(newPosition) ? 0.0 : std::clamp(newPosition, 0.0, 1.0);
  setPos(static_cast<f32>(limited), true);
}

bool ScrollBar::OnEvent(const SEvent& event) {
  if (isIdle() || event.EventType != EET_MOUSE_INPUT_EVENT) return IAggregatableGUIElement::OnEvent(event);
  const SEvent::SMouseInput& mouse = event.MouseInput;
  const core::position2di point(mouse.X, mouse.Y);
  const s32 start = horizontal ? AbsoluteRect.UpperLeftCorner.X : AbsoluteRect.UpperLeftCorner.Y;
  switch (mouse.Event) {
    case EMIE_LMOUSE_PRESSED_DOWN:
      dragging = thumbRect.isPointInside(point);
      pressPosition = point;
      positionAtPress = position;
      break;
    case EMIE_MOUSE_MOVED:
      if (dragging && trackLength > 0) {
        const s32 delta = along(mouse) - (horizontal ? pressPosition.X : pressPosition.Y);
        // Measured from the press, not from the last move, so rounding does not add up: 50 pixels
        // on a track of 200 turn 0.25 into 0.5.
        moveTo(positionAtPress + static_cast<double>(delta) / trackLength);
      }
      break;
    case EMIE_LMOUSE_LEFT_UP:
      // A tap on the track centres the thumb on the pointer.
      if (!dragging && AbsoluteRect.isPointInside(point)) {
        // With the bar starting at 100, a thumb of 40 and a track of 160, a tap at 200 gives 200 -
        // 100 - 20 = 80, so position 0.5.
        const double offset = along(mouse) - start - thumbLength * 0.5;
        moveTo(trackLength > 0 ? offset / trackLength : 0.0);
      }
      dragging = false;
      break;
    case EMIE_MOUSE_WHEEL: {
      const double step = linked ? linked->getScrollStepSize() : 0.25;
      // A positive wheel value moves towards the start: from 0.5 with a step of 0.25, a value of 1
      // gives 0.25.
      moveTo(position - step * mouse.Wheel);
      return true;
    }
    default:
      break;
  }
  return IAggregatableGUIElement::OnEvent(event);
}

void ScrollBar::draw() {
  if (!isVisible()) return;
  if (isIdle()) {
    if (!collapsed) applyCollapse(true);
    return;
  }
  // Also undoes a setCollapsed(true) once the bar is drawn while not idle.
  if (collapsed) applyCollapse(false);
  if (auto* look = dynamic_cast<ScrollBarSkinExtension*>(getSkinExtension())) {
    const s32 offset = roundHalfAway(static_cast<f32>(trackLength) * position);
    const core::position2di& corner = AbsoluteRect.UpperLeftCorner;
    if (horizontal) {
      thumbRect = core::rect<s32>(corner.X + offset, corner.Y, corner.X + offset + thumbLength,
                                  AbsoluteRect.LowerRightCorner.Y);
    } else {
      thumbRect = core::rect<s32>(corner.X, corner.Y + offset, AbsoluteRect.LowerRightCorner.X,
                                  corner.Y + offset + thumbLength);
    }
    look->drawScrollbar(this, thumbRect, AbsoluteRect, &AbsoluteClippingRect);
  }
  IAggregatableGUIElement::draw();
}
