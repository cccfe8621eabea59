#ifndef VANTREL_LOCATIONDIALOG_H
#define VANTREL_LOCATIONDIALOG_H

#include "ProcedureDialogLoop.h"

#include <IEventReceiver.h>

#include <functional>
#include <memory>
#include <string>

class Context;
class IChart;
class IPageControl;
class PositionSimulationSensor;
class ProcedureLayoutWindow;
class SearchBoxHandler;
struct SearchBoxElements;
namespace units {
class UnitConverter;
}

// What the location dialog reads and runs.
struct LocationDialogServices {
  Context* context = nullptr;
  // The panels drawn behind the dialog; may be null.
  IPageControl* pages = nullptr;
  // The program's destination search, with its recent destinations.
  SearchBoxHandler* search = nullptr;
  std::function<IChart*()> chart;
  // The user's altitude unit; feet without.
  const units::UnitConverter* units = nullptr;
  // An error box over the dialog.
  std::function<void(const std::wstring&)> showError;
};

// The position simulation's dialog: the pilot looks up a navigation element by name or among the
// recent destinations, types a heading and an altitude (in the user's altitude unit) and starts the
// simulation there; Enter in the name box starts it too. It covers the upper seven eighths of the
// screen, with the panels drawn below, and is built from "media/GUI/simulation.gui" (upright
// screens: "simulation_portrait.gui") each time it opens, and again when the screen changes while it
// is open, keeping what the pilot typed and chose. Main thread only.
class LocationDialog {
 public:
  explicit LocationDialog(LocationDialogServices services);
  ~LocationDialog();
  LocationDialog(const LocationDialog&) = delete;
  LocationDialog& operator=(const LocationDialog&) = delete;

  // Runs the dialog until the pilot starts the simulation (the sensor then stands at the picked
  // element) or leaves it; true when started. False at once when the layout lacks an element.
  bool run(PositionSimulationSensor& sensor);
  // While it runs: its element of the layout id, null for none.
  irr::gui::IGUIElement* getElement(const char* id) const;
  // While it runs: what the search is bound to.
  const SearchBoxElements& getSearchElements() const { return *elements; }

  static constexpr const wchar_t* NO_LOCATION = L"Error: No location selected.";

 private:
  bool build();
  ProcedureDialogLoop::Rebuilt rebuild();
  ProcedureDialogLoop::Rebuilt shown() const;
  // The dialog's answer to a GUI event: started, closed or go on.
  int onGUIEvent(const irr::SEvent::SGUIEvent& event, PositionSimulationSensor& sensor);
  int start(PositionSimulationSensor& sensor);
  // The window's place: the screen less its lowest eighth.
  irr::core::rect<int> area() const;

  LocationDialogServices services;
  std::unique_ptr<ProcedureLayoutWindow> layout;
  std::unique_ptr<SearchBoxElements> elements;
};

#endif
