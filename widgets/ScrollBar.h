#ifndef VANTREL_SCROLLBAR_H
#define VANTREL_SCROLLBAR_H

#include "IAggregatableGUIElement.h"

class IScrollable;

// A scroll bar of the aggregate layout model that shows and sets the position (0 start, 1 end) of
// a linked scrollable. Its thumb is dragged, its track tapped (acting at the release) and the wheel
// turned over it. The thumb's length and the drawing come from the ScrollBarSkinExtension its id
// selects. A collapsible bar gives up its space while the linked content fits.
class ScrollBar : public IAggregatableGUIElement {
 public:
  ScrollBar(irr::gui::IGUIEnvironment* environment, irr::f32 recommendedSpace, bool horizontal, irr::s32 id,
            void* data, irr::gui::IGUIElement* parent, const irr::core::rect<irr::s32>& rectangle,
            bool collapsible = false);
  ~ScrollBar() override;

  // Stores the position as given; notify tells the linked scrollable.
  void setPos(irr::f32 position, bool notify);
  irr::f32 getPos() const { return position; }
  void setCollapsed(bool collapsed);
  bool isCollapsed() const { return collapsed; }
  // Links both sides; scrollable must not be null.
  void linkToScrollable(IScrollable* scrollable);
  void unlinkScrollable();
  IScrollable* getLinkedScrollable() const { return linked; }

  irr::s32 getThumbLength() const { return thumbLength; }
  irr::s32 getTrackLength() const { return trackLength; }
  // Where the thumb was drawn last, in screen pixels.
  const irr::core::rect<irr::s32>& getThumbRect() const { return thumbRect; }

  // The space the bar takes while expanded; a collapsed bar keeps 0 until it expands.
  void setRecommendedSpace(irr::f32 space) override;
  // Recomputes the thumb's length.
  void updateAbsolutePosition() override;
  bool OnEvent(const irr::SEvent& event) override;
  void draw() override;

 private:
  // A collapsible bar beside content that fits only passes events on and draws nothing.
  bool isIdle() const;
  irr::s32 extent() const;
  irr::s32 along(const irr::SEvent::SMouseInput& mouse) const;
  void moveTo(double position);
  void applyCollapse(bool collapse);

  bool horizontal;
  IScrollable* linked = nullptr;
  irr::f32 position = 0.0f;
  double screenDiagonal;
  irr::s32 thumbLength = 0;
  irr::core::rect<irr::s32> thumbRect{0, 0, 0, 0};
  irr::s32 trackLength = 0;
  bool dragging = false;
  irr::core::position2di pressPosition{0, 0};
  irr::f32 positionAtPress = 0.0f;
  bool collapsible;
  irr::f32 expandedSpace;
  bool collapsed = false;
};

#endif
