#ifndef VANTREL_ISHORTCUTBINDINGS_H
#define VANTREL_ISHORTCUTBINDINGS_H

namespace irr {
namespace gui {
class IGUIElement;
}  // namespace gui
}  // namespace irr

// What a binding's guard needs of the shortcuts: to drop the bindings of a button going away.
class IShortcutBindings {
 public:
  virtual ~IShortcutBindings() = default;

  // Drops every binding of the element; their guards stay its children but no longer call back.
  virtual void removeShortcutsGeneric(irr::gui::IGUIElement* element) = 0;
};

#endif
