#ifndef VANTREL_IPANELNOTICES_H
#define VANTREL_IPANELNOTICES_H

#include <IEventReceiver.h>
#include <rect.h>

#include <string>

// What the sensor hub uses of the panel framework: the timed messages of the panel message area
// (each owner key holds one message, a new one replaces it), the notice that the sensors changed,
// the input of an open help page and the help page itself; what the sensors' calibration dialogs
// show of it: the attitude indicator overlay and the layer drawn above the GUI; and the notice of
// the custom-element dialogs that the chart changed.
class IPanelNotices {
 public:
  // Colour classes of a message.
  enum Colour { NORMAL = 0, NOTICE = 1, CAUTION = 2, ALERT = 3 };

  virtual ~IPanelNotices() = default;
  // durationMs -1: the message stays until it is removed.
  virtual void setMessage(const void* owner, const std::wstring& text, int colour, int durationMs) = 0;
  virtual void removeMessage(const void* owner) = 0;
  virtual void onSensorsChanged() = 0;
  // Elements of the navigation database were added or changed: every panel shows them anew.
  virtual void onChartChanged() {}
  // True when an open help page took the event.
  virtual bool processEvent(const irr::SEvent& event) = 0;
  // Shows the help page and returns when the user left it.
  virtual void showHelpPage(const std::string& file) = 0;
  // Shows the attitude indicator over the screen rectangle, or hides it. Panels that have no
  // attitude indicator ignore it.
  virtual void setAttitudeIndicatorOverlay(bool visible, const irr::core::rect<irr::s32>& area) {}
  // Draws the panels' layer above the GUI (overlays, messages) inside a frame the caller began.
  virtual void renderAfterGUI() {}
};

#endif
