#ifndef VANTREL_IPOSITIONSIMULATIONHOST_H
#define VANTREL_IPOSITIONSIMULATIONHOST_H

#include <string>

class PositionSimulationSensor;

// What the position simulation uses of the later subsystems: whether the navigation database holds
// installed data, the location dialog that picks an element of it (and hands the pick to
// setSimulation), error boxes, and the current aircraft profile.
class IPositionSimulationHost {
 public:
  virtual ~IPositionSimulationHost() = default;
  virtual bool hasChartData() = 0;
  // Runs the modal location dialog over the sensor; returns when the user left it.
  virtual void runLocationDialog(PositionSimulationSensor& sensor) = 0;
  virtual void showError(const std::wstring& text) = 0;
  // The never-exceed cruise speed (Vno) of the current aircraft profile, knots.
  virtual int getCruiseSpeed() = 0;
};

#endif
