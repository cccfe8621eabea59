/*
 * Lays out elements in a row or column by their recommended space, scrolls them and visits only
 * those in view. Two lists, the sub elements and the activated ones shown in their stead, share
 * one area and one scroll offset, which runs from 0 at the start to minus the scroll range at the
 * end. Changes and scrolling only leave marks; the next draw measures and places what they call
 * for, then advances the scrolling. Mouse events drive a small state machine of idle, tracking and
 * released (coasting), while activations of elements become list box events for the parent.
 */
#include "AggregateGUIElement.h"

#include "AggregateSkinExtension.h"
#include "ScreenSizes.h"
#include "ScrollBar.h"
#include "mathUtils.h"
#include "redrawRequest.h"
#include "timing.h"

#include <IGUIEnvironment.h>
#include <IVideoDriver.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace irr;

namespace {

// Speed is sampled and coasting advanced only after more than this span, which also keeps the
// division by the elapsed time away from zero.
constexpr double speedSampleInterval = 0.033;  // seconds

s32 clampedSum(s32 a, s32 b) {
  // Added in 64 bits, so that positions near the limits stop there instead of wrapping round:
  // INT32_MAX plus 1 stays INT32_MAX.
  const s64 sum = static_cast<s64>(a) + b;
  return static_cast<s32>(std::clamp<s64>(sum, INT32_MIN, INT32_MAX));
}

}  // namespace

AggregateGUIElement::AggregateGUIElement(gui::IGUIEnvironment* environment, f32 recommendedSpace, f32 aspectRatio,
                                         f32 recommendedActiveSpace, f32 activeAspectRatio, bool maintainAspectRatio,
                                         bool isRow, bool canScroll, const ElementList& subElements,
                                         const ElementList& activatedSubElements, bool activable, s32 id, void* data,
                                         gui::IGUIElement* parent, const core::rect<s32>& rectangle)
    : IAggregatableGUIElement(environment, recommendedSpace, aspectRatio, recommendedActiveSpace, activeAspectRatio,
                              maintainAspectRatio, activable, id, data, parent, rectangle),
      horizontal(isRow),
      scrollable(canScroll),
      overflow(rectangle.getWidth()),
      activatedOverflow(rectangle.getWidth()) {
  const core::dimension2du screen = environment->getVideoDriver()->getScreenSize();
  // In pixels per second like scrollSpeed, and tied to the screen's size so that coasting ends at
  // a similar pace on small and large screens.
  minimumCoastingSpeed = 0.02 * ScreenSizes::unitOf(screen.Width, screen.Height);
  for (IAggregatableGUIElement* element : subElements) addSubElement(element);
  for (IAggregatableGUIElement* element : activatedSubElements) {
    addActivatedSubElement(element);
    // Hidden until setActive swaps the visibility of the two lists.
    element->setVisible(false);
  }
  setName("AggregateGUIElement");
}

// ---- Elements

void AggregateGUIElement::adopt(Track& track, IAggregatableGUIElement* element) {
  // Null and the container itself are ignored. The known shares are kept: measure appends the new
  // element in a scrollable container and works everything out anew in a fixed one.
  if (!element || element == this) return;
  track.elements.push_back(element);
  listed.insert(element);
  addChild(element);
  setLayoutOwner(element, this);
  markLayoutDirty();
}

void AggregateGUIElement::release(Track& track, IAggregatableGUIElement* element) {
  // Expects the element to be out of the track's list already.
  listed.erase(element);
  setLayoutOwner(element, nullptr);
  // Later elements move up, so every place changes.
  track.placeAll = true;
  track.placedCount = 0;
  // measure can only append to a layout it keeps, so a removal needs the shares worked out from
  // the start.
  track.sharesKnown = false;
  markLayoutDirty();
  // Comes last, because the tree may hold the last reference and the element may be gone
  // afterwards.
  element->remove();
}

