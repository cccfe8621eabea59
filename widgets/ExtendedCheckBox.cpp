/*
 * Turns a check box's state into the visibility and enabling of other elements. OnFinish resolves
 * Ids and domains to wrapper pointers once, and later clicks use those lists without searching the
 * table again. The pointers are not owned, so they are good only while the layout's wrappers
 * exist.
 */
#include "ExtendedCheckBox.h"

#include "convertTo.h"

#include <IGUICheckBox.h>

using namespace irr;

ExtendedCheckBox::ExtendedCheckBox(gui::IGUIElement* element, int visibilityDomain, const std::string& defaultValue,
                                   int hidesDomain, int switchesDomain,
                                   const std::list<std::string>& exclusiveCounterPartIds)
    : ExtendedGUIElement(element, visibilityDomain, defaultValue),
      hidesDomain(hidesDomain),
      switchesDomain(switchesDomain),
      exclusiveCounterPartIds(exclusiveCounterPartIds) {}

gui::IGUICheckBox* ExtendedCheckBox::box() const { return static_cast<gui::IGUICheckBox*>(getElement()); }

// While the layout is built this runs before any targets are known; OnFinish then applies the
// state to them.
void ExtendedCheckBox::setDefaults() { box()->setChecked(convertStringTo<int>(getDefaultValue()) != 0); }

void ExtendedCheckBox::showAndEnableTargets(bool checked) {
  for (ExtendedGUIElement* target : hideTargets) target->getElement()->setVisible(checked);
  for (ExtendedGUIElement* target : switchTargets) target->getElement()->setEnabled(checked);
}

void ExtendedCheckBox::OnFinish(ExtendedGUIElementTable* table) {
  const bool checked = box()->isChecked();
  for (const std::string& id : exclusiveCounterPartIds) {
    const auto found = table->find(id);
    // Only check boxes can be unchecked; any other element named here is ignored like a missing one.
    if (found == table->end() || found->second->getElement()->getType() != gui::EGUIET_CHECK_BOX) continue;
    auto* partner = static_cast<gui::IGUICheckBox*>(found->second->getElement());
    // A checked box unchecks its partner, while an unchecked one leaves it alone. If two boxes
    // name each other and both start checked, the one whose OnFinish runs first stays checked and
    // the other then finds itself unchecked.
    partner->setChecked(!checked && partner->isChecked());
    exclusiveCounterParts.push_back(found->second);
  }
  for (const auto& entry : *table) {
    if (entry.second->getVisibilityDomain() == hidesDomain) hideTargets.push_back(entry.second);
    if (entry.second->getVisibilityDomain() == switchesDomain) switchTargets.push_back(entry.second);
  }
  showAndEnableTargets(checked);
}

void ExtendedCheckBox::OnEvent(const SEvent::SGUIEvent& event) {
  if (event.Caller != getElement() || event.EventType != gui::EGET_CHECKBOX_CHANGED) return;
  // The engine has already toggled the box when the event arrives, so a click on the checked
  // member of a group is undone here.
  if (!exclusiveCounterParts.empty()) box()->setChecked(true);
  showAndEnableTargets(box()->isChecked());
  for (ExtendedGUIElement* partner : exclusiveCounterParts) partner->sendIntMessage(this, uncheckMessage);
}

void ExtendedCheckBox::sendIntMessage(ExtendedGUIElement* sender, int message) {
  // Nothing is passed on to this box's own counterparts, so boxes that name each other do not send
  // messages back and forth.
  if (message != uncheckMessage) return;
  box()->setChecked(false);
  showAndEnableTargets(false);
}
