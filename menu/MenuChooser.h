#ifndef VANTREL_MENUCHOOSER_H
#define VANTREL_MENUCHOOSER_H

#include <IEventReceiver.h>
#include <irrTypes.h>

#include <string>
#include <vector>

namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIButton;
class IGUIElement;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// One of the menu's lists of choices (set-up, help): a window of buttons that a tap outside closes.
// It answers through GUI events: a click on one of its buttons, or its own closing.
class MenuChooser {
 public:
  MenuChooser() = default;
  ~MenuChooser() { close(); }
  MenuChooser(const MenuChooser&) = delete;
  MenuChooser& operator=(const MenuChooser&) = delete;

  void open(irr::IrrlichtDevice* device, const std::wstring& title, const std::vector<std::wstring>& labels,
            const std::vector<irr::s32>& styles);
  bool isOpen() const { return window != nullptr; }
  // The entry the event chose, or -1. A chosen entry or the chooser's closing by a tap outside
  // closes it (closed then tells which); any other event leaves it as it is.
  int answer(const irr::SEvent::SGUIEvent& event, bool& closed);
  void close();
  const std::vector<irr::gui::IGUIButton*>& getButtons() const { return buttons; }
  irr::gui::IGUIWindow* getWindow() const { return window; }

 private:
  irr::gui::IGUIWindow* window = nullptr;
  std::vector<irr::gui::IGUIButton*> buttons;
};

#endif