void AggregateGUIElement::addSubElement(IAggregatableGUIElement* element) { adopt(sub, element); }

void AggregateGUIElement::addActivatedSubElement(IAggregatableGUIElement* element) { adopt(activated, element); }

void AggregateGUIElement::removeFrom(Track& track, u32 index) {
  if (index >= track.elements.size()) return;
  IAggregatableGUIElement* element = track.elements[index];
  track.elements.erase(track.elements.begin() + index);
  release(track, element);
}

void AggregateGUIElement::removeSubElement(u32 index) { removeFrom(sub, index); }

void AggregateGUIElement::removeActivatedSubElement(u32 index) { removeFrom(activated, index); }

void AggregateGUIElement::clear() {
  for (Track* track : {&sub, &activated}) {
    std::vector<IAggregatableGUIElement*> elements;
    // The list is emptied before the first release, so that nothing called from there meets an
    // element already removed.
    elements.swap(track->elements);
    for (IAggregatableGUIElement* element : elements) release(*track, element);
  }
  markLayoutDirty();
}

IAggregatableGUIElement* AggregateGUIElement::getSubElement(u32 index) const {
  return index < sub.elements.size() ? sub.elements[index] : nullptr;
}

IAggregatableGUIElement* AggregateGUIElement::getActivatedSubElement(u32 index) const {
  return index < activated.elements.size() ? activated.elements[index] : nullptr;
}

// ---- Selection

void AggregateGUIElement::setActive(bool active) {
  IAggregatableGUIElement::setActive(active, true);
  // Without activated elements the sub elements stay visible in both states.
  if (!activated.elements.empty()) {
    for (IAggregatableGUIElement* element : sub.elements) element->setVisible(!active);
    for (IAggregatableGUIElement* element : activated.elements) element->setVisible(active);
  }
  markLayoutDirty();
}

s32 AggregateGUIElement::getSingleSelected(IAggregatableGUIElement** selected) {
  // Finds the first active sub element; the activated list is not searched. With none active the
  // answer is -1 and the caller's pointer stays untouched.
  for (std::size_t i = 0; i < sub.elements.size(); ++i) {
    if (!sub.elements[i]->isActive()) continue;
    if (selected) *selected = sub.elements[i];
    return static_cast<s32>(i);
  }
  return -1;
}

void AggregateGUIElement::setMultiSelectable(bool multi) { multiSelectable = multi; }

void AggregateGUIElement::setActivationLock(bool lock) {
  for (const Track* track : {&sub, &activated}) {
    for (IAggregatableGUIElement* element : track->elements) element->setActivationLock(lock);
  }
  IAggregatableGUIElement::setActivationLock(lock);
}

// ---- Scrolling

s32 AggregateGUIElement::getScrollRange() const { return std::max(overflow, activatedOverflow); }

s32 AggregateGUIElement::extent() const { return horizontal ? AbsoluteRect.getWidth() : AbsoluteRect.getHeight(); }

s32 AggregateGUIElement::mainLength() const { return extent() - 1; }

void AggregateGUIElement::showBar() {
  if (!linkedBar) return;
  const s32 range = getScrollRange();
  // The offset is zero or negative and the bar runs from 0 to 1: an offset of -50 in a range of
  // 200 puts it at 0.25. An empty range would divide by zero.
  linkedBar->setPos(range == 0 ? 0.0f : static_cast<f32>(scrollOffset) / static_cast<f32>(-range), false);
}

void AggregateGUIElement::setOffset(s32 offset) {
  const s32 range = getScrollRange();
  // With a range of 200 an offset of -250 becomes -200 and one of 30 becomes 0, so neither a drag
  // nor coasting leaves the content.
  scrollOffset = std::clamp(offset, -range, 0);
  showBar();
  markScrolled();
}

