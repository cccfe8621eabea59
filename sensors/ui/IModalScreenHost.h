#ifndef VANTREL_IMODALSCREENHOST_H
#define VANTREL_IMODALSCREENHOST_H

#include <string>

namespace irr {
namespace gui {
class IGUIButton;
class IGUIElement;
}  // namespace gui
}  // namespace irr

// What the sensor hub's full-screen set-up pages use of the application shell: the system step
// of modal loops, the resize lock, the back key, the message overlay, the on-screen keyboard and
// the usage tracker.
class IModalScreenHost {
 public:
  enum StepResult { NOTHING_PENDING = 0, SCREEN_CHANGED = 1, SCREEN_CHANGE_PENDING = 2 };

  virtual ~IModalScreenHost() = default;
  // One pass of the shared system step (input, screen changes); never the sensor hub's own step.
  virtual StepResult yieldAndUpdate() = 0;
  // While held, a screen change stays pending instead of rebuilding the GUI.
  virtual void grabResizeLock() = 0;
  virtual void dropResizeLock() = 0;
  // The button the platform back key presses.
  virtual void setBackButton(irr::gui::IGUIButton* button) = 0;
  virtual void setMessageOverlayVisible(bool visible) = 0;
  // Draws the on-screen keyboard of the input system, inside a frame the caller began.
  virtual void renderInput() = 0;
  virtual bool isPortrait() = 0;
  virtual void trackGUIElement(irr::gui::IGUIElement* element, const std::string& name) = 0;
};

#endif
