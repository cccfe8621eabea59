#ifndef VANTREL_FORWARDINGWINDOW_H
#define VANTREL_FORWARDINGWINDOW_H

#include <IEventReceiver.h>
#include <rect.h>

#include <functional>

class CMBox;
class Context;
class ISensorForwarding;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIListBox;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The forwarding window of the menu: the forwarding methods (the sensor hub's forwarder factories)
// and the forwarders configured now; Add runs the chosen method's set-up and adds a forwarder, which
// the hub stores; Remove takes the selected one away after a question.
class ForwardingWindow {
 public:
  // sensors: the hub whose forwarders it edits; c: the context's dialog width.
  ForwardingWindow(Context* context, ISensorForwarding* sensors, const irr::core::rect<int>& area, int c);
  ~ForwardingWindow();
  ForwardingWindow(const ForwardingWindow&) = delete;
  ForwardingWindow& operator=(const ForwardingWindow&) = delete;

  irr::gui::IGUIWindow* getWindow() const { return window; }
  // Fills both lists.
  void open();
  // Every frame: Remove shows only while a forwarder is chosen.
  void update();
  // True when the event came from one of its elements (only while it shows). setEnabled switches
  // the menu bar during the set-up; help shows the help page.
  bool processEvent(const irr::SEvent::SGUIEvent& event, const std::function<void(bool)>& setEnabled,
                    const std::function<void()>& help);
  void updateForwarderListBox();

  irr::gui::IGUIListBox* getMethods() const { return methods; }
  irr::gui::IGUIListBox* getForwarders() const { return forwarders; }
  irr::gui::IGUIButton* getAddButton() const { return add; }
  irr::gui::IGUIButton* getRemoveButton() const { return remove; }
  CMBox* getRemovalBox() const { return removal; }

 private:
  void addForwarder(const std::function<void(bool)>& setEnabled);
  void askRemoval();
  void removeSelected();

  Context* context;
  ISensorForwarding* sensors;
  irr::gui::IGUIWindow* window;
  irr::gui::IGUIListBox* methods;
  irr::gui::IGUIButton* add;
  irr::gui::IGUIListBox* forwarders;
  irr::gui::IGUIButton* remove;
  irr::gui::IGUIButton* help;
  CMBox* removal = nullptr;
};

#endif