void AggregateGUIElement::setScrollPosition(f32 position, bool updateScrollBar) {
  // The position is not clamped, so callers keep it between 0 and 1. Setting it also ends a drag
  // or coasting, which would otherwise move the content on from here.
  scrollOffset = roundHalfAway(-static_cast<f32>(getScrollRange()) * position);
  scrollSpeed = 0.0;
  scrollState = IDLE;
  markScrolled();
  if (updateScrollBar && linkedBar) linkedBar->setPos(position, false);
}

f32 AggregateGUIElement::getScrollPosition() const {
  const s32 range = getScrollRange();
  if (static_cast<f32>(range) < 0.00001f) return 0.0f;
  return static_cast<f32>(scrollOffset) / static_cast<f32>(-range);
}

void AggregateGUIElement::OnScrollBarChanged(ScrollBar*) {
  if (!linkedBar) return;
  // The bar is the source here, so its position is read and not written back.
  scrollOffset = roundHalfAway(-static_cast<f32>(getScrollRange()) * linkedBar->getPos());
  scrollSpeed = 0.0;
  scrollState = IDLE;
  markScrolled();
}

f32 AggregateGUIElement::getScrollStepSize() {
  const s32 range = getScrollRange();
  if (range <= 0) return 0.0f;
  const s32 length = extent();
  const double inverseRange = 1.0 / range;
  if (length <= 0) return static_cast<f32>(inverseRange);
  // A step is about a quarter of the visible length plus one pixel, as a fraction of the range. A
  // range of 1000 and a length of 400 give 10 steps, so 0.1 + 0.001 = 0.101, or 101 pixels. The
  // extra pixel keeps rounding from leaving the last step short of the end.
  const double steps = std::ceil(range / (0.25 * length));
  return static_cast<f32>(1.0 / steps + inverseRange);
}

bool AggregateGUIElement::isTrulyScrollable() { return scrollable && overflow > 0; }

void AggregateGUIElement::updateScrollSpeed() {
  // The speed is sampled while a drag holds still too, and coasting moves with time alone.
  if (scrollState != IDLE) requestRedraw();
  const double now = getSecs();
  const double dt = now - sampleTime;
  // The old sample stays until enough time has passed, so movement over several quick frames adds
  // up into one measurement.
  if (!(dt > speedSampleInterval)) return;
  if (scrollState != RELEASED) {
    scrollSpeed = (scrollOffset - sampleOffset) / dt;
  } else {
    // The speed falls with the cube of the time left in the one second after release. scrollSpeed
    // itself keeps the value at release, so the decay does not compound: 800 pixels per second are
    // down to 100 after half a second.
    const double left = 1.0 - (now - releaseTime);
    const double decay = std::max(0.0, left * left * left);
    const double speed = scrollSpeed * decay;
    setOffset(roundHalfAway(scrollOffset + dt * speed));
    const s32 range = getScrollRange();
    // setOffset has clamped the offset, so reaching either end shows as an exact match.
    if (std::abs(speed) < minimumCoastingSpeed || scrollOffset == 0 || scrollOffset == -range) scrollState = IDLE;
  }
  sampleOffset = scrollOffset;
  sampleTime = now;
}

// ---- Layout

void AggregateGUIElement::subElementLayoutChanged() {
  // A dirty mark alone would not do: measure would go on using the kept shares of a scrollable
  // container.
  sub.sharesKnown = false;
  activated.sharesKnown = false;
  markLayoutDirty();
}

void AggregateGUIElement::measure(Track& track) {
  // A scrollable container gives every element its own share, so appended elements leave the
  // others' places alone.
  const std::size_t known = track.layout.size();
  // The kept layout holds only for the same length, since the shares are fitted to it.
  if (scrollable && track.sharesKnown && track.layout.getMainLength() == mainLength() &&
      known <= track.elements.size()) {
    for (std::size_t i = known; i < track.elements.size(); ++i) {
      track.layout.append(track.elements[i]->getRecommendedSpace());
    }
    return;
  }
  // A fixed container scales by the sum of all shares, so one more element changes the others'
  // places and every pass starts afresh. A scrollable one does not need the sum, which stays 0.
  track.sharesKnown = true;
  f32 sum = 0.0f;
  if (!scrollable) {
    for (IAggregatableGUIElement* element : track.elements) sum += element->getRecommendedSpace();
  }
  track.layout.begin(StackLayout::scaleFor(scrollable, sum), mainLength());
  for (IAggregatableGUIElement* element : track.elements) track.layout.append(element->getRecommendedSpace());
}

