#ifndef VANTREL_IAGGREGATABLEGUIELEMENT_H
#define VANTREL_IAGGREGATABLEGUIELEMENT_H

#include <IGUIElement.h>

#include <functional>

class IAggregatableSkinExtension;

// GUI event type an element sends its parent when its active state changes: one past the engine's
// last GUI event type.
constexpr irr::gui::EGUI_EVENT_TYPE activationEventType = irr::gui::EGET_COUNT;

// An element that an aggregate container lays out: it asks for a share of the container's extent
// (its recommended space) and may keep an aspect ratio. A tap toggles its active state when it is
// activable and calls its on-click callback; holding it calls its long-tap callback. Every event
// goes on to the parent afterwards, so containers see the pointer moves of their descendants.
//
// Made without a parent it hangs under the GUI root; either way its parent holds the only
// reference, so the creator keeps a plain pointer and must not drop it.
//
// The container that lays the element out remembers its share; a derived element whose share
// changes by other means than the setters here must call notifyLayoutChange.
class IAggregatableGUIElement : public irr::gui::IGUIElement {
 public:
  using Callback = std::function<void(IAggregatableGUIElement*)>;

  IAggregatableGUIElement(irr::gui::IGUIEnvironment* environment, irr::f32 recommendedSpace, irr::f32 aspectRatio,
                          irr::f32 recommendedActiveSpace, irr::f32 activeAspectRatio, bool maintainAspectRatio,
                          bool activable, irr::s32 id, void* data, irr::gui::IGUIElement* parent,
                          const irr::core::rect<irr::s32>& rectangle);

  // Width over height, of the current state.
  virtual irr::f32 getAspectRatio();
  virtual bool mustMaintainAspectRatio();
  // The share of the container's extent, of the current state.
  virtual irr::f32 getRecommendedSpace();
  // Of the inactive state only.
  virtual void setRecommendedSpace(irr::f32 space);
  virtual void setRecommendedActiveSpace(irr::f32 space);
  // The length along the container's axis when the container's extent is totalSpace.
  virtual irr::f32 getThisSpace(irr::f32 totalSpace);
  // The length across the container's axis: otherSpace unless the aspect ratio must be kept; then
  // this space divided by the ratio in a row (divide) or multiplied by it in a column.
  virtual irr::f32 getOtherSpaceForAspectRatio(bool divide, irr::f32 totalSpace, irr::f32 otherSpace);
  virtual bool isActive();
  // While locked, a tap does not toggle the active state.
  virtual void setActivationLock(bool lock);
  // A change with notify set tells the parent with an activationEventType event.
  virtual void setActive(bool active, bool notify);
  virtual void* getData();
  virtual void setData(void* data);
  virtual void setActivableFlag(bool activable);
  virtual bool getActivableFlag();
  // The callback must be callable.
  virtual void setOnClickCallback(const Callback& callback);
  // Fires once when a press is held longer than the given time; the release then does nothing.
  virtual void setLongTapCallback(const Callback& callback, double seconds);

  bool OnEvent(const irr::SEvent& event) override;
  void draw() override;

 protected:
  // The highlight extension that the element's id selects in the installed skin, or null.
  IAggregatableSkinExtension* getSkinExtension() const;
  void drawHighlight();
  // Draws the children; containers draw only those in view.
  virtual void drawChildren();
  void checkLongTap();
  bool isPressed() const { return pressed; }
  void setAspectRatios(irr::f32 inactive, irr::f32 active);
  // Tells the container that lays this element out that its share or shape changed.
  void notifyLayoutChange();
  // A laid-out element's share or shape changed.
  virtual void subElementLayoutChanged() {}
  // The container that lays the element out, or null.
  static void setLayoutOwner(IAggregatableGUIElement* element, IAggregatableGUIElement* owner);

 private:
  void trackMouse(const irr::SEvent::SMouseInput& mouse);
  bool insidePress(irr::s32 x, irr::s32 y) const;

  irr::f32 recommendedSpace;
  irr::f32 aspectRatio;
  irr::f32 recommendedActiveSpace;
  irr::f32 activeAspectRatio;
  bool maintainAspectRatio;
  bool activable;
  bool active = false;
  bool activationLock = false;
  bool pressed = false;
  void* data;
  Callback onClick;
  Callback onLongTap;
  double longTapTime = 1000.0;
  irr::core::rect<irr::s32> pressRect{0, 0, 0, 0};
  double pressTime = 0.0;
  IAggregatableGUIElement* layoutOwner = nullptr;
};

#endif
