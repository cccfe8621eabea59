#include "instrumentValues.h"

#include "ISensor.h"
#include "mathUtils.h"
#include "redrawRequest.h"

int64_t currentFor(const FlightData* flight, ISensorData::Type type, uint64_t nowMs) {
  if (!flight) return -1;
  const FlightData::Status& status = flight->status(type);
  if (!status.supported || !status.present || status.warning == ISensor::WRONG) return -1;
  if (status.updatedMs == 0) return -1;
  return static_cast<int64_t>(MAX_VALUE_AGE_MS) - TimeDiff(static_cast<uint32_t>(nowMs), status.updatedMs);
}

ISensorData::Type verticalSpeedSource(const FlightData* flight) {
  return flight ? flight->derived().verticalSpeedSource : ISensorData::VERTICAL_SPEED;
}

ISensorData::Type indicatedAltitudeSource(const FlightData* flight) {
  return flight ? flight->derived().indicatedAltitudeSource : ISensorData::ALTITUDE;
}

bool showsValue(const FlightData* flight, ISensorData::Type type, uint64_t nowMs) {
  const int64_t remaining = currentFor(flight, type, nowMs);
  if (remaining < 0) return false;
  requestRedrawAt(nowMs + static_cast<uint64_t>(remaining) + 1);
  return true;
}
