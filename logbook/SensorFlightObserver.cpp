/*
 * Answers the questions of automatic logging from the flight data, the chart and the aircraft
 * source. Sources are read anew at each question and no answer is kept. A missing source or record
 * gives false or null, except for the time, which falls back to the clock function.
 */
#include "SensorFlightObserver.h"

#include "Aircraft.h"
#include "AirportElement.h"
#include "FlightData.h"
#include "IAircraftSource.h"
#include "IChartElementSource.h"

SensorFlightObserver::SensorFlightObserver(const FlightData* flight, std::function<IChartElementSource*()> chart,
                                           IAircraftSource* aircraft, std::function<int64_t()> epochSecs)
    : flight(flight), chart(std::move(chart)), aircraft(aircraft), epochSecs(std::move(epochSecs)) {}

bool SensorFlightObserver::sensorsUsableForLogging() {
  return flight && flight->status(ISensorData::GROUND_SPEED).loggable && flight->status(ISensorData::ALTITUDE).loggable;
}

bool SensorFlightObserver::groundSpeed(double& knots) {
  const GroundSpeed_Data* record = flight ? flight->groundSpeed() : nullptr;
  // On false the caller's variable keeps its old value; altitude() does the same.
  if (!record) return false;
  knots = record->groundSpeed;
  return true;
}

bool SensorFlightObserver::altitude(double& metres) {
  const Altitude_Data* record = flight ? flight->altitude() : nullptr;
  if (!record) return false;
  metres = record->altitude;
  return true;
}

AirportElement* SensorFlightObserver::nearestAirport() {
  const Position_Data* position = flight ? flight->position() : nullptr;
  // Calling an empty std::function would throw, hence the test; the function itself may also
  // return null.
  IChartElementSource* source = chart ? chart() : nullptr;
  if (!position || !source) return nullptr;
  const std::list<int> near =
      source->findChartElementsInVicinity(ChartPosition{position->longitude, position->latitude}, searchRadiusNm, true, true);
  if (near.empty()) return nullptr;
  IChartElement* element = source->getChartElement(near.front());
  // Only the first element found is considered. Its type is tested before the cast because
  // static_cast checks nothing at run time.
  return element && element->getType() == IChartElement::AIRPORT ? static_cast<AirportElement*>(element) : nullptr;
}

bool SensorFlightObserver::currentAircraft(std::string& model, std::string& registration) {
  Aircraft* current = aircraft ? aircraft->getCurrentAircraft() : nullptr;
  if (!current) return false;
  model = current->getName();
  registration = current->callsign;
  return true;
}

UtcStamp SensorFlightObserver::utcNow() {
  // The clock is called even when the receiver's time is used, so epochSecs must not be empty.
  return utcStampOf(flight ? flight->gps() : nullptr, epochSecs());
}
