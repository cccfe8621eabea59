#include "SensorFlightObserver.h"

#include "Aircraft.h"
#include "AirportElement.h"
#include "Altitude_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "IAircraftSource.h"
#include "IChartElementSource.h"
#include "Position_Data.h"
#include "SensorManager.h"

namespace {

ISensorData* defaultLogbookRecord(SensorManager* sensors, ISensorData::Type type) {
  ISensor* sensor = sensors ? sensors->getDefaultSensor(type) : nullptr;
  return sensor ? sensor->getData(type) : nullptr;
}

}  // namespace

SensorFlightObserver::SensorFlightObserver(SensorManager* sensors, std::function<IChartElementSource*()> chart,
                                           IAircraftSource* aircraft, std::function<int64_t()> epochSecs)
    : sensors(sensors), chart(std::move(chart)), aircraft(aircraft), epochSecs(std::move(epochSecs)) {}

bool SensorFlightObserver::sensorsUsableForLogging() {
  if (!sensors) return false;
  ISensor* speed = sensors->getDefaultSensor(ISensorData::GROUND_SPEED);
  ISensor* height = sensors->getDefaultSensor(ISensorData::ALTITUDE);
  return speed && height && speed->isUsableForAutomaticLogging() && height->isUsableForAutomaticLogging();
}

bool SensorFlightObserver::groundSpeed(double& knots) {
  auto* record = static_cast<GroundSpeed_Data*>(defaultLogbookRecord(sensors, ISensorData::GROUND_SPEED));
  if (!record) return false;
  knots = record->groundSpeed;
  return true;
}

bool SensorFlightObserver::altitude(double& metres) {
  auto* record = static_cast<Altitude_Data*>(defaultLogbookRecord(sensors, ISensorData::ALTITUDE));
  if (!record) return false;
  metres = record->altitude;
  return true;
}

AirportElement* SensorFlightObserver::nearestAirport() {
  auto* position = static_cast<Position_Data*>(defaultLogbookRecord(sensors, ISensorData::POSITION));
  IChartElementSource* source = chart ? chart() : nullptr;
  if (!position || !source) return nullptr;
  const std::list<int> near =
      source->findChartElementsInVicinity(ChartPosition{position->longitude, position->latitude}, searchRadiusNm, true, true);
  if (near.empty()) return nullptr;
  IChartElement* element = source->getChartElement(near.front());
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
  return utcStampOf(static_cast<GPS_Data*>(defaultLogbookRecord(sensors, ISensorData::GPS)), epochSecs());
}
