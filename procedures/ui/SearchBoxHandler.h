#ifndef VANTREL_SEARCHBOXHANDLER_H
#define VANTREL_SEARCHBOXHANDLER_H

#include "ChartPosition.h"
#include "IProcedureFactory.h"
#include "ISearchBoxHandler.h"
#include "RecentDestinations.h"

#include <rect.h>

#include <initializer_list>

#include <functional>
#include <string>
#include <vector>

class FlightData;
class IChart;
class ProcedureManager;
namespace units {
class UnitConverter;
}
namespace irr {
namespace gui {
class IGUICheckBox;
class IGUIElement;
class IGUIStaticText;
}  // namespace gui
}  // namespace irr

// The elements a dialog hands the search; each may be null.
struct SearchBoxElements {
  irr::gui::IGUIEditBox* edit = nullptr;
  irr::gui::IGUIListBox* destinations = nullptr;
  irr::gui::IGUIStaticText* distanceText = nullptr;
  irr::gui::IGUICheckBox* position = nullptr;
  irr::gui::IGUIButton* recent = nullptr;
  irr::gui::IGUIButton* nearest = nullptr;
  irr::gui::IGUIButton* direct = nullptr;
  irr::gui::IGUIListBox* procedures = nullptr;
  irr::gui::IGUIButton* intermediate = nullptr;
};

// What the search reads and where it keeps the recent destinations.
struct SearchBoxServices {
  std::function<IChart*()> chart;
  // The frame's flight data; the own position is 0/0 without it.
  std::function<const FlightData*()> flight;
  std::function<ProcedureManager*()> procedures;
  units::UnitConverter* units = nullptr;
  // "data/recent".
  std::string recentPath;
  // Gives the edit box the focus with its whole text selected, so that typing replaces it.
  std::function<void(irr::gui::IGUIElement*)> focusTargetBox;
  // A failed save of the recent destinations.
  std::function<void(const std::wstring&)> tellPilot;
};

// The destination search of the procedure window and the details page: it fills the destination
// list from the typed name, the recent destinations or the nearest airports, shows distance and
// bearing to the chosen one, lists what the procedure factories offer there (or at the own position)
// and can insert a direct-to itself. It keeps the 15 recent destinations in "data/recent". Main
// thread only.
class SearchBoxHandler : public ISearchBoxHandler {
 public:
  explicit SearchBoxHandler(SearchBoxServices services);

  // The details page: name, results and the two list buttons.
  void init(IChartElement* element, int index, irr::gui::IGUIEditBox* editBox, irr::gui::IGUIListBox* results,
            irr::gui::IGUIButton* recent, irr::gui::IGUIButton* nearest) override;
  // Binds the dialog's elements and fills both lists; without an element, from the current
  // procedure's target. keepSelection keeps the procedure row chosen before.
  void init(IChartElement* element, int index, const SearchBoxElements& elements, bool keepSelection);
  void processEvent(const irr::SEvent& event) override { handleEvent(event); }
  // 1 when a direct-to was inserted into the flight plan (the dialog closes), else 0.
  int handleEvent(const irr::SEvent& event);
  int getSelectedChartElement() override;
  // Null without a selected offer; valid until the lists are filled again.
  IndicatedProcedure* getSelectedProcedure();
  void renderPreview(irr::core::rect<int> rectangle);
  // The chosen destination becomes the most recent one and is saved.
  void finish() override;
  // A direct-to to the chosen destination: after the current procedure, or where the route grows
  // least. 1 when inserted, 0 without a destination.
  int addDirect(bool afterCurrent);
  // The dialog was built anew (for a changed screen): what the bound elements show, the pilot's text
  // and choices among it, goes over to the new ones, which the search is bound to from then on.
  // Called while the old elements still exist.
  void rebind(const SearchBoxElements& elements);
  // The dialog's elements are gone, or hidden until it opens again: nothing is bound until the next
  // init or resume.
  void unbind() { ui = SearchBoxElements(); }
  // The chart indices of the destination list's rows, for a dialog that keeps its elements while
  // hidden.
  const std::vector<int>& getDestinations() const { return destinations; }
  // Binds a kept dialog's elements again as the pilot left them, with the chart indices of their
  // destination rows as getDestinations gave them then (the search has served others meanwhile).
  void resume(const SearchBoxElements& elements, std::vector<int> rows);
  // Forgets the recent destinations and deletes their file.
  void deleteRecent();

  void calculateDestination(IChartElement* element, int index);
  void calculateProcedures();
  const RecentDestinations& getRecent() const { return recent; }

 private:
  IChart* chart() const { return services.chart ? services.chart() : nullptr; }
  ProcedureManager* procedures() const { return services.procedures ? services.procedures() : nullptr; }
  ChartPosition ownPosition() const;
  bool positionChecked() const;
  void setDistanceText(const std::wstring& text);
  void setDestinationControlsEnabled(bool enabled);
  // The element the procedure window opens on: the current procedure's target, if the chart has it.
  int currentTarget(IChartElement*& element);
  // Distance and bearing to the element; false for an airport without elevation.
  bool describeDestination(IChartElement* element);
  void selectRememberedRow();

  SearchBoxServices services;
  RecentDestinations recent;
  std::vector<int> destinations;
  std::vector<IndicatedProcedure> offered;
  SearchBoxElements ui;
  IChartElement* initialElement = nullptr;
  int initialIndex = NO_ELEMENT;
  int rememberedRow = 0;
  int rememberedDestination = NO_ELEMENT;
};

#endif
