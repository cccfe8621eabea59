#ifndef VANTREL_EXTENDEDCHECKBOX_H
#define VANTREL_EXTENDEDCHECKBOX_H

#include "ExtendedGUIElement.h"

#include <list>

namespace irr {
namespace gui {
class IGUICheckBox;
}
}  // namespace irr

// A check box of a layout: while it is checked the elements of one domain are visible and those of
// another enabled; checking it unchecks its exclusive counterparts, so a group of boxes that name
// each other behaves like radio buttons (a member of such a group cannot be unchecked by a click).
class ExtendedCheckBox : public ExtendedGUIElement {
 public:
  // element must be an engine check box; defaultValue a whole number, non-zero for checked.
  ExtendedCheckBox(irr::gui::IGUIElement* element, int visibilityDomain, const std::string& defaultValue,
                   int hidesDomain, int switchesDomain, const std::list<std::string>& exclusiveCounterPartIds);

  void setDefaults() override;
  void OnEvent(const irr::SEvent::SGUIEvent& event) override;
  // Resolves the counterparts and domains and applies the current state to them.
  void OnFinish(ExtendedGUIElementTable* table) override;
  void sendIntMessage(ExtendedGUIElement* sender, int message) override;

 private:
  irr::gui::IGUICheckBox* box() const;
  void showAndEnableTargets(bool checked);

  int hidesDomain;
  int switchesDomain;
  std::list<std::string> exclusiveCounterPartIds;
  std::list<ExtendedGUIElement*> hideTargets;
  std::list<ExtendedGUIElement*> switchTargets;
  std::list<ExtendedGUIElement*> exclusiveCounterParts;
};

#endif
