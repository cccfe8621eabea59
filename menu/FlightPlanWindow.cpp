/*
 * Shows the flight plan's legs and estimates the time and fuel for what is left of it. The plan
 * itself holds the order and the current leg; the list box is a picture of it, rebuilt by
 * updateProcedureListBox(). Clicks and edits come in through processEvent(): those that move or
 * delete a leg change the plan and then run afterEdit(), which recalculates the courses before the
 * list and the estimate are refreshed. The estimate is read from the text of the speed and flow
 * boxes, so open() fills in the ground speed before it calls updateProcInfos().
 */
#include "FlightPlanWindow.h"

#include "BeautifulListBox.h"
#include "Context.h"
#include "FlightData.h"
#include "FlightPlan.h"
#include "IPanelPages.h"
#include "IPanelMessages.h"
#include "guiUtilities.h"
#include "menuWindowParts.h"
#include "IProcedure.h"
#include "IProcedureManager.h"
#include "MenuServices.h"
#include "UnitConverter.h"
#include "flightPlanText.h"
#include "pendingBox.h"
#include "utf8.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIFont.h>
#include <IGUISkin.h>
#include <IGUIStaticText.h>
#include <IGUIWindow.h>
#include <IrrlichtDevice.h>

#include <algorithm>
#include <cmath>

using namespace irr;

namespace {

using Rect = core::rect<int>;

const wchar_t* const FLIGHT_PLAN_NO_DISTANCE = L"Total distance: n/A";

const std::wstring& unitLabel(const units::UnitConverter* converter, units::Quantity quantity) {
  // Static, so the returned reference stays valid when there is no converter.
  static const std::wstring none;
  return converter ? converter->getDefaultUnitLabel(quantity) : none;
}

}  // namespace

FlightPlanWindow::FlightPlanWindow(Context* context, const MenuServices& services, const Rect& area, int c)
    : AMenuEditWindow(context, area, L"Do you really want to remove the selected Procedure?"),
      manager(services.procedures),
      plan(services.plan),
      flight(services.flight),
      userUnits(services.units),
      messages(services.messages),
      pages(services.pageSet) {
  gui::IGUIEnvironment* gui = context->getIrrlichtDevice()->getGUIEnvironment();
  const int bh = context->getRecommendedButtonHeight();
  const int h = area.getHeight();
  // Half of a window c + 20 wide, for two columns of buttons 10 apart: with c 400, half is 210,
  // the left column covers x 10 to 205 and the right one 215 to 410.
  const int half = (c + 20) / 2;
  auto style = [context](const char* name) { return menuwindowparts::buttonStyle(context, name); };
  auto text = [gui, this](const wchar_t* t, const Rect& r, gui::EGUI_ALIGNMENT along) {
    gui::IGUIStaticText* label = gui->addStaticText(t, r, false, false, window, -1, false);
    label->setTextAlignment(along, gui::EGUIA_CENTER);
    return label;
  };
  auto edit = [gui, this](const Rect& r, s32 id) {
    gui::IGUIEditBox* box = gui->addEditBox(L"0", r, true, window, id);
    box->setTextAlignment(gui::EGUIA_LOWERRIGHT, gui::EGUIA_CENTER);
    return box;
  };
  distanceText = text(FLIGHT_PLAN_NO_DISTANCE, Rect(10, 10, c + 10, bh + 10), gui::EGUIA_UPPERLEFT);
  // The names' column is a quarter of the window, or as wide as a larger font needs.
  const wchar_t* const speedName = L"ETAP at ";
  const wchar_t* const flowName = L"EFAP at ";
  int names = c / 4 + 10;
  if (gui::IGUIFont* font = gui->getSkin() ? gui->getSkin()->getFont() : nullptr) {
    // The 12 holds the column's left edge at 10 and 2 pixels to spare.
    for (const wchar_t* name : {speedName, flowName})
      names = std::max(names, 12 + static_cast<int>(font->getDimension(name).Width));
  }
  const int values = names + c / 4;
  text(speedName, Rect(10, bh + 15, names, 2 * bh + 15), gui::EGUIA_LOWERRIGHT);
  speedBox = edit(Rect(names, bh + 15, values - 5, 2 * bh + 15), -1);
  timeText = text(L"", Rect(values, bh + 15, c + 10, 2 * bh + 15), gui::EGUIA_UPPERLEFT);
  text(flowName, Rect(10, 2 * bh + 20, names, 3 * bh + 20), gui::EGUIA_LOWERRIGHT);
  // The swipe input picks its number keys by this id.
  flowBox = edit(Rect(names, 2 * bh + 20, values - 5, 3 * bh + 20), -2);
  fuelText = text(L"", Rect(values, 2 * bh + 20, c + 10, 3 * bh + 20), gui::EGUIA_UPPERLEFT);
  showNoEstimate();
  // The window holds the list's only reference.
  list = new BeautifulListBox(gui, 2, 4, 10, 5, 0, window, Rect(10, 3 * bh + 25, c + 10, h - 3 * bh - 25), -1, false);
  list->setItemHeight(bh);
  // The buttons are placed up from the bottom edge, so the list takes the height that is left.
  saved = gui->addButton(Rect(10, h - 3 * bh - 20, 2 * (half - 5), h - 2 * bh - 20), window, -1, L"Saved Flight Plans");
  up = gui->addButton(Rect(10, h - 2 * bh - 15, half - 5, h - bh - 15), window, style("upNormal"), L"");
  down = gui->addButton(Rect(10, h - bh - 10, half - 5, h - 10), window, style("downNormal"), L"");
  help = gui->addButton(Rect(half + 5, h - 2 * bh - 15, 2 * (half - 5), h - bh - 15), window, -1, L"Help");
  remove = gui->addButton(Rect(half + 5, h - bh - 10, 2 * (half - 5), h - 10), window, style("cancellation"), L"Delete");
}

