#ifndef VANTREL_EXTENDEDGUIELEMENT_H
#define VANTREL_EXTENDEDGUIELEMENT_H

#include <IEventReceiver.h>

#include <map>
#include <string>

namespace irr {
namespace gui {
class IGUIElement;
}
}  // namespace irr

class ExtendedGUIElement;
// A layout's elements by their Id, in byte-wise order.
using ExtendedGUIElementTable = std::map<std::string, ExtendedGUIElement*>;

// Wraps an engine element that a layout created: its visibility domain (the group check boxes
// address it by) and its default value. A plain element does nothing in the layout's steps.
// The wrapper keeps the element alive and removes it from the element tree when it goes.
class ExtendedGUIElement {
 public:
  // The only message any wrapper reacts to: uncheck.
  static constexpr int uncheckMessage = 666;

  ExtendedGUIElement(irr::gui::IGUIElement* element, int visibilityDomain, const std::string& defaultValue);
  virtual ~ExtendedGUIElement();
  ExtendedGUIElement(const ExtendedGUIElement&) = delete;
  ExtendedGUIElement& operator=(const ExtendedGUIElement&) = delete;

  // Puts the element back to its default value.
  virtual void setDefaults() {}
  // Every GUI event the dialog hands to its layout.
  virtual void OnEvent(const irr::SEvent::SGUIEvent& event) {}
  // Once, after the whole layout exists.
  virtual void OnFinish(ExtendedGUIElementTable* table) {}
  // A message from another wrapper of the layout.
  virtual void sendIntMessage(ExtendedGUIElement* sender, int message) {}

  irr::gui::IGUIElement* getElement() const { return element; }
  int getVisibilityDomain() const { return visibilityDomain; }
  const std::string& getDefaultValue() const { return defaultValue; }
  // Lets go of the element without removing it: it stays in the element tree on its own.
  void releaseElement();

 private:
  irr::gui::IGUIElement* element;
  int visibilityDomain;
  std::string defaultValue;
};

#endif
