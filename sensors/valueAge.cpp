#include "valueAge.h"

#include "ISensor.h"
#include "mathUtils.h"

int64_t currentFor(const FlightData* flight, ISensorData::Type type, uint64_t nowMs) {
  if (!flight) return -1;
  const FlightData::Status& status = flight->status(type);
  if (!status.supported || !status.present || status.warning == ISensor::WRONG) return -1;
  if (status.updatedMs == 0) return -1;
  return static_cast<int64_t>(MAX_VALUE_AGE_MS) - TimeDiff(static_cast<uint32_t>(nowMs), status.updatedMs);
}
