#ifndef VANTREL_ALTIMETERSETTINGWINDOW_H
#define VANTREL_ALTIMETERSETTINGWINDOW_H

#include "LayoutWindow.h"

#include <IEventReceiver.h>
#include <rect.h>

#include <string>

class Context;
class FlightData;
class IAltimeterSetting;
class IPanelMessages;
struct MenuServices;

// The altimeter-setting window of media/GUI/qnh.gui: the automatic setting, derived by the sensor
// hub from the altitude source and the static pressure (read from the frame's flight data), or a manual sea-level pressure stepped in
// hPa or inches of mercury, and the choice of satellite altitude. What it edits lives in the sensor
// hub; nothing is stored in a file. It is none of the menu's hidable windows: only its OK closes it.
class AltimeterSettingWindow {
 public:
  // Takes the sensor hub, its flight data and the panel manager of services.
  AltimeterSettingWindow(Context* context, const MenuServices& services, const irr::core::rect<int>& area);

  void show();
  // Every frame while shown: the rows of the mode in force, and the mode handed to the hub.
  void update();
  // True when the event came from one of its elements.
  bool processEvent(const irr::SEvent::SGUIEvent& event);
  // Adds step hPa to the manual setting and shows it in both units.
  void updateFallbackIndication(double step);
  bool isVisible() const;
  LayoutWindow& getLayout() { return layout; }

  // "1013 mbars" and "29.92 Hg" for 1013.25 hPa.
  static std::wstring hectopascalText(double hPa);
  static std::wstring inchesText(double hPa);

 private:
  IAltimeterSetting* sensors;
  const FlightData* flight;
  IPanelMessages* messages;
  LayoutWindow layout;
};

#endif
