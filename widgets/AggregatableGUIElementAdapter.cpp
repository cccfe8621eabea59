/*
 * Wraps plain engine widgets so that aggregate containers can lay them out. Each add function
 * makes the widget with an empty rectangle and hands it to wrap, which puts it into a new adapter.
 * Sizes come later: when a container places the adapter, updateAbsolutePosition stretches the
 * children over it.
 */
#include "AggregatableGUIElementAdapter.h"

#include <IGUIEnvironment.h>
#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIComboBox.h>
#include <IGUIEditBox.h>
#include <IGUIListBox.h>
#include <IGUIStaticText.h>

using namespace irr;

namespace {

const core::rect<s32> empty(0, 0, 0, 0);

// The adapter gets the recommended space for both its normal and its active state, keeps no aspect
// ratio and is not activable, so clicks are left to the widget inside.
AggregatableGUIElementAdapter* wrap(gui::IGUIEnvironment* environment, gui::IGUIElement* element,
                                    f32 recommendedSpace) {
  return new AggregatableGUIElementAdapter(environment, recommendedSpace, 1.0f, false, element, false, 0, nullptr,
                                           nullptr, empty);
}

}  // namespace

AggregatableGUIElementAdapter::AggregatableGUIElementAdapter(gui::IGUIEnvironment* environment, f32 recommendedSpace,
                                                             f32 aspectRatio, bool maintainAspectRatio,
                                                             gui::IGUIElement* element, bool activable, s32 id,
                                                             void* data, gui::IGUIElement* parent,
                                                             const core::rect<s32>& rectangle)
    : IAggregatableGUIElement(environment, recommendedSpace, aspectRatio, recommendedSpace, aspectRatio,
                              maintainAspectRatio, activable, id, data, parent, rectangle) {
  // The engine's add functions put a widget without a parent under the GUI root. addChild moves it
  // from there to the adapter, whose reference then keeps it alive.
  if (element && element != this) addChild(element);
}

void AggregatableGUIElementAdapter::updateAbsolutePosition() {
  recalculateAbsolutePosition(false);
  // Child rectangles count from the adapter's corner, so the adapter's own rectangle must be up to
  // date first. One reaching from (100, 50) to (300, 80) gives its children (0, 0, 200, 30).
  const core::rect<s32> fill(0, 0, AbsoluteRect.getWidth(), AbsoluteRect.getHeight());
  for (gui::IGUIElement* child : Children) {
    child->setRelativePosition(fill);
    child->updateAbsolutePosition();
  }
}

AggregatableGUIElementAdapter* addAggregatableStaticText(gui::IGUIEnvironment* environment, const wchar_t* text,
                                                         gui::EGUI_ALIGNMENT horizontal, gui::EGUI_ALIGNMENT vertical,
                                                         f32 recommendedSpace) {
  // The text has no border and no background, wraps at the adapter's width and carries the id -1.
  gui::IGUIStaticText* element = environment->addStaticText(text, empty, false, true, nullptr, -1, false);
  element->setTextAlignment(horizontal, vertical);
  return wrap(environment, element, recommendedSpace);
}

AggregatableGUIElementAdapter* addAggregatableButton(gui::IGUIEnvironment* environment, const wchar_t* text,
                                                     f32 recommendedSpace, s32 id) {
  // The id goes to the button, not to the adapter, so the button's events carry it; the other
  // widgets with an id work the same way.
  return wrap(environment, environment->addButton(empty, nullptr, id, text, nullptr), recommendedSpace);
}

AggregatableGUIElementAdapter* addAggregatableEditBox(gui::IGUIEnvironment* environment, const wchar_t* text,
                                                      f32 recommendedSpace, bool border, s32 id) {
  return wrap(environment, environment->addEditBox(text, empty, border, nullptr, id), recommendedSpace);
}

AggregatableGUIElementAdapter* addAggregatableCheckBox(gui::IGUIEnvironment* environment, const wchar_t* text,
                                                       bool checked, f32 recommendedSpace, s32 id) {
  return wrap(environment, environment->addCheckBox(checked, empty, nullptr, id, text), recommendedSpace);
}

AggregatableGUIElementAdapter* addAggregatableComboBox(gui::IGUIEnvironment* environment, f32 recommendedSpace,
                                                       s32 id) {
  return wrap(environment, environment->addComboBox(empty, nullptr, id), recommendedSpace);
}

AggregatableGUIElementAdapter* addAggregatableListBox(gui::IGUIEnvironment* environment, f32 recommendedSpace,
                                                      s32 id) {
  // The final false leaves the list box without a drawn background.
  return wrap(environment, environment->addListBox(empty, nullptr, id, false), recommendedSpace);
}

gui::IGUIElement* getFirstGUIElementChild(gui::IGUIElement* element) {
  // For an adapter made here this is the wrapped widget, as it is the first child added.
  if (!element || element->getChildren().empty()) return nullptr;
  return *element->getChildren().begin();
}