void FlightPlanWindow::open() {
  context->getIrrlichtDevice()->getGUIEnvironment()->setFocus(window);
  updateProcedureListBox();
  const GroundSpeed_Data* record =
      supplied(flight, ISensorData::GROUND_SPEED, flight ? flight->groundSpeed() : nullptr);
  // Without a ground speed the box shows 0, which updateProcInfos() answers with no estimate.
  const double knots = record ? record->groundSpeed : 0.0;
  // 120 knots with km/h as the user's unit give 222.24, shown as 222.
  const double speed = knots * units::perKnot(units::speedUnitOf(userUnits, units::SPEED, units::KNOTS));
  speedBox->setText(std::to_wstring(std::lround(speed)).c_str());
  updateProcInfos();
  if (messages && pages) {
    const Rect& start = saved->getAbsolutePosition();
    messages->updateNonMessageYArea(start.UpperLeftCorner.Y, pages->pageAreaBottom());
  }
}

void FlightPlanWindow::updateProcedureListBox() {
  list->clear();
  if (!hasPlan()) return;
  IProcedure* current = plan->getCurrentProcedure();
  // The plan marks "no current leg" with a procedure object of its own, so the test is against
  // that and not against nullptr.
  const bool any = current != plan->getNullProcedure();
  for (gui::IGUIElement* element : {static_cast<gui::IGUIElement*>(up), static_cast<gui::IGUIElement*>(down),
                                    static_cast<gui::IGUIElement*>(remove), static_cast<gui::IGUIElement*>(list)})
    element->setEnabled(any);
  if (!any) return;
  for (const auto& procedure : plan->getProcedures()) {
    // Entries follow the plan's order, since processEvent() hands the list's index to the plan to
    // choose the leg.
    const u32 entry = list->addItem(convertUtf8ToWString(procedure->getName()).c_str());
    if (procedure.get() == current) list->setSelected(static_cast<s32>(entry));
  }
}

