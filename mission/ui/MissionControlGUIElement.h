#ifndef VANTREL_MISSIONCONTROLGUIELEMENT_H
#define VANTREL_MISSIONCONTROLGUIELEMENT_H

#include "IMissionControlScreen.h"

#include <IGUIElement.h>

#include <cstdint>
#include <functional>
#include <memory>

class Context;
class GUI;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The searchlight's control window (media/GUI/MissionControl.gui): a square at the right edge above
// the button row, whose light, left, right, extend and retract buttons send each change of their
// pressed state to the mission computer, and whose light button shows the light's reported state.
// The element covers the whole screen above everything else, so that a release of the pointer
// outside the window closes it; so does a change of the screen size. It belongs to the GUI root;
// close() removes it, which deletes it.
class MissionControlGUIElement : public irr::gui::IGUIElement, public IMissionControlScreen {
 public:
  // What the screen reaches of the mission computer's client.
  struct Link {
    // Sends one changed control bit.
    std::function<void(int bit, bool value)> setLightOutState;
    // Told when the screen closes itself.
    std::function<void()> closed;
    // The light's state as last reported.
    unsigned lightInState = 0;
  };

  // The control bits of the buttons.
  enum Bit { LIGHT = 0, RIGHT = 4, LEFT = 5, EXTEND = 6, RETRACT = 7 };

  MissionControlGUIElement(Context* context, Link link);
  ~MissionControlGUIElement() override;

  // IMissionControlScreen.
  void applyLightInState(unsigned state) override;
  void close() override;

  bool OnEvent(const irr::SEvent& event) override;
  // Sends the changed bits, draws the window and keeps it on the screen.
  void OnPostRender(irr::u32 timeMs) override;

  irr::gui::IGUIWindow* getWindow() const { return window; }
  irr::gui::IGUIButton* getButton(Bit bit) const;
  uint16_t getOutState() const { return outState; }

 private:
  void sendChangedBits();
  void keepWindowOnScreen();

  Context* context;
  Link link;
  std::unique_ptr<GUI> gui;
  irr::gui::IGUIWindow* window = nullptr;
  irr::gui::IGUIButton* bretract = nullptr;
  irr::gui::IGUIButton* bleft = nullptr;
  irr::gui::IGUIButton* bright = nullptr;
  irr::gui::IGUIButton* bextend = nullptr;
  irr::gui::IGUIElement* cslave = nullptr;
  irr::gui::IGUIButton* blight = nullptr;
  irr::core::dimension2du screenSize;
  bool closeRequested = false;
  uint16_t outState = 0;
  irr::s32 bulbStyle = -1;
  irr::s32 bulbOffStyle = -1;
};

#endif
