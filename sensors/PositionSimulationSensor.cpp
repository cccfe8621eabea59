/*
 * Turns a pick in the host's location dialog into sensor records. Update() opens the dialog once
 * by way of OnCalibrate(), which hands this sensor to the host. setSimulation() fills the
 * inherited records and sets `placed`, which switches time stamps and warning levels of six types
 * from the null sensor's answers to good ones. The free functions at the end turn typed text into
 * a heading and an altitude.
 */
#include "PositionSimulationSensor.h"

#include "Attitude_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "IPositionSimulationHost.h"
#include "Altitude_Data.h"
#include "Position_Data.h"
#include "mathUtils.h"
#include "matrix.h"
#include "timing.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

namespace {

// Built on first use and shared by all simulation sensors. The base constructor needs the
// factories registered before any member of the derived class exists, so they come from a
// function.
const SensorDataFactories& standardFactories() {
  static const SensorDataFactories factories = [] {
    SensorDataFactories standard;
    standard.addStandardFactories();
    return standard;
  }();
  return factories;
}

// Trailing text is ignored, so "12abc" gives 12; a number too large for a long ends at the limit
// of long.
long leadingInteger(const std::wstring& text) { return std::wcstol(text.c_str(), nullptr, 10); }

}  // namespace

PositionSimulationSensor::PositionSimulationSensor(IPositionSimulationHost* host)
    : NullSensor(standardFactories()), host(host) {}

bool PositionSimulationSensor::Update() {
  if (placed) refreshTime();
  if (locationRequested && host != nullptr && host->hasChartData()) {
    // Cleared before the dialog opens, so that an Update() made while it runs does not open it
    // again.
    locationRequested = false;
    OnCalibrate();
  }
  return false;
}

bool PositionSimulationSensor::isPlaced(ISensorData::Type type) const {
  if (!placed) return false;
  switch (type) {
    case ISensorData::POSITION:
    case ISensorData::GPS:
    case ISensorData::ALTITUDE:
    case ISensorData::HEADING:
    case ISensorData::ATTITUDE:
    case ISensorData::GROUND_SPEED: return true;
    default: return false;
  }
}

void PositionSimulationSensor::refreshTime() {
  const auto now = static_cast<uint32_t>(getMilliSecs());
  // 0 is the answer for a type that was not placed, so a clock reading of 0 is stored as 1.
  placedAtMs = now != 0 ? now : 1;
}

uint32_t PositionSimulationSensor::lastTimeUpdated(ISensorData::Type type) {
  return isPlaced(type) ? placedAtMs : 0;
}

ISensor::WarningLevel PositionSimulationSensor::getWarning(ISensorData::Type type) {
  return isPlaced(type) ? GOOD : WRONG;
}

bool PositionSimulationSensor::OnCalibrate() {
  if (host == nullptr) return true;
  if (!host->hasChartData()) {
    host->showError(L"Error: No chart data installed.\nYou need to install chart data to use a location.");
    return true;
  }
  host->runLocationDialog(*this);
  return true;
}

void PositionSimulationSensor::setSimulation(const ChartPosition& position, int headingDegrees, int altitudeMetres) {
  auto* place = static_cast<Position_Data*>(getData(ISensorData::POSITION));
  auto* heading = static_cast<Heading_Data*>(getData(ISensorData::HEADING));
  auto* altitude = static_cast<Altitude_Data*>(getData(ISensorData::ALTITUDE));
  auto* fix = static_cast<GPS_Data*>(getData(ISensorData::GPS));
  auto* attitude = static_cast<Attitude_Data*>(getData(ISensorData::ATTITUDE));
  auto* speed = static_cast<GroundSpeed_Data*>(getData(ISensorData::GROUND_SPEED));
  // All six records are checked before the first write, so a missing one leaves the previous pick
  // whole.
  if (!place || !heading || !altitude || !fix || !attitude || !speed) return;
  place->longitude = position.longitude;
  place->latitude = position.latitude;
  fix->longitude = position.longitude;
  fix->latitude = position.latitude;
  altitude->altitude = altitudeMetres;
  fix->altitude = altitudeMetres;
  heading->heading = headingDegrees;
  fix->groundTrack = headingDegrees;
  // The matrix takes radians: a heading of 90 becomes about 1.571.
  attitude->matrix = createYawMatrix(headingDegrees / DEGREES_PER_RADIAN);
  speed->groundSpeed = host != nullptr ? host->getCruiseSpeed() : 0;
  placed = true;
  refreshTime();
}

SimulationValue simulationHeadingValue(const std::wstring& text) {
  SimulationValue value;
  value.typed = leadingInteger(text);
  // The remainder keeps the sign of the typed number: -90 stays -90 and becomes 270 below, while
  // 725 gives 5 and 360 gives 0.
  const long heading = value.typed % 360;
  value.taken = heading < 0 ? heading + 360 : heading;
  return value;
}

SimulationAltitudeRange simulationAltitudeRange(double metresPerUnit) {
  SimulationAltitudeRange range;
  // Written as a negation so that NaN is caught as well as zero and negative units; the range then
  // stays 0 to 0.
  if (!(metresPerUnit > 0)) return range;
  // Whole units within the range; the slack keeps 60,000 ft from reading 59,999.
  const double slack = 1e-6;
  // Both limits round inwards. With 0.3048 metres per unit they are -1500 and 60000; with 1 metre
  // per unit -457 and 18288.
  range.lowest = static_cast<long>(std::ceil(SIMULATION_LOWEST_METRES / metresPerUnit - slack));
  range.highest = static_cast<long>(std::floor(SIMULATION_HIGHEST_METRES / metresPerUnit + slack));
  return range;
}

SimulationValue simulationAltitudeValue(const std::wstring& text, double metresPerUnit) {
  SimulationValue value;
  value.typed = leadingInteger(text);
  const SimulationAltitudeRange range = simulationAltitudeRange(metresPerUnit);
  // In feet, 70000 is taken as 60000, and changed() then reports the difference.
  value.taken = std::clamp(value.typed, range.lowest, range.highest);
  return value;
}

int simulationHeading(const std::wstring& text) { return static_cast<int>(simulationHeadingValue(text).taken); }

int simulationAltitudeMetres(const std::wstring& text, double metresPerUnit) {
  const double metres = static_cast<double>(simulationAltitudeValue(text, metresPerUnit).taken) * metresPerUnit;
  // The cast cuts towards zero, so a half is added to the magnitude first: 1000 ft is 304.8 and
  // gives 305, -1500 ft is -457.2 and gives -457.
  return static_cast<int>(metres >= 0 ? metres + 0.5 : -(-metres + 0.5));
}