void AggregateGUIElement::placeElement(Track& track, std::size_t index) {
  // Slots are relative to the container: with an offset of -50, a share from 120 to 160 lands at
  // 70 to 110. The sums are clamped because a long list can reach the limits of the integer.
  const s32 from = clampedSum(scrollOffset, track.layout.start(index));
  const s32 to = clampedSum(scrollOffset, track.layout.end(index));
  const s32 across = (horizontal ? AbsoluteRect.getHeight() : AbsoluteRect.getWidth()) - 1;
  core::rect<s32> slot = horizontal ? core::rect<s32>(from, 0, to, across) : core::rect<s32>(0, from, across, to);
  IAggregatableGUIElement* element = track.elements[index];
  if (element->mustMaintainAspectRatio()) slot = makeXic(slot, element->getAspectRatio());
  element->setRelativePosition(slot);
}

void AggregateGUIElement::placeRange(Track& track, std::size_t first, std::size_t end,
                                     const StackLayout::Range& skip) {
  for (std::size_t i = first; i < end; ++i) {
    if (i >= skip.first && i < skip.end) continue;
    placeElement(track, i);
  }
}

void AggregateGUIElement::place(Track& track) {
  const std::size_t count = track.elements.size();
  const s32 origin = horizontal ? AbsoluteRect.UpperLeftCorner.X : AbsoluteRect.UpperLeftCorner.Y;
  const s32 from = (horizontal ? AbsoluteClippingRect.UpperLeftCorner.X : AbsoluteClippingRect.UpperLeftCorner.Y);
  const s32 to = (horizontal ? AbsoluteClippingRect.LowerRightCorner.X : AbsoluteClippingRect.LowerRightCorner.Y);
  // The clipping rectangle is absolute, the layout counts from the container's start. A container
  // at 100 clipped to 150 through 300 asks for what lies between 50 and 200.
  const StackLayout::Range view = track.layout.window(scrollOffset, from - origin, to - origin);
  const bool moved = track.placedRect != AbsoluteRect || track.placedClip != AbsoluteClippingRect;
  // After a move or a change of clipping no earlier place can be relied on, in view or out of it.
  if (track.placeAll || moved) {
    placeRange(track, 0, count, {});
  } else {
    // What was in view leaves it; what comes into view or is new gets its place. Elements out of
    // view that were placed before lie out of view still, as the view itself has not moved.
    const StackLayout::Range before{std::min(track.inView.first, count), std::min(track.inView.end, count)};
    // If elements 2 to 5 were in view and 4 to 7 are now, this call places 2 and 3 at their spots
    // outside the view and the next one places 4 to 7. The rest of a long list costs nothing while
    // scrolling.
    placeRange(track, before.first, before.end, view);
    placeRange(track, view.first, view.end, {});
    // New elements out of view are placed once as well, or they would keep the rectangle they came
    // with.
    const std::size_t fresh = std::min(track.placedCount, count);
    for (std::size_t i = fresh; i < count; ++i) {
      const bool done = (i >= view.first && i < view.end) || (i >= before.first && i < before.end);
      if (!done) placeElement(track, i);
    }
  }
  track.inView = view;
  track.placedCount = count;
  track.placeAll = false;
  track.placedRect = AbsoluteRect;
  track.placedClip = AbsoluteClippingRect;
}

