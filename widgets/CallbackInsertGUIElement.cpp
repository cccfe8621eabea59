/*
 * Forwards the engine's calls for drawing, events, the end of a frame and deletion to four stored
 * functions. An empty function is replaced before it is stored, by a default in the constructor
 * and by the present one in the setters, so the methods call them without a check. Drawing and
 * events run the callback first and the base class after it.
 */
#include "CallbackInsertGUIElement.h"

using namespace irr;

namespace {

template <typename Function>
Function orDefault(const Function& given, const Function& fallback) {
  return given ? given : fallback;
}

const CallbackInsertGUIElement::DrawCallback drawNothing = [] {};
// Returns false so that an element without an event callback still passes events on to the base
// class.
const CallbackInsertGUIElement::EventCallback consumeNothing = [](const SEvent&) { return false; };
const CallbackInsertGUIElement::PostRenderCallback doNothingAfter = [](u32) {};
const CallbackInsertGUIElement::DeleteCallback ignoreDeletion = [] {};

// A child's rectangle is relative to its parent, so it starts at 0,0: a parent at
// (50,20)-(250,120) gives (0,0)-(200,100).
core::rect<s32> parentArea(gui::IGUIElement* parent) {
  if (!parent) return core::rect<s32>(0, 0, 0, 0);
  const core::rect<s32> relative = parent->getRelativePosition();
  return core::rect<s32>(0, 0, relative.getWidth(), relative.getHeight());
}

}  // namespace

CallbackInsertGUIElement::CallbackInsertGUIElement(gui::IGUIEnvironment* environment, f32 recommendedSpace,
                                                   f32 aspectRatio, f32 recommendedActiveSpace,
                                                   f32 activeAspectRatio, bool maintainAspectRatio, bool activable,
                                                   const DrawCallback& drawCallback,
                                                   const EventCallback& eventCallback,
                                                   const PostRenderCallback& postRenderCallback,
                                                   const DeleteCallback& deleteCallback, s32 id, void* data,
                                                   gui::IGUIElement* parent, const core::rect<s32>& rectangle)
    : IAggregatableGUIElement(environment, recommendedSpace, aspectRatio, recommendedActiveSpace, activeAspectRatio,
                              maintainAspectRatio, activable, id, data, parent, rectangle),
      onDraw(orDefault(drawCallback, drawNothing)),
      onEvent(orDefault(eventCallback, consumeNothing)),
      onPostRender(orDefault(postRenderCallback, doNothingAfter)),
      onDelete(orDefault(deleteCallback, ignoreDeletion)) {}

// The parent's size is read once, during construction.
CallbackInsertGUIElement::CallbackInsertGUIElement(gui::IGUIEnvironment* environment, gui::IGUIElement* parent,
                                                   const DrawCallback& drawCallback,
                                                   const EventCallback& eventCallback,
                                                   const PostRenderCallback& postRenderCallback,
                                                   const DeleteCallback& deleteCallback)
    : CallbackInsertGUIElement(environment, 1.0f, 1.0f, 1.0f, 1.0f, false, false, drawCallback, eventCallback,
                               postRenderCallback, deleteCallback, -1, nullptr, parent, parentArea(parent)) {}

// Runs while the members and the base class with its children still exist; an exception leaving
// the callback would end the program.
CallbackInsertGUIElement::~CallbackInsertGUIElement() { onDelete(); }

void CallbackInsertGUIElement::setDrawCallback(const DrawCallback& callback) { onDraw = orDefault(callback, onDraw); }

void CallbackInsertGUIElement::setOnEventCallback(const EventCallback& callback) {
  onEvent = orDefault(callback, onEvent);
}

void CallbackInsertGUIElement::setOnPostRenderCallback(const PostRenderCallback& callback) {
  onPostRender = orDefault(callback, onPostRender);
}

void CallbackInsertGUIElement::setDeleteCallback(const DeleteCallback& callback) {
  onDelete = orDefault(callback, onDelete);
}

void CallbackInsertGUIElement::collapse() {
  // The engine keeps elements at least one pixel wide unless told otherwise.
  MinSize.set(0, 0);
  // Has to follow the change of MinSize, which the engine applies while it computes the new
  // rectangle.
  setRelativePosition(core::rect<s32>(0, 0, 0, 0));
  setNotClipped(true);
}

// A consumed event reaches neither the base class nor, through it, the parent.
bool CallbackInsertGUIElement::OnEvent(const SEvent& event) {
  if (onEvent(event)) return true;
  return IAggregatableGUIElement::OnEvent(event);
}

void CallbackInsertGUIElement::draw() {
  if (!isVisible()) return;
  onDraw();
  IAggregatableGUIElement::draw();
}

// The callback runs even while the element is hidden; only the children depend on visibility. A
// child must not leave the list during its own call, as the loop still needs its place there.
void CallbackInsertGUIElement::OnPostRender(u32 timeMs) {
  onPostRender(timeMs);
  if (!isVisible()) return;
  for (gui::IGUIElement* child : Children) child->OnPostRender(timeMs);
}
