#ifndef VANTREL_POSITIONSIMULATIONSENSOR_H
#define VANTREL_POSITIONSIMULATIONSENSOR_H

#include "ChartPosition.h"
#include "NullSensor.h"

#include <string>

class IPositionSimulationHost;

// A fixed position for flight planning on the ground: the aircraft stands level at a picked
// navigation element with a chosen heading and altitude, at the cruise speed of its profile, until
// the user picks again. The location dialog opens by itself once, as soon as chart data are
// installed, and whenever the user asks for "Location".
class PositionSimulationSensor : public NullSensor {
 public:
  explicit PositionSimulationSensor(IPositionSimulationHost* host);

  std::string getName() override { return "Position Simulation"; }
  // Opens the location dialog once chart data exist; never reports new data.
  bool Update() override;
  // The location dialog.
  bool OnCalibrate() override;
  std::wstring getCalibLabelOverride() override { return L"Location"; }

  void setSimulation(const ChartPosition& position, int headingDegrees, int altitudeMetres);

 private:
  IPositionSimulationHost* host;
  bool locationRequested = true;
};

// The heading typed in the dialog in 0..359 (0 for a text that does not start with a number).
int simulationHeading(const std::wstring& text);
// The altitude typed in the dialog, in the user's altitude unit of `metresPerUnit`, as whole metres
// rounded half away from zero.
int simulationAltitudeMetres(const std::wstring& text, double metresPerUnit);

#endif
