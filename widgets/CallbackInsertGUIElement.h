#ifndef VANTREL_CALLBACKINSERTGUIELEMENT_H
#define VANTREL_CALLBACKINSERTGUIELEMENT_H

#include "IAggregatableGUIElement.h"

#include <functional>

// Code of the creator's inside the element tree: drawing (under the element's children), a first
// look at events (true consumes them), a step after every drawn frame and word of the element's
// deletion. Collapsed, it has no area and catches no pointer, but its callbacks still run.
class CallbackInsertGUIElement : public IAggregatableGUIElement {
 public:
  using DrawCallback = std::function<void()>;
  using EventCallback = std::function<bool(const irr::SEvent&)>;
  using PostRenderCallback = std::function<void(irr::u32)>;
  using DeleteCallback = std::function<void()>;

  // Every callback must be callable.
  CallbackInsertGUIElement(irr::gui::IGUIEnvironment* environment, irr::f32 recommendedSpace, irr::f32 aspectRatio,
                           irr::f32 recommendedActiveSpace, irr::f32 activeAspectRatio, bool maintainAspectRatio,
                           bool activable, const DrawCallback& drawCallback, const EventCallback& eventCallback,
                           const PostRenderCallback& postRenderCallback, const DeleteCallback& deleteCallback,
                           irr::s32 id, void* data, irr::gui::IGUIElement* parent,
                           const irr::core::rect<irr::s32>& rectangle);
  // Covers the whole parent, which must not be null.
  CallbackInsertGUIElement(irr::gui::IGUIEnvironment* environment, irr::gui::IGUIElement* parent,
                           const DrawCallback& drawCallback, const EventCallback& eventCallback = nullptr,
                           const PostRenderCallback& postRenderCallback = nullptr,
                           const DeleteCallback& deleteCallback = nullptr);
  // Calls the delete callback first.
  ~CallbackInsertGUIElement() override;

  // An empty callback leaves the one set before.
  void setDrawCallback(const DrawCallback& callback);
  void setOnEventCallback(const EventCallback& callback);
  void setOnPostRenderCallback(const PostRenderCallback& callback);
  void setDeleteCallback(const DeleteCallback& callback);
  // No area from now on, and not clipped by the parent.
  void collapse();

  bool OnEvent(const irr::SEvent& event) override;
  void draw() override;
  void OnPostRender(irr::u32 timeMs) override;

 private:
  DrawCallback onDraw;
  EventCallback onEvent;
  PostRenderCallback onPostRender;
  DeleteCallback onDelete;
};

#endif
