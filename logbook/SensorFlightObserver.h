#ifndef VANTREL_SENSORFLIGHTOBSERVER_H
#define VANTREL_SENSORFLIGHTOBSERVER_H

#include "IFlightObserver.h"

#include <cstdint>
#include <functional>

class FlightData;
class IAircraftSource;
class IChartElementSource;

// The flight as the frame's flight data, the navigation database and the aircraft profiles tell it.
// The chart is asked for each time, as it comes and goes with the panels; any of them may be
// missing.
class SensorFlightObserver : public IFlightObserver {
 public:
  SensorFlightObserver(const FlightData* flight, std::function<IChartElementSource*()> chart,
                       IAircraftSource* aircraft, std::function<int64_t()> epochSecs);

  bool sensorsUsableForLogging() override;
  bool groundSpeed(double& knots) override;
  bool altitude(double& metres) override;
  AirportElement* nearestAirport() override;
  bool currentAircraft(std::string& model, std::string& registration) override;
  UtcStamp utcNow() override;

  // Airports are looked for within this many nautical miles.
  static constexpr double searchRadiusNm = 6.0;

 private:
  const FlightData* flight;
  std::function<IChartElementSource*()> chart;
  IAircraftSource* aircraft;
  std::function<int64_t()> epochSecs;
};

#endif
