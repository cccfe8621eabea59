#ifndef VANTREL_ELEMENTCREATIONWINDOW_H
#define VANTREL_ELEMENTCREATIONWINDOW_H

#include "ChartPosition.h"

#include <rect.h>

#include <functional>

class ChartElementKit;
class Context;
class IChart;
namespace irr {
namespace gui {
class IGUIButton;
class IGUICheckBox;
class IGUIComboBox;
class IGUIElement;
class IGUIStaticText;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The small window of the map in which the user creates a custom chart element at the map centre
// marked when the window opened, or at the aircraft: a list of the chart-element types that have a
// factory, the choice of the two positions (exactly one ticked), the position and Create and Close.
// Create opens the type factory's dialog for a new element. Main thread only.
class ElementCreationWindow {
 public:
  // Where the aircraft is at the moment Create is clicked; the chart that stores the element (null
  // while there is none).
  using AircraftPosition = std::function<ChartPosition()>;
  using CurrentChart = std::function<IChart*()>;

  // Centred on a screen of width by height pixels; hidden.
  // kit: the factories whose types are offered.
  ElementCreationWindow(Context* context, const ChartElementKit* kit, int width, int height, AircraftPosition aircraft,
                        CurrentChart chart);
  ~ElementCreationWindow();
  ElementCreationWindow(const ElementCreationWindow&) = delete;
  ElementCreationWindow& operator=(const ElementCreationWindow&) = delete;

  // Shows the window for the marked position, which is ticked.
  void open(const ChartPosition& marked);
  // Close hides the window; Create, with a type chosen, runs its factory's dialog and then hides
  // it. False for a button that is not the window's.
  bool buttonClicked(const irr::gui::IGUIElement* caller);
  // A change of one position check box sets the other to the opposite; whichever box changed, the
  // position text follows the ticked choice.
  void checkBoxChanged(const irr::gui::IGUIElement* caller);

  irr::gui::IGUIWindow* getWindow() const { return window; }
  irr::gui::IGUIComboBox* getTypeList() const { return typeList; }
  irr::gui::IGUICheckBox* getMarkedPositionCheckBox() const { return markedBox; }
  irr::gui::IGUICheckBox* getAircraftPositionCheckBox() const { return aircraftBox; }
  irr::gui::IGUIStaticText* getPositionText() const { return positionText; }
  irr::gui::IGUIButton* getCreateButton() const { return createButton; }
  irr::gui::IGUIButton* getCloseButton() const { return closeButton; }
  const irr::core::rect<int>& getRect() const { return windowRect; }

 private:
  void fillTypes();
  void showPosition();
  void create();

  Context* context;
  const ChartElementKit* kit;
  AircraftPosition aircraft;
  CurrentChart chart;
  irr::core::rect<int> windowRect;
  irr::gui::IGUIWindow* window = nullptr;
  irr::gui::IGUIComboBox* typeList = nullptr;
  irr::gui::IGUIStaticText* createAtText = nullptr;
  irr::gui::IGUICheckBox* markedBox = nullptr;
  irr::gui::IGUICheckBox* aircraftBox = nullptr;
  irr::gui::IGUIStaticText* positionText = nullptr;
  irr::gui::IGUIButton* createButton = nullptr;
  irr::gui::IGUIButton* closeButton = nullptr;
  ChartPosition markedPosition{0, 0};
};

#endif
