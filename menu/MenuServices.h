#ifndef VANTREL_MENUSERVICES_H
#define VANTREL_MENUSERVICES_H

#include <functional>

class Context;
class FlightData;
class FlightPlan;
class IChart;
class IMenuDestinations;
class IProcedureManager;

// What the main menu reaches of the subsystems around it that the context does not hold. Each may
// be empty; the menu then offers nothing in its place.
struct MenuServices {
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
  // The screens of subsystems not built yet that the menu window and the set-up list open.
  IMenuDestinations* destinations = nullptr;
  // The preference dialog (context, mayApplyStored, applyStoredNow).
  std::function<void(Context*, bool, bool)> preferences;
  // Counts a command in the usage statistics before it runs: the bar's buttons 1 to 10 as 0 to 9,
  // the menu window's bchange, bsetup, bqnh, bweather, bupdatechart, bsync, blogbook and bmanual
  // as 10 to 17, the set-up list's entries as 18 to 25 and its exit as 27.
  std::function<void(unsigned counter)> countCommand;
};

#endif
