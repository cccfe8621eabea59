#ifndef VANTREL_CONTEXTSCREENHOST_H
#define VANTREL_CONTEXTSCREENHOST_H

#include "IModalScreenHost.h"

#include <functional>
#include <utility>

class Context;

// The sensor hub's full-screen pages served by the application context: its system step and
// resize lock, the event receiver's back button and message overlay, the current input system's
// keyboard and the screen's orientation; the usage tracker through the tracking the program sets.
class ContextScreenHost : public IModalScreenHost {
 public:
  using ScreenTracking = std::function<void(irr::gui::IGUIElement* element, const std::string& name)>;

  explicit ContextScreenHost(Context* context) : context(context) {}

  // Where trackGUIElement sends a screen; without one, screens are not tracked.
  void setScreenTracking(ScreenTracking tracking) { screenTracking = std::move(tracking); }

  StepResult yieldAndUpdate() override;
  void grabResizeLock() override;
  void dropResizeLock() override;
  void setBackButton(irr::gui::IGUIButton* button) override;
  void setMessageOverlayVisible(bool visible) override;
  void renderInput() override;
  bool isPortrait() override;
  void trackGUIElement(irr::gui::IGUIElement* element, const std::string& name) override;

 private:
  Context* context;
  ScreenTracking screenTracking;
};

#endif
