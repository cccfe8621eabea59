/*
 * Keeps record, warning level and refresh time in three arrays indexed by type, with inRange
 * guarding each index. Levels last from one update to the next, while beginUpdate clears the
 * times, so it must run before an update's first stamp. The set owns the records; pointers from
 * get are valid only as long as it lives.
 */
#include "SensorRecordSet.h"

#include "ISensorRecordFactory.h"

SensorRecordSet::SensorRecordSet(const ISensorRecordFactory& factories, const std::vector<ISensorData::Type>& types) {
  warnings.fill(ISensor::WRONG);
  for (ISensorData::Type type : types)
    if (inRange(type)) records[static_cast<size_t>(type)].reset(factories.createSensorData(type));
}

// Relies on GOOD being the lowest level and WRONG the highest, with no gaps between.
ISensor::WarningLevel SensorRecordSet::levelOf(int value) {
  return value >= ISensor::GOOD && value <= ISensor::WRONG ? static_cast<ISensor::WarningLevel>(value) : ISensor::WRONG;
}

ISensorData* SensorRecordSet::get(ISensorData::Type type) const {
  return inRange(type) ? records[static_cast<size_t>(type)].get() : nullptr;
}

void SensorRecordSet::stamp(ISensorData::Type type, ISensor::WarningLevel level, uint32_t timeMs) {
  if (!inRange(type)) return;
  // A stored 0 means "not refreshed", so a clock reading of 0 must become 1.
  refreshedAt[static_cast<size_t>(type)] = timeMs != 0 ? timeMs : 1;
  warnings[static_cast<size_t>(type)] = level;
}

void SensorRecordSet::setWarning(ISensorData::Type type, ISensor::WarningLevel level) {
  if (inRange(type)) warnings[static_cast<size_t>(type)] = level;
}

void SensorRecordSet::degrade(ISensorData::Type type) {
  if (inRange(type) && warnings[static_cast<size_t>(type)] == ISensor::GOOD)
    warnings[static_cast<size_t>(type)] = ISensor::MAYBE_WRONG;
}

ISensor::WarningLevel SensorRecordSet::getWarning(ISensorData::Type type) const {
  return inRange(type) ? warnings[static_cast<size_t>(type)] : ISensor::WRONG;
}

uint32_t SensorRecordSet::refreshedTime(ISensorData::Type type) const {
  return inRange(type) ? refreshedAt[static_cast<size_t>(type)] : 0;
}
