#ifndef VANTREL_LONGTAPMENU_H
#define VANTREL_LONGTAPMENU_H

#include "LongTapMenuItem.h"

#include <IEventReceiver.h>

#include <functional>
#include <string>
#include <vector>

class AggregateGUIElement;
class ChartElementKit;
class Context;
class IChartElementSource;
class IProcedureManager;
class IPageControl;
struct Map2DConstruction;
namespace units {
class UnitConverter;
}

namespace irr {
namespace gui {
class IGUIWindow;
}
}  // namespace irr

// The window a long press opens: the tapped position and each chart element found there, one row
// each, with buttons to fly direct to it, to insert it as a fix into the flight plan, to choose a
// procedure for it or to show its details. At most one is open. Main thread only.
class LongTapMenu {
 public:
  // services: the renderers that title the elements, the units, the flight plan and the details
  // page; screenUnit: the screen's geometric mean side, the unit of the margins; chart: the
  // elements' source, null while there is none.
  LongTapMenu(Context* context, const Map2DConstruction& services, int screenWidth, int screenHeight,
              double screenUnit, std::function<IChartElementSource*()> chart);
  ~LongTapMenu();
  LongTapMenu(const LongTapMenu&) = delete;
  LongTapMenu& operator=(const LongTapMenu&) = delete;

  // Opens the menu for the position and the elements (indices, in their order), replacing an open
  // one.
  void open(const ChartPosition& position, const std::vector<int>& elements);
  // Clicks on the menu's buttons; true when the event was one of them.
  bool processLangTapGUIEvents(const irr::SEvent::SGUIEvent& event);
  void removeLongTapWin();

  irr::gui::IGUIWindow* getWindow() const { return longTapWindow; }
  irr::gui::IGUIButton* getCloseButton() const { return longTapCloseButton; }
  const std::vector<LongTapMenuItem>& getItems() const { return longTapItems; }
  // The share of the list each row was given.
  float getRowSpace() const { return rowSpace; }

 private:
  void addLongTapItem(AggregateGUIElement* list, float rowSpace, const std::wstring& title, const std::wstring& details,
                      bool withInfo, bool withDirect, bool withInsert, LongTapMenuItem& item, int rowId,
                      int directStyle);
  // A click on one of the row's buttons.
  void rowClicked(const LongTapMenuItem& item, irr::gui::IGUIElement* button);
  AggregateGUIElement* addList(int width, int listHeight, double margin, size_t rows);
  int buttonStyle(const char* name) const;
  IProcedureManager* procedures() const;
  IChartElementSource* chart() const;

  Context* context;
  const ChartElementKit* kit;
  IPageControl* pages;
  std::function<IProcedureManager*()> procedureSource;
  units::UnitConverter* units;
  std::function<IChartElementSource*()> chartSource;
  int screenWidth;
  int screenHeight;
  double screenUnit;
  irr::gui::IGUIWindow* longTapWindow = nullptr;
  irr::gui::IGUIButton* longTapCloseButton = nullptr;
  std::vector<LongTapMenuItem> longTapItems;
  float rowSpace = 0;
  // The pixels a row of the list is wide; its title and details shrink to their share of it.
  float rowWidth = 0;
};

#endif
