#ifndef VANTREL_PANELSERVICES_H
#define VANTREL_PANELSERVICES_H

#include <functional>

struct ChartPosition;
class IAircraftManager;
class IBatteryStatus;
class IChartElementRenderer;
class IFISDataManager;
class IModalForms;
class IPageControl;
class IPanelDisplay;
class IPanelEvents;
class IPanelMessages;
class ISharedRenderTargets;
class IProcedureManager;
class IPushedSensorValues;
class ISearchBoxHandler;
class ISensorList;
namespace units {
class UnitConverter;
}

// What the panels and their factories use of the subsystems around them. The panel manager keeps
// one, filled from its PanelManagerServices and from what it owns, and hands it to its factories and
// their panels. Subsystems come after the panels (the flight plan, the profiles), so panels keep the
// struct's address and read a member when they use it. Every member may be null or empty.
struct PanelServices {
  // The panel framework: the pages with the main menu, the events to every panel and the hiding of
  // their GUI, the timed messages, the options forms and the manual, the shared render targets.
  IPageControl* pages = nullptr;
  IPanelEvents* events = nullptr;
  IPanelDisplay* display = nullptr;
  IPanelMessages* messages = nullptr;
  IModalForms* forms = nullptr;
  ISharedRenderTargets* renderTargets = nullptr;
  // Of the sensor hub: the sensors and their warnings, the battery, the values a network sensor
  // pushes. Flight values, derived ones too, come from the frame's flight data.
  const ISensorList* sensors = nullptr;
  IBatteryStatus* battery = nullptr;
  IPushedSensorValues* pushed = nullptr;
  // The user's units; the default units without one.
  units::UnitConverter* units = nullptr;
  IProcedureManager* procedures = nullptr;  // the flight plan
  IAircraftManager* aircraft = nullptr;     // the aircraft profiles with their checklists
  IFISDataManager* weather = nullptr;       // the weather reports of the details pages
  ISearchBoxHandler* search = nullptr;      // the destination search of the details pages
  // The chart-element renderers by element type (the sketch on the details page); none when null.
  IChartElementRenderer* const* renderers = nullptr;
  // Opens the position in the desktop's map application.
  std::function<void(const ChartPosition& position)> showInMapApplication;
  // Whether the device setting hides the battery panel's indication while full or unknown.
  std::function<bool()> hidesFullBattery;
};

#endif
