/*
 * Gives the position simulation its chart check, error boxes, cruise speed and location dialog,
 * asking for the chart and the aircraft profiles anew on each call because either may be absent.
 */
#include "PositionSimulationHost.h"

#include "Context.h"
#include "IAircraftManager.h"
#include "IChart.h"
#include "reportError.h"

namespace {

// The dialog's errors are the host's error boxes.
LocationDialogServices withErrorBoxes(LocationDialogServices services, PositionSimulationHost* host) {
  services.showError = [host](const std::wstring& text) { host->showError(text); };
  return services;
}

}  // namespace

// context and chart are copied before the services are moved into dialog; this relies on dialog
// being declared last in the class, as members are initialised in declaration order.
PositionSimulationHost::PositionSimulationHost(LocationDialogServices dialogServices,
                                               std::function<IAircraftManager*()> aircraft)
    : context(dialogServices.context),
      chart(dialogServices.chart),
      aircraft(std::move(aircraft)),
      dialog(withErrorBoxes(std::move(dialogServices), this)) {}

bool PositionSimulationHost::hasChartData() {
  IChart* database = chart ? chart() : nullptr;
  return database && database->getStaticElementCount() > 0;
}

void PositionSimulationHost::showError(const std::wstring& text) {
  if (context) reportError(context->getIrrlichtDevice(), text);
}

int PositionSimulationHost::getCruiseSpeed() {
  IAircraftManager* profiles = aircraft ? aircraft() : nullptr;
  IAircraft* current = profiles ? profiles->getAircraft(profiles->getCurrentAircraftIndex()) : nullptr;
  return current ? current->getVno() : 0;
}
