#ifndef VANTREL_FLIGHTPLANWINDOW_H
#define VANTREL_FLIGHTPLANWINDOW_H

#include "AMenuEditWindow.h"

#include <IEventReceiver.h>
#include <rect.h>

#include <functional>

class Context;
class FlightData;
class FlightPlan;
class IProcedureManager;
class IPanelPages;
class IPanelMessages;
struct MenuServices;
namespace units {
class UnitConverter;
}
namespace irr {
namespace gui {
class IGUIButton;
class IGUIEditBox;
class IGUIElement;
class IGUIListBox;
class IGUIStaticText;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The flight-plan window of the menu (F5): the procedures of the plan with the active one
// selected, moving and deleting it, and above the list the estimates of the remaining route: its
// distance, the time at a speed and the fuel at a flow the pilot enters. The window is kept for the
// menu's life and only shown and hidden.
class FlightPlanWindow : public AMenuEditWindow {
 public:
  // Of services: procedures, the plan's courses, and plan, what the window shows and edits (the
  // window does nothing without both); flight, the frame's flight data, the ground speed taken on
  // opening (null: 0); units, in which it is shown; messages and pageSet: the message area keeps out
  // of the window down to the page area's bottom.
  // c: the context's dialog width.
  FlightPlanWindow(Context* context, const MenuServices& services, const irr::core::rect<int>& area, int c);

  // Fills the list and the estimates, takes the ground speed and keeps messages out of its lower part.
  void open();
  // True when the event came from one of its elements. help shows a help page; it returns false
  // when the screen was rebuilt meanwhile, which the window then reports as false too.
  bool processEvent(const irr::SEvent::SGUIEvent& event, const std::function<bool()>& help, bool& result);
  void updateProcedureListBox();
  bool isSavedPlansButton(irr::gui::IGUIElement* element) const;
  void updateProcInfos();

  irr::gui::IGUIStaticText* getDistanceText() const { return distanceText; }
  irr::gui::IGUIStaticText* getTimeText() const { return timeText; }
  irr::gui::IGUIStaticText* getFuelText() const { return fuelText; }
  irr::gui::IGUIEditBox* getSpeedBox() const { return speedBox; }
  irr::gui::IGUIEditBox* getFlowBox() const { return flowBox; }
  irr::gui::IGUIEditBox* getFuelFlowBox() const { return flowBox; }
  irr::gui::IGUIListBox* getList() const { return list; }
  irr::gui::IGUIButton* getUpButton() const { return up; }
  irr::gui::IGUIButton* getDownButton() const { return down; }
  irr::gui::IGUIButton* getDeleteButton() const { return remove; }

 private:
  void afterEdit();
  // The time and fuel texts without a usable speed or route.
  void showNoEstimate();

  bool hasPlan() const { return manager && plan; }

  IProcedureManager* manager;
  FlightPlan* plan;
  const FlightData* flight;
  units::UnitConverter* userUnits;
  IPanelMessages* messages;
  IPanelPages* pages;
  irr::gui::IGUIStaticText* distanceText;
  irr::gui::IGUIEditBox* speedBox;
  irr::gui::IGUIStaticText* timeText;
  irr::gui::IGUIEditBox* flowBox;
  irr::gui::IGUIStaticText* fuelText;
  irr::gui::IGUIListBox* list;
  irr::gui::IGUIButton* saved;
  irr::gui::IGUIButton* up;
  irr::gui::IGUIButton* down;
};

#endif
