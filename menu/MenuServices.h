#ifndef VANTREL_MENUSERVICES_H
#define VANTREL_MENUSERVICES_H

#include <functional>

class Context;
class FlightData;
class FlightPlan;
class HWInputManager;
class IChart;
class IAltimeterSetting;
class IChartElementRenderer;
class IMenuDestinations;
class IModalForms;
class IPageControl;
class IPageFrame;
class IPanelDisplay;
class IPanelEvents;
class IPanelMessages;
class IPanelPages;
class IPanelReload;
class IProcedureManager;
class ISensorForwarding;
class ISensorHubControl;
class ISensorPlayback;
class ShortcutManager;
class SystemManager;
namespace units {
class UnitConverter;
}
namespace irr {
namespace gui {
class IGUIElement;
}
}  // namespace irr

// What the main menu and its windows reach of the subsystems around them. Each may be empty; the
// menu then offers nothing in its place.
struct MenuServices {
  // The panel framework that makes the menu: its pages (paging and previews), what they are (the
  // page area), the frame a window's loop draws over them, the reload of the stored layout, the
  // settings handed to every panel, the hiding of the panels' GUI and the main menu; its message
  // area, settings forms and manual.
  IPageControl* pages = nullptr;
  IPanelPages* pageSet = nullptr;
  IPageFrame* frame = nullptr;
  IPanelReload* reload = nullptr;
  IPanelEvents* events = nullptr;
  IPanelDisplay* display = nullptr;
  IPanelMessages* messages = nullptr;
  IModalForms* forms = nullptr;
  // Of the sensor hub: loading, calibration, radios and shut-down; the altimeter setting; the
  // replay's controls; the forwarders.
  ISensorHubControl* sensors = nullptr;
  IAltimeterSetting* altimeter = nullptr;
  ISensorPlayback* playback = nullptr;
  ISensorForwarding* forwarding = nullptr;
  // The user's units; without them speeds are in knots and distances in nautical miles.
  units::UnitConverter* units = nullptr;
  // Binds the bar's keys and Escape; no keys when null.
  ShortcutManager* shortcuts = nullptr;
  // The built-in device settings: their editor, their restore, and whether exit shuts down.
  HWInputManager* hardwareInput = nullptr;
  // Writes the standard configuration and takes the screen-orientation preference.
  SystemManager* system = nullptr;
  // The renderer of a chart-element type, which draws the chosen custom element's sketch; null for
  // a type without one or out of range.
  std::function<IChartElementRenderer*(int type)> renderer;
  // Applies the 2D chart style the preference dialog confirmed (0 dark, 1 light, 2 light over tiles).
  std::function<void(int style)> setChartStyle;
  // The flight plan's manager (its courses and the new-procedure dialog) and the plan it keeps,
  // which the procedure buttons walk and the flight-plan window edits; both or neither.
  IProcedureManager* procedures = nullptr;
  FlightPlan* plan = nullptr;
  // The frame's flight data: the flight-plan window's ground speed.
  const FlightData* flight = nullptr;
  // The navigation database whose custom elements the chart window edits; null while none is open.
  std::function<IChart*()> chart;
  // Whether the new-procedure dialog is open; the menu then opens no second one.
  std::function<bool()> procedureWindowVisible;
  // The aircraft set-up screen, and the restore of the standard aircraft profiles.
  std::function<void()> showAircraftSetup;
  std::function<void()> restoreDefaultAircraft;
  // The weather dialog.
  std::function<void()> showWeather;
  // The screens of the later libraries that the menu window and the set-up list open (the logbook,
  // the user-data exchange, the download manager, the feedback box, the saved flight plans).
  IMenuDestinations* destinations = nullptr;
  // The preference dialog (context, mayApplyStored, applyStoredNow).
  std::function<void(Context*, bool, bool)> preferences;
  // Names a screen in the usage statistics' trail of screens while it is drawn.
  std::function<void(irr::gui::IGUIElement* screen, const char* name)> trackScreen;
  // Counts a command in the usage statistics before it runs: the bar's buttons 1 to 10 as 0 to 9,
  // the menu window's bchange, bsetup, bqnh, bweather, bupdatechart, bsync, blogbook and bmanual
  // as 10 to 17, the set-up list's entries as 18 to 25 and its exit as 27.
  std::function<void(unsigned counter)> countCommand;
};

#endif