void AggregateGUIElement::updateAbsolutePosition() {
  // Both marks are cleared before the work, so that one set during it survives until the next
  // draw.
  layoutDirty = false;
  scrollMoved = false;
  recalculateAbsolutePosition(false);
  measure(sub);
  place(sub);
  // The overflows make up the scroll range, so they are current only after measuring.
  overflow = sub.layout.overflow();
  measure(activated);
  place(activated);
  activatedOverflow = activated.layout.overflow();
}

void AggregateGUIElement::refreshLayout() {
  if (layoutDirty) {
    updateAbsolutePosition();
    return;
  }
  // Scrolling changes no shares, so placing is enough and measuring is spared.
  if (!scrollMoved) return;
  scrollMoved = false;
  place(sub);
  place(activated);
}

// ---- Drawing

void AggregateGUIElement::forEachInView(const std::function<void(gui::IGUIElement*)>& action) {
  // Works on a copy, since an action may change the lists while they are walked.
  std::vector<gui::IGUIElement*> shown;
  for (const Track* track : {&sub, &activated}) {
    const std::size_t end = std::min(track->inView.end, track->elements.size());
    for (std::size_t i = track->inView.first; i < end; ++i) shown.push_back(track->elements[i]);
  }
  // Children outside both lists have no place in the layout, so they are visited whatever the
  // scroll offset, after the listed ones. Comparing the sizes spares the search when there are
  // none.
  if (Children.size() > listed.size()) {
    for (gui::IGUIElement* child : Children) {
      if (!isListed(child)) shown.push_back(child);
    }
  }
  // An action may take an element out of the tree; it lives until the walk is done.
  for (gui::IGUIElement* element : shown) element->grab();
  for (gui::IGUIElement* element : shown) action(element);
  for (gui::IGUIElement* element : shown) element->drop();
}

void AggregateGUIElement::drawChildren() {
  forEachInView([](gui::IGUIElement* element) { element->draw(); });
}

void AggregateGUIElement::draw() {
  if (!isVisible()) return;
  refreshLayout();
  // Runs after the layout, so that it clamps against the current range. A coasting step taken here
  // is placed at the next draw, for which it has requested the redraw.
  updateScrollSpeed();
  // Under a skin without this extension the container has no pane behind it.
  if (auto* pane = dynamic_cast<AggregateSkinExtension*>(getSkinExtension())) {
    pane->drawSunkenPane(this, AbsoluteRect, &AbsoluteClippingRect);
  }
  IAggregatableGUIElement::draw();
}

void AggregateGUIElement::OnPostRender(u32 timeMs) {
  if (!isVisible()) return;
  // Elements scrolled out of view do not get the call, so they cannot rely on it to keep time.
  forEachInView([timeMs](gui::IGUIElement* element) { element->OnPostRender(timeMs); });
}

// ---- Events

bool AggregateGUIElement::onActivation(const SEvent& event) {
  gui::IGUIElement* caller = event.GUIEvent.Caller;
  IAggregatableGUIElement* found = nullptr;
  for (const Track* track : {&sub, &activated}) {
    const auto at = std::find(track->elements.begin(), track->elements.end(), caller);
    if (at != track->elements.end()) {
      found = *at;
      break;
    }
  }
  // The others are switched off only when the caller is a listed element that has just become
  // active. Switching one off, or any change with multiple selection, leaves them alone.
  if (found && found->isActive() && !multiSelectable) {
    for (const Track* track : {&sub, &activated}) {
      for (IAggregatableGUIElement* element : track->elements) {
        if (element != found) element->setActive(false, false);
      }
    }
  }
  SEvent changed;
  changed.EventType = EET_GUI_EVENT;
  changed.GUIEvent.EventType = gui::EGET_LISTBOX_CHANGED;
  changed.GUIEvent.Caller = this;
  // The parent sees the container as the caller and finds the element that changed in Element. The
  // original event ends here.
  changed.GUIEvent.Element = caller;
  if (Parent) Parent->OnEvent(changed);
  return true;
}

