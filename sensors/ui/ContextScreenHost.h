#ifndef VANTREL_CONTEXTSCREENHOST_H
#define VANTREL_CONTEXTSCREENHOST_H

#include "IModalScreenHost.h"

class Context;

// The sensor hub's full-screen pages served by the application context: its system step and
// resize lock, the event receiver's back button, the current input system's keyboard and the
// screen's orientation. The panels' message overlay and the usage tracker join here once those
// subsystems exist; until then showing the overlay and tracking an element do nothing.
class ContextScreenHost : public IModalScreenHost {
 public:
  explicit ContextScreenHost(Context* context) : context(context) {}

  StepResult yieldAndUpdate() override;
  void grabResizeLock() override;
  void dropResizeLock() override;
  void setBackButton(irr::gui::IGUIButton* button) override;
  void setMessageOverlayVisible(bool) override {}
  void renderInput() override;
  bool isPortrait() override;
  void trackGUIElement(irr::gui::IGUIElement*, const std::string&) override {}

 private:
  Context* context;
};

#endif
