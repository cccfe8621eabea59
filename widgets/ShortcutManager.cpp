/*
 * Keeps the set of keys held down, looks it up in the bindings after each key event and posts a
 * click for each bound button that passes its checks. A binding holds a plain pointer to its
 * button; a guard element, added as the button's child, calls back to remove the bindings when the
 * button dies. Guards must therefore be detached before a binding or the manager goes away, or
 * they would call back too late.
 */
#include "ShortcutManager.h"

#include "BeautifulGUIButton.h"
#include "IrrCompat.h"
#include "ShortCutRemoveGUIElement.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

constexpr u32 keyCodeCount = 256;

// The comparisons are strict: rectangles that only share an edge do not overlap, so neighbouring
// buttons do not cover each other.
bool overlaps(const core::rect<s32>& a, const core::rect<s32>& b) {
  return a.UpperLeftCorner.X < b.LowerRightCorner.X && b.UpperLeftCorner.X < a.LowerRightCorner.X &&
         a.UpperLeftCorner.Y < b.LowerRightCorner.Y && b.UpperLeftCorner.Y < a.LowerRightCorner.Y;
}

// Whether a sibling drawn above the element, or above one of its ancestors, overlaps the area.
bool isCovered(gui::IGUIElement* element, const core::rect<s32>& area) {
  // Climbs from the element to the root. Among the children of each parent, only those after the
  // current one count, since later siblings are drawn on top.
  for (gui::IGUIElement* current = element; current->getParent(); current = current->getParent()) {
    bool above = false;
    for (gui::IGUIElement* sibling : current->getParent()->getChildren()) {
      if (above && hlpisOverlayedByOtherGUIElementDownwards(sibling, area)) return true;
      above = above || sibling == current;
    }
  }
  return false;
}

bool isInTree(gui::IGUIElement* element, gui::IGUIElement* root) {
  while (element && element != root) element = element->getParent();
  // For an element taken out of the GUI the climb ends at null, which differs from the root.
  return element == root;
}

}  // namespace

bool hlpisOverlayedByOtherGUIElementDownwards(gui::IGUIElement* element, const core::rect<s32>& area) {
  if (!element->isVisible()) return false;
  if (overlaps(element->getAbsolutePosition(), area)) return true;
  // Children are visited even when the element itself misses the area, as they may lie outside its
  // rectangle.
  for (gui::IGUIElement* child : element->getChildren()) {
    if (hlpisOverlayedByOtherGUIElementDownwards(child, area)) return true;
  }
  return false;
}

ShortcutManager::Shortcut::Shortcut(const std::vector<EKEY_CODE>& keys) {
  for (const EKEY_CODE key : keys) setKey(key, true);
}

void ShortcutManager::Shortcut::clear() { bits.fill(0); }

void ShortcutManager::Shortcut::setKey(EKEY_CODE key, bool pressed) {
  const u32 code = static_cast<u32>(key);
  if (code >= keyCodeCount) return;
  // Code 65 lands in byte 8 as bit 1, mask 0x02.
  const unsigned char bit = static_cast<unsigned char>(1u << (code % 8));
  if (pressed) {
    bits[code / 8] |= bit;
  } else {
    bits[code / 8] &= static_cast<unsigned char>(~bit);
  }
}

ShortcutManager::ShortcutManager(IrrlichtDevice* engineDevice) : device(engineDevice) {
  clickEvent.EventType = EET_GUI_EVENT;
  clickEvent.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
  clickEvent.GUIEvent.Caller = nullptr;
  clickEvent.GUIEvent.Element = nullptr;
}

ShortcutManager::~ShortcutManager() {
  for (auto& entry : bindings) {
    for (Button& button : entry.second) {
      // Detach first: remove() can destroy the guard, whose destructor would otherwise erase from
      // the map walked here.
      button.remover->detach();
      button.remover->remove();
    }
  }
}

void ShortcutManager::addShortcut(const std::vector<EKEY_CODE>& keys, gui::IGUIButton* button, bool ignoreVisibility,
                                  bool ignoreEnabled, bool ignoreCovering) {
  addShortcutGeneric(keys, button, ignoreVisibility, ignoreEnabled, ignoreCovering);
}

void ShortcutManager::addShortcut(const std::vector<EKEY_CODE>& keys, BeautifulGUIButton* button,
                                  bool ignoreVisibility, bool ignoreEnabled, bool ignoreCovering) {
  addShortcutGeneric(keys, button, ignoreVisibility, ignoreEnabled, ignoreCovering);
}

void ShortcutManager::removeShortcuts(gui::IGUIButton* button) { removeShortcutsGeneric(button); }

void ShortcutManager::removeShortcuts(BeautifulGUIButton* button) { removeShortcutsGeneric(button); }

void ShortcutManager::addShortcutGeneric(const std::vector<EKEY_CODE>& keys, gui::IGUIElement* element,
                                         bool ignoreVisibility, bool ignoreEnabled, bool ignoreCovering) {
  auto* remover = new ShortCutRemoveGUIElement(device->getGUIEnvironment(), this, element);
  // The button holds its own reference to the child, so dropping the creator's leaves the button
  // as the guard's owner.
  remover->drop();
  bindings[Shortcut(keys)].push_back(Button{element, remover, ignoreVisibility, ignoreEnabled, ignoreCovering});
}

void ShortcutManager::removeShortcutsGeneric(gui::IGUIElement* element) {
  for (auto entry = bindings.begin(); entry != bindings.end();) {
    std::list<Button>& list = entry->second;
    for (auto it = list.begin(); it != list.end();) {
      if (it->element != element) {
        ++it;
        continue;
      }
      // The guard outlives the binding as the element's child; it must not call back later.
      it->remover->detach();
      it = list.erase(it);
    }
    // An emptied set is erased, so a set found in OnEvent() has at least one button.
    entry = list.empty() ? bindings.erase(entry) : std::next(entry);
  }
}

bool ShortcutManager::mayClick(const Button& button) const {
  if (!button.ignoreVisibility && !irrcompat::isTrulyVisible(button.element)) return false;
  if (!button.ignoreEnabled && !button.element->isEnabled()) return false;
  return button.ignoreCovering || !isCovered(button.element, button.element->getAbsolutePosition());
}

void ShortcutManager::click(gui::IGUIElement* element) {
  clickEvent.GUIEvent.Caller = element;
  device->postEventFromUser(clickEvent);
}

bool ShortcutManager::OnEvent(const SEvent& event) {
  if (event.EventType != EET_KEY_INPUT_EVENT) return false;
  // Releases count too: with B then A held and only A bound, letting go of B leaves exactly A and
  // fires.
  heldKeys.setKey(event.KeyInput.Key, event.KeyInput.PressedDown);
  const auto entry = bindings.find(heldKeys);
  if (entry == bindings.end()) return false;
  // A key still held counts again only after another press event for it.
  heldKeys.clear();
  // A click may add or remove bindings or destroy buttons: work on a copy whose buttons (and so
  // their guards) stay alive until all are done, and skip the bindings removed and the buttons
  // taken out of the GUI meanwhile.
  const std::vector<Button> bound(entry->second.begin(), entry->second.end());
  for (const Button& button : bound) button.element->grab();
  gui::IGUIElement* root = device->getGUIEnvironment()->getRootGUIElement();
  for (const Button& button : bound) {
    // Checked right before each click, so a button hidden by an earlier click is passed over
    // unless its visibility check is waived.
    if (button.remover->isAttached() && isInTree(button.element, root) && mayClick(button)) click(button.element);
  }
  for (const Button& button : bound) button.element->drop();
  return false;
}
