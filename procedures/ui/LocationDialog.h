#ifndef VANTREL_LOCATIONDIALOG_H
#define VANTREL_LOCATIONDIALOG_H

#include "ProcedureDialogLoop.h"

#include <IEventReceiver.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class Context;
class IChart;
class IPageFrame;
class PositionSimulationSensor;
class ProcedureLayoutWindow;
class SearchBoxHandler;
struct SearchBoxElements;
struct SimulationValue;
namespace units {
class UnitConverter;
}

// What the location dialog reads and runs.
struct LocationDialogServices {
  Context* context = nullptr;
  // The panels drawn behind the dialog; may be null.
  IPageFrame* pages = nullptr;
  // The program's destination search, with its recent destinations.
  SearchBoxHandler* search = nullptr;
  std::function<IChart*()> chart;
  // The user's altitude unit; feet without.
  const units::UnitConverter* units = nullptr;
  // An error box over the dialog.
  std::function<void(const std::wstring&)> showError;
  // A short message on the panels: a typed value the simulation took otherwise. May be empty.
  std::function<void(const std::wstring&)> tellPilot;
};

// The position simulation's dialog: the pilot looks up a navigation element by name or among the
// recent destinations, types a heading and an altitude (in the user's altitude unit) and starts the
// simulation there; Enter in the name box starts it too. The heading is taken in 0..359 and the
// altitude held to what flies; a value taken otherwise is told on the panels and stays in its box.
// It covers the upper seven eighths of the screen, with the panels drawn below, and is built from
// "media/GUI/simulation.gui" (upright screens: "simulation_portrait.gui") when it first opens and
// hidden between openings, so that it opens again as the pilot left it; it is built anew, keeping
// what it shows, for a screen that changed while it was open or hidden. Main thread only.
class LocationDialog {
 public:
  explicit LocationDialog(LocationDialogServices services);
  ~LocationDialog();
  LocationDialog(const LocationDialog&) = delete;
  LocationDialog& operator=(const LocationDialog&) = delete;

  // Runs the dialog until the pilot starts the simulation (the sensor then stands at the picked
  // element) or leaves it; true when started. False at once when the layout lacks an element.
  bool run(PositionSimulationSensor& sensor);
  // From its first opening on: its element of the layout id, null for none.
  irr::gui::IGUIElement* getElement(const char* id) const;
  // From its first opening on: what the search is bound to while it runs.
  const SearchBoxElements& getSearchElements() const { return *elements; }

  static constexpr const wchar_t* NO_LOCATION = L"Error: No location selected.";

 private:
  bool build();
  // Binds the search to the dialog as the pilot left it; the first opening builds it. False when
  // the layout lacks an element.
  bool open();
  ProcedureDialogLoop::Rebuilt rebuild();
  ProcedureDialogLoop::Rebuilt shown() const;
  // The dialog's answer to a GUI event: started, closed or go on.
  int onGUIEvent(const irr::SEvent::SGUIEvent& event, PositionSimulationSensor& sensor);
  int start(PositionSimulationSensor& sensor);
  // Says which typed values the simulation took otherwise.
  void tellTaken(const SimulationValue& heading, const SimulationValue& altitude, double metresPerUnit) const;
  // The window's place: the screen less its lowest eighth.
  irr::core::rect<int> area() const;

  LocationDialogServices services;
  std::unique_ptr<ProcedureLayoutWindow> layout;
  std::unique_ptr<SearchBoxElements> elements;
  // Where and for which orientation it was built.
  irr::core::rect<int> builtArea;
  bool builtPortrait = false;
  // The chart indices of the result list's rows as the pilot left them.
  std::vector<int> rows;
  bool running = false;
};

#endif
