#ifndef VANTREL_POSITIONSIMULATIONHOST_H
#define VANTREL_POSITIONSIMULATIONHOST_H

#include "IPositionSimulationHost.h"
#include "LocationDialog.h"

#include <functional>

class IAircraftManager;

// What the position simulation is given: the navigation database's installed data, the location
// dialog over it, error boxes (their texts also go to the log) and the current aircraft profile's
// Vno. Main thread only.
class PositionSimulationHost : public IPositionSimulationHost {
 public:
  // The dialog's services name the database, the search and the panels (its errors become the
  // host's error boxes); aircraft gives the profiles (null while there are none).
  PositionSimulationHost(LocationDialogServices dialogServices, std::function<IAircraftManager*()> aircraft);

  // True once the navigation database is open with at least one installed element.
  bool hasChartData() override;
  void runLocationDialog(PositionSimulationSensor& sensor) override { dialog.run(sensor); }
  void showError(const std::wstring& text) override;
  // 0 without a current profile.
  int getCruiseSpeed() override;

  LocationDialog& getDialog() { return dialog; }

 private:
  Context* context;
  std::function<IChart*()> chart;
  std::function<IAircraftManager*()> aircraft;
  LocationDialog dialog;
};

#endif
