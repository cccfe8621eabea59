#ifndef VANTREL_SENSORRECORDSET_H
#define VANTREL_SENSORRECORDSET_H

#include "ISensor.h"
#include "ISensorData.h"
#include "ISensorRecordFactory.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The records a sensor hands out: one per type it supports, made once by the hub's record
// factories and overwritten in place, with each type's warning level and the time the current
// update refreshed it. Unsupported types have no record.
class SensorRecordSet {
 public:
  SensorRecordSet(const ISensorRecordFactory& factories, const std::vector<ISensorData::Type>& types);

  // The level a peer sent as a number; what is no level reads as WRONG.
  static ISensor::WarningLevel levelOf(int value);

  // Null for a type without a record (or outside 0 to 24).
  ISensorData* get(ISensorData::Type type) const;
  template <typename Record>
  Record* get(ISensorData::Type type) const {
    return static_cast<Record*>(get(type));
  }
  // Forgets which records the previous update refreshed.
  void beginUpdate() { refreshedAt.fill(0); }
  // The record was refreshed at the time (milliseconds, 0 taken as 1) and has this level.
  void stamp(ISensorData::Type type, ISensor::WarningLevel level, uint32_t timeMs);
  void setWarning(ISensorData::Type type, ISensor::WarningLevel level);
  // GOOD becomes MAYBE_WRONG; the other levels stay.
  void degrade(ISensorData::Type type);
  ISensor::WarningLevel getWarning(ISensorData::Type type) const;
  // When the current update refreshed the record; 0 when it did not.
  uint32_t refreshedTime(ISensorData::Type type) const;
  bool refreshed(ISensorData::Type type) const { return refreshedTime(type) != 0; }

 private:
  static bool inRange(ISensorData::Type type) { return type >= 0 && type < ISensorData::TYPE_COUNT; }

  std::array<std::unique_ptr<ISensorData>, ISensorData::TYPE_COUNT> records;
  std::array<uint32_t, ISensorData::TYPE_COUNT> refreshedAt{};
  std::array<ISensor::WarningLevel, ISensorData::TYPE_COUNT> warnings;
};

#endif
