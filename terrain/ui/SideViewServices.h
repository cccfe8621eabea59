#ifndef VANTREL_SIDEVIEWSERVICES_H
#define VANTREL_SIDEVIEWSERVICES_H

#include <functional>

class ChartElementKit;
class FlightData;
class IAircraftManager;
class IChart;
class IModalForms;
class IPageControl;
class IPanelEvents;
class IPanelMessages;
class ISharedPanelSettings;
class ProcedureManager;
namespace units {
class UnitConverter;
}

// What a side view is made with besides the context; each may be null (or empty), and the view then
// goes without it.
struct SideViewServices {
  // The frame's flight data, with the sea-level pressure that places the airspaces' flight levels;
  // null: no aircraft, and standard pressure.
  const FlightData* flight = nullptr;
  // The flight plan manager whose height profiles the view shows.
  ProcedureManager* plan = nullptr;
  // The navigation database whose airspaces and names the view shows; null while none is open.
  std::function<IChart*()> chart;
  // The airspace renderer and the chart style; without it no airspaces, in the dark style.
  const ChartElementKit* kit = nullptr;
  // The panel framework the view is a panel of: its page, the events to the other panels of the page
  // (the point it shows), messages, the shared font, airspace list and the map's nose and point, and
  // the manual.
  IPageControl* pages = nullptr;
  IPanelEvents* events = nullptr;
  IPanelMessages* messages = nullptr;
  ISharedPanelSettings* shared = nullptr;
  IModalForms* forms = nullptr;
  // The aircraft profiles: the current one's symbol; without them an aeroplane's.
  IAircraftManager* aircraft = nullptr;
  // The user's units; the standard units without them.
  units::UnitConverter* units = nullptr;
};

#endif