void FlightPlanWindow::updateProcInfos() {
  if (!hasPlan()) return;
  // The leg just chosen has no length until it has seen the aircraft's position.
  manager->refreshGuidance();
  // A plan whose legs are all gone has nothing left to estimate.
  if (plan->isEmpty()) {
    distanceText->setText(FLIGHT_PLAN_NO_DISTANCE);
    showNoEstimate();
    return;
  }
  IProcedure* current = plan->getCurrentProcedure();
  double nauticalMiles = 0.0;
  bool after = false;
  // Legs before the current one are skipped, the current one counts what it still has, never less
  // than 0, and later ones count in full. With legs of 10, 20 and 30, the second current with 5
  // left, the sum is 5 + 30 = 35.
  for (const auto& procedure : plan->getProcedures()) {
    if (procedure.get() == current) nauticalMiles += std::max(0.0, procedure->getLength());
    else if (after) nauticalMiles += procedure->calcTotalLength();
    // Set at the end of the pass, so that it first holds for the leg after the current one.
    after = after || procedure.get() == current;
  }
  const units::LengthUnit unit = units::lengthUnitOf(userUnits, units::DISTANCE, units::NAUTICAL_MILES);
  const double distance = nauticalMiles * units::UnitConverter::lengthFactors[unit][units::NAUTICAL_MILES];
  distanceText->setText(flightplantext::distance(unitLabel(userUnits, units::DISTANCE), distance).c_str());
  const double speed = flightplantext::number(speedBox->getText());
  // The negated test also catches NaN, and it keeps the division below away from zero and tiny
  // speeds.
  if (!(speed > 1.0)) return showNoEstimate();
  // 35 nautical miles at 100 knots give 0.35 hours.
  const double hours = distance / speed;
  timeText->setText(flightplantext::time(unitLabel(userUnits, units::SPEED), hours).c_str());
  fuelText->setText(flightplantext::fuel(hours, flightplantext::number(flowBox->getText())).c_str());
}

void FlightPlanWindow::showNoEstimate() {
  timeText->setText((unitLabel(userUnits, units::SPEED) + L": n/A").c_str());
  fuelText->setText(L"/h: n/A");
}

void FlightPlanWindow::afterEdit() {
  manager->calculateCourseList();
  // Rebuilt because a move or a removal changes the order and perhaps the current leg.
  updateProcedureListBox();
  // A leg moved or deleted changes what is left of the route.
  updateProcInfos();
}

bool FlightPlanWindow::processEvent(const SEvent::SGUIEvent& event, const std::function<bool()>& showHelp,
                                    bool& result) {
  // Stays true unless the help page is shown and reports a rebuilt screen.
  result = true;
  if (!hasPlan() || !event.Caller) return false;
  // Comes before the visibility test below, because the question can be answered while the window
  // is closed.
  const pendingbox::Answer answer = pendingbox::answer(event, removal);
  if (answer != pendingbox::Answer::NONE) {
    if (answer == pendingbox::Answer::YES) {
      plan->deleteCurrentProcedure();
      afterEdit();
    }
    // The tap on the question may have closed the window beside it.
    window->setVisible(true);
    return true;
  }
  if (!window->isVisible()) return false;
  if (event.EventType == gui::EGET_LISTBOX_CHANGED && event.Caller == list) {
    // Choosing a leg leaves the order alone, so the list is not rebuilt here.
    plan->setCurrentProcedure(list->getSelected());
    manager->calculateCourseList();
    updateProcInfos();
    return true;
  }
  if (event.EventType == gui::EGET_EDITBOX_CHANGED && (event.Caller == speedBox || event.Caller == flowBox)) {
    updateProcInfos();
    return true;
  }
  if (event.EventType != gui::EGET_BUTTON_CLICKED) return false;
  if (event.Caller == up || event.Caller == down) {
    event.Caller == up ? plan->moveCurrentProcedureBackwards() : plan->moveCurrentProcedureForwards();
    afterEdit();
    return true;
  }
  // A click on Saved Flight Plans falls through to here and gives false; the caller can recognise
  // that button with isSavedPlansButton().
  return handleRemoveOrHelp(event, showHelp, result);
}

bool FlightPlanWindow::isSavedPlansButton(gui::IGUIElement* element) const { return element == saved; }
