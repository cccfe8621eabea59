#ifndef VANTREL_CHARTLESSSIMULATIONHOST_H
#define VANTREL_CHARTLESSSIMULATIONHOST_H

#include "IPositionSimulationHost.h"

class IProfileEnvironment;

// The position simulation's host until the navigation database is opened at start-up and the
// aircraft profiles exist: no chart data is installed (so the simulation reports that instead of
// opening its location dialog), errors are shown in the profiles' message box, and the cruise
// speed is the default aircraft profile's Vno.
class ChartlessSimulationHost : public IPositionSimulationHost {
 public:
  explicit ChartlessSimulationHost(IProfileEnvironment* environment) : environment(environment) {}

  bool hasChartData() override { return false; }
  void runLocationDialog(PositionSimulationSensor&) override {}
  void showError(const std::wstring& text) override;
  int getCruiseSpeed() override { return defaultCruiseSpeed; }

  // Knots; the "Vno" of the standard aircraft profile.
  static constexpr int defaultCruiseSpeed = 120;

 private:
  IProfileEnvironment* environment;
};

#endif
