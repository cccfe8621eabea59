/*
 * Measures how long a sensor value remains usable, and picks the satellite fix or the system clock
 * as time source on that basis.
 */
#include "valueAge.h"

#include "GPS_Data.h"
#include "ISensor.h"
#include "mathUtils.h"

#include <ctime>

int64_t currentFor(const FlightData* flight, ISensorData::Type type, uint64_t nowMs) {
  if (!flight) return -1;
  const FlightData::Status& status = flight->status(type);
  if (!status.supported || !status.present || status.warning == ISensor::WRONG) return -1;
  if (status.updatedMs == 0) return -1;
  // A value 3000 ms old gives 5000 - 3000 = 2000; at exactly 5000 ms the result is 0, which still
  // counts as current.
  return static_cast<int64_t>(MAX_VALUE_AGE_MS) - TimeDiff(static_cast<uint32_t>(nowMs), status.updatedMs);
}

bool currentUtcTime(const FlightData* flight, uint64_t nowMs, int& hour, int& minute, int& second) {
  const GPS_Data* fix = flight ? flight->gps() : nullptr;
  if (fix && fix->timeAvailable && isValueCurrent(flight, ISensorData::GPS, nowMs)) {
    hour = fix->utcHour;
    minute = fix->utcMinute;
    second = fix->utcSecond;
    return true;
  }
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  hour = utc.tm_hour;
  minute = utc.tm_min;
  second = utc.tm_sec;
  return false;
}
