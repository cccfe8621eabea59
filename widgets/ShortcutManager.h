#ifndef VANTREL_SHORTCUTMANAGER_H
#define VANTREL_SHORTCUTMANAGER_H

#include "IShortcutBindings.h"

#include <IEventReceiver.h>
#include <Keycodes.h>
#include <rect.h>

#include <array>
#include <list>
#include <map>
#include <vector>

namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIButton;
class IGUIElement;
}  // namespace gui
}  // namespace irr

class BeautifulGUIButton;
class ShortCutRemoveGUIElement;

// Lets combinations of keys click buttons: when the keys held down become exactly a bound set,
// every button bound to it that is visible, enabled and not covered by later siblings (each check
// can be waived per binding) gets a click, posted through the device like a real one. The held
// keys are then forgotten, so a combination fires once per completing key event. Bindings go by
// themselves when their button is destroyed. Sees key events as a sub-receiver and never consumes
// them.
class ShortcutManager : public irr::IEventReceiver, public IShortcutBindings {
 public:
  // A set of key codes 0 to 255; higher codes are never members.
  class Shortcut {
   public:
    Shortcut() = default;
    explicit Shortcut(const std::vector<irr::EKEY_CODE>& keys);
    void clear();
    void setKey(irr::EKEY_CODE key, bool pressed);
    bool operator<(const Shortcut& other) const { return bits < other.bits; }
    bool operator==(const Shortcut& other) const { return bits == other.bits; }

   private:
    std::array<unsigned char, 33> bits{};
  };

  explicit ShortcutManager(irr::IrrlichtDevice* device);
  // Detaches the guards of the bindings it still holds and takes them from their buttons.
  ~ShortcutManager() override;
  ShortcutManager(const ShortcutManager&) = delete;
  ShortcutManager& operator=(const ShortcutManager&) = delete;

  // The button must not be null. Binding a button twice to one set gives two clicks.
  void addShortcut(const std::vector<irr::EKEY_CODE>& keys, irr::gui::IGUIButton* button, bool ignoreVisibility,
                   bool ignoreEnabled, bool ignoreCovering);
  void addShortcut(const std::vector<irr::EKEY_CODE>& keys, BeautifulGUIButton* button, bool ignoreVisibility,
                   bool ignoreEnabled, bool ignoreCovering);
  void removeShortcuts(irr::gui::IGUIButton* button);
  void removeShortcuts(BeautifulGUIButton* button);
  void removeShortcutsGeneric(irr::gui::IGUIElement* element) override;

  // Always false: other receivers see every key event too.
  bool OnEvent(const irr::SEvent& event) override;

 private:
  struct Button {
    irr::gui::IGUIElement* element;
    ShortCutRemoveGUIElement* remover;
    bool ignoreVisibility;
    bool ignoreEnabled;
    bool ignoreCovering;
  };

  void addShortcutGeneric(const std::vector<irr::EKEY_CODE>& keys, irr::gui::IGUIElement* element,
                          bool ignoreVisibility, bool ignoreEnabled, bool ignoreCovering);
  bool mayClick(const Button& button) const;
  void click(irr::gui::IGUIElement* element);

  std::map<Shortcut, std::list<Button>> bindings;
  Shortcut heldKeys;
  irr::SEvent clickEvent;
  irr::IrrlichtDevice* device;
};

// Whether the element or anything visible below it overlaps the rectangle with a common area; an
// invisible element counts as nothing, whatever its children.
bool hlpisOverlayedByOtherGUIElementDownwards(irr::gui::IGUIElement* element, const irr::core::rect<irr::s32>& area);

#endif