void AggregateGUIElement::onPress(const SEvent::SMouseInput& mouse) {
  // A tap that stops coasting content selects nothing.
  if (scrollable && scrollState == RELEASED) setActivationLock(true);
  scrollState = scrollable ? TRACKING : IDLE;
  pressPosition.set(mouse.X, mouse.Y);
  scrollSpeed = 0.0;
  // A drag is measured from the press and not from the last move, so rounding and clamping do not
  // add up: pulling past the end and back brings the content under the pointer again.
  offsetAtPress = scrollOffset;
  sampleOffset = scrollOffset;
  sampleTime = getSecs();
}

void AggregateGUIElement::onDrag(const SEvent::SMouseInput& mouse) {
  const s32 delta = horizontal ? mouse.X - pressPosition.X : mouse.Y - pressPosition.Y;
  setOffset(clampedSum(offsetAtPress, delta));
  // Beyond a hundredth of the extent the press has become a drag and selects nothing.
  if (std::abs(static_cast<double>(delta)) > 0.01 * extent()) setActivationLock(true);
}

bool AggregateGUIElement::onRelease(const SEvent& event) {
  // The base class handles the release while the lock of a drag or a stopped coast still holds;
  // unlocking first would let that release select an element.
  const bool answer = IAggregatableGUIElement::OnEvent(event);
  // Only a tracked press can have set the lock here, so in a container that does not scroll a lock
  // set from outside is kept.
  if (scrollState == TRACKING) setActivationLock(false);
  // Coasting starts even after a plain tap, and ends at the next sample if the speed is below the
  // minimum.
  scrollState = RELEASED;
  releaseTime = getSecs();
  return answer;
}

bool AggregateGUIElement::onWheel(const SEvent::SMouseInput& mouse) {
  const s32 range = getScrollRange();
  const f32 current = static_cast<f32>(range) < 0.00001f ? 0.0f : static_cast<f32>(scrollOffset) / static_cast<f32>(-range);
  // Turning the wheel up leads towards the start. With a range of 1000, an offset of -500 and a
  // step of 0.101, one notch up goes from 0.5 to 0.399, an offset of -399.
  const f32 position = std::clamp(current - mouse.Wheel * getScrollStepSize(), 0.0f, 1.0f);
  scrollOffset = roundHalfAway(-static_cast<f32>(range) * position);
  scrollSpeed = 0.0;
  scrollState = IDLE;
  markScrolled();
  if (linkedBar) linkedBar->setPos(position, false);
  // Taken even at either end of the range, so an outer container does not scroll on with the same
  // notch.
  return true;
}

bool AggregateGUIElement::OnEvent(const SEvent& event) {
  // Handlers and callbacks may take this container out of the tree.
  grab();
  bool answer = false;
  // Activations are caught before the base class sees them, since the parent is to get the list
  // box event in their place.
  if (event.EventType == EET_GUI_EVENT && event.GUIEvent.EventType == activationEventType) {
    answer = onActivation(event);
  } else if (event.EventType != EET_MOUSE_INPUT_EVENT) {
    answer = IAggregatableGUIElement::OnEvent(event);
  } else {
    const SEvent::SMouseInput& mouse = event.MouseInput;
    if (mouse.Event == EMIE_LMOUSE_LEFT_UP) {
      answer = onRelease(event);
    } else if (mouse.Event == EMIE_MOUSE_WHEEL && scrollable) {
      answer = onWheel(mouse);
    } else {
      // Press and drag are handled before the base class, so that a lock they set already holds
      // when it sees the event.
      if (mouse.Event == EMIE_LMOUSE_PRESSED_DOWN) onPress(mouse);
      if (mouse.Event == EMIE_MOUSE_MOVED && scrollState == TRACKING) onDrag(mouse);
      answer = IAggregatableGUIElement::OnEvent(event);
    }
  }
  drop();
  return answer;
}
