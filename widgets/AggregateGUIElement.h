#ifndef VANTREL_AGGREGATEGUIELEMENT_H
#define VANTREL_AGGREGATEGUIELEMENT_H

#include "IAggregatableGUIElement.h"
#include "IScrollable.h"
#include "StackLayout.h"

#include <initializer_list>
#include <unordered_set>
#include <vector>

// The layout container: its elements stand side by side in a row (left to right) or in a column
// (top to bottom), each with its recommended share of the extent, fitted to its aspect ratio when
// it keeps one. A scrollable container lets the content run longer than its extent and scrolls by
// dragging (coasting on after the release), by the wheel and through a linked scroll bar. It keeps
// a single (or multiple) selection through its elements' active states and reports every change
// to its parent as EGET_LISTBOX_CHANGED with the element. A second list of elements replaces the
// first while the container is active (setActive with one argument). The pane behind it is drawn
// by the AggregateSkinExtension its id selects.
//
// Only the elements in view are positioned as the content scrolls and only they are drawn, so a
// frame costs the same for ten or ten thousand elements. Elements out of view keep the last place
// they had, which lies out of view too.
class AggregateGUIElement : public IAggregatableGUIElement, public IScrollable {
 public:
  using ElementList = std::initializer_list<IAggregatableGUIElement*>;
  enum ScrollState { IDLE = 0, TRACKING = 1, RELEASED = 2 };

  // The elements of both lists become children; the activated ones are hidden. Neither list may
  // hold null or the container itself.
  AggregateGUIElement(irr::gui::IGUIEnvironment* environment, irr::f32 recommendedSpace, irr::f32 aspectRatio,
                      irr::f32 recommendedActiveSpace, irr::f32 activeAspectRatio, bool maintainAspectRatio,
                      bool horizontal, bool scrollable, const ElementList& subElements,
                      const ElementList& activatedSubElements, bool activable, irr::s32 id, void* data,
                      irr::gui::IGUIElement* parent, const irr::core::rect<irr::s32>& rectangle);

  void addSubElement(IAggregatableGUIElement* element);
  // The element keeps its visibility.
  void addActivatedSubElement(IAggregatableGUIElement* element);
  // The element leaves the element tree, which destroys it unless someone else holds it. An index
  // out of range changes nothing.
  void removeSubElement(irr::u32 index);
  void removeActivatedSubElement(irr::u32 index);
  void clear();
  irr::u32 getSubElementCount() const { return static_cast<irr::u32>(sub.elements.size()); }
  // Null for an index out of range.
  IAggregatableGUIElement* getSubElement(irr::u32 index) const;
  irr::u32 getActivatedSubElementCount() const { return static_cast<irr::u32>(activated.elements.size()); }
  IAggregatableGUIElement* getActivatedSubElement(irr::u32 index) const;

  using IAggregatableGUIElement::setActive;
  // Sets the state with notification and, when there are activated elements, shows them in place
  // of the sub-elements while active.
  void setActive(bool active);
  // The index of the first active sub-element (also stored in *selected when given), or -1.
  irr::s32 getSingleSelected(IAggregatableGUIElement** selected);
  void setMultiSelectable(bool multiSelectable);
  bool getMultiSelectable() const { return multiSelectable; }

  // 0 shows the start of the content, 1 its end; not limited to that interval.
  void setScrollPosition(irr::f32 position, bool updateScrollBar);
  irr::f32 getScrollPosition() const;
  // How far the content can scroll, in pixels.
  irr::s32 getScrollRange() const;
  irr::s32 getScrollOffset() const { return scrollOffset; }
  ScrollState getScrollState() const { return scrollState; }

  void OnScrollBarChanged(ScrollBar* bar) override;
  // A quarter of the extent, rounded so that whole steps span the range, plus one pixel.
  irr::f32 getScrollStepSize() override;
  bool isTrulyScrollable() override;

  // Locks the elements of both lists too.
  void setActivationLock(bool lock) override;
  // Lays the elements out again.
  void updateAbsolutePosition() override;
  bool OnEvent(const irr::SEvent& event) override;
  void draw() override;
  void OnPostRender(irr::u32 timeMs) override;

 protected:
  // Lays out what has changed since the last drawing: everything after a change of the elements,
  // only what comes into or goes out of view after scrolling.
  void refreshLayout();
  // Samples the scroll speed and moves coasting content.
  void updateScrollSpeed();
  void drawChildren() override;
  void subElementLayoutChanged() override;

 private:
  // One list of elements with its layout and what of it was placed.
  struct Track {
    std::vector<IAggregatableGUIElement*> elements;
    StackLayout layout;
    StackLayout::Range inView;
    std::size_t placedCount = 0;  // elements appended later have never been placed
    bool placeAll = true;
    // The layout holds the current shares of its elements; appended ones are added to it.
    bool sharesKnown = false;
    irr::core::rect<irr::s32> placedRect{0, 0, 0, 0};
    irr::core::rect<irr::s32> placedClip{0, 0, 0, 0};
  };

  void markLayoutDirty() { layoutDirty = true; }
  void markScrolled() { scrollMoved = true; }
  void measure(Track& track);
  void place(Track& track);
  void placeRange(Track& track, std::size_t first, std::size_t end, const StackLayout::Range& skip);
  void placeElement(Track& track, std::size_t index);
  void removeFrom(Track& track, irr::u32 index);
  void adopt(Track& track, IAggregatableGUIElement* element);
  void release(Track& track, IAggregatableGUIElement* element);
  irr::s32 mainLength() const;
  irr::s32 extent() const;
  void setOffset(irr::s32 offset);
  void showBar();
  void forEachInView(const std::function<void(irr::gui::IGUIElement*)>& action);
  bool isListed(irr::gui::IGUIElement* element) const { return listed.count(element) != 0; }

  bool onActivation(const irr::SEvent& event);
  void onPress(const irr::SEvent::SMouseInput& mouse);
  void onDrag(const irr::SEvent::SMouseInput& mouse);
  bool onRelease(const irr::SEvent& event);
  bool onWheel(const irr::SEvent::SMouseInput& mouse);

  Track sub;
  Track activated;
  std::unordered_set<irr::gui::IGUIElement*> listed;
  bool horizontal;
  bool scrollable;
  ScrollState scrollState = IDLE;
  irr::core::position2di pressPosition{0, 0};
  irr::s32 offsetAtPress = 0;
  irr::s32 scrollOffset = 0;
  irr::s32 sampleOffset = 0;
  double scrollSpeed = 0.0;
  double sampleTime = 0.0;
  double minimumCoastingSpeed;
  double releaseTime = 0.0;
  irr::s32 overflow;
  irr::s32 activatedOverflow;
  bool multiSelectable = false;
  bool layoutDirty = true;
  bool scrollMoved = false;
};

#endif
