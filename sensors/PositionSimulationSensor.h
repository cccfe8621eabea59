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
//
// Until the first pick it is the null sensor. From then on the values a pick sets (position, fix,
// altitude, heading, attitude and ground speed) are good and current, refreshed at every step, so
// that the instruments and the guidance read them; the logbook never starts on them.
class PositionSimulationSensor : public NullSensor {
 public:
  explicit PositionSimulationSensor(IPositionSimulationHost* host);

  std::string getName() override { return "Position Simulation"; }
  // Opens the location dialog once chart data exist; never reports new data.
  bool Update() override;
  uint32_t lastTimeUpdated(ISensorData::Type type) override;
  WarningLevel getWarning(ISensorData::Type type) override;
  // The location dialog.
  bool OnCalibrate() override;
  std::wstring getCalibLabelOverride() override { return L"Location"; }
  bool isUsableForAutomaticLogging() override { return false; }

  void setSimulation(const ChartPosition& position, int headingDegrees, int altitudeMetres);

 private:
  // Whether a pick set the type's value.
  bool isPlaced(ISensorData::Type type) const;
  void refreshTime();

  IPositionSimulationHost* host;
  bool locationRequested = true;
  bool placed = false;
  // Milliseconds of the time base at the latest step after a pick; never 0.
  uint32_t placedAtMs = 0;
};

// A number typed into the location dialog and what the simulation takes of it.
struct SimulationValue {
  // The number the text starts with; 0 for a text that does not start with one.
  long typed = 0;
  long taken = 0;
  bool changed() const { return typed != taken; }
};

// The altitudes the simulation flies, metres: from 1,500 ft below sea level (no shore lies lower)
// to 60,000 ft, above which no aircraft a pilot flies with this program goes.
constexpr double SIMULATION_LOWEST_METRES = -457.2;
constexpr double SIMULATION_HIGHEST_METRES = 18288.0;

// The altitudes the simulation flies in whole units of `metresPerUnit`.
struct SimulationAltitudeRange {
  long lowest = 0;
  long highest = 0;
};
SimulationAltitudeRange simulationAltitudeRange(double metresPerUnit);

// The heading typed in the dialog, taken in 0..359.
SimulationValue simulationHeadingValue(const std::wstring& text);
// The altitude typed in the dialog in the user's altitude unit of `metresPerUnit`, taken as the
// nearest whole number of units within the altitudes the simulation flies.
SimulationValue simulationAltitudeValue(const std::wstring& text, double metresPerUnit);
// The heading the simulation takes, in 0..359.
int simulationHeading(const std::wstring& text);
// The altitude the simulation takes, as whole metres rounded half away from zero.
int simulationAltitudeMetres(const std::wstring& text, double metresPerUnit);

#endif
