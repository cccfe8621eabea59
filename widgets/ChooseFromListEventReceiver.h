#ifndef VANTREL_CHOOSEFROMLISTEVENTRECEIVER_H
#define VANTREL_CHOOSEFROMLISTEVENTRECEIVER_H

#include <IEventReceiver.h>

#include <vector>

namespace irr {
namespace gui {
class IGUIButton;
}
}  // namespace irr

// The device's receiver while a choose-from-list dialog waits: notes which of the dialog's buttons
// was clicked and stops the wait, and asks for a redraw on every event. Never consumes an event, so
// the GUI still sees each one.
class ChooseFromListEventReceiver : public irr::IEventReceiver {
 public:
  bool OnEvent(const irr::SEvent& event) override;

  // The index of the clicked button, or -1 while none was clicked.
  int result = -1;
  bool running = true;
  // Button i belongs to label i; not owned.
  std::vector<irr::gui::IGUIButton*> buttons;
};

#endif
