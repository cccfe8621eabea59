#ifndef VANTREL_PANELMANAGERSERVICES_H
#define VANTREL_PANELMANAGERSERVICES_H

#include "PanelServices.h"

#include <EDriverTypes.h>
#include <rect.h>

#include <functional>
#include <optional>
#include <string>

class Context;
class FlightData;
class IChart;
class IDetailsPanel;
class IMainMenuPanel;
class IManualView;
class IPanel;
namespace irr {
namespace gui {
class IGUIElement;
class IGUIEnvironment;
}  // namespace gui
}  // namespace irr

// How the panel manager makes what belongs to the subsystems around it, and what its panels use of
// them. The defaults are this build's overlay instruments; no main menu, details page, destination
// search or help-page view (the program gives its own), no weather data manager and no preference
// dialog. Tests give their own. The manager owns none of the subsystems it is given.
struct PanelManagerServices {
  PanelManagerServices();

  // What the panels use, the weather data and the destination search among it; the manager adds
  // itself, and the hub, flight plan and profiles once they exist.
  PanelServices panels;
  // The main menu, made anew by every load in place of the last one and dropped by every unload;
  // coloredButtons from the setting useColoredButtons. Whoever gives the two owns the menu. None
  // when empty: the page area then ends one button height above the bottom.
  std::function<IMainMenuPanel*(Context* context, bool coloredButtons)> makeMainMenu;
  std::function<void()> dropMainMenu;
  // The details page over the manager's chart, made by the first load after an unload and dropped
  // by every unload; whoever gives the two owns it. None when empty: no element shows its details.
  std::function<IDetailsPanel*(Context* context, const PanelServices* services, std::function<IChart*()> chart)>
      makeDetailsPanel;
  std::function<void()> dropDetailsPanel;
  // The instruments the manager shows over everything when asked, made by every load; they read
  // flight (null: no values).
  std::function<IPanel*(Context* context, const PanelServices* services, const FlightData* flight)> makeAttitudeOverlay;
  std::function<IPanel*(Context* context, const PanelServices* services, const FlightData* flight)> makeCompassOverlay;
  // The offline manual's help-page view over rect in the manual window, showing file of directory;
  // textWidth and buttonHeight size its buttons. The GUI owns it. None when empty: help buttons then
  // show nothing.
  using ManualViewMaker =
      std::function<IManualView*(irr::gui::IGUIEnvironment* environment, irr::gui::IGUIElement* window,
                                 const irr::core::rect<int>& rect, const std::string& file, int textWidth,
                                 int buttonHeight, const std::string& directory)>;
  ManualViewMaker makeManualView;
  // The preference dialog that ends every load; not shown when empty.
  std::function<void(Context* context, bool afterLoad, bool reload)> startPreferenceDialog;
  // Stores the flying profile without asking (a map's render options set by hand make it Custom);
  // nothing is stored when empty.
  std::function<void(Context* context, int profile)> setProfilePreference;
  // The flight data the overlays read, asked at every load (the hub comes after the manager);
  // none when empty or null.
  std::function<const FlightData*()> flight;
  // The driver type that decides whether render targets come out upside down; the video driver's
  // own when unset.
  std::optional<irr::video::E_DRIVER_TYPE> driverType;
};

#endif
