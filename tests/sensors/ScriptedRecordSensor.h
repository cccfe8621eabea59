#ifndef VANTREL_TEST_SCRIPTEDRECORDSENSOR_H
#define VANTREL_TEST_SCRIPTEDRECORDSENSOR_H

#include "ISensor.h"
#include "SensorDataFactories.h"

#include <map>
#include <memory>
#include <string>

// A sensor whose records, update times and warning levels a test sets by hand.
class ScriptedRecordSensor : public ISensor {
 public:
  explicit ScriptedRecordSensor(std::string name = "Scripted") : name(std::move(name)) { factories.addStandardFactories(); }

  // The type's record, created on first use; the sensor supports every type asked for this way.
  template <typename T>
  T& record(ISensorData::Type type) {
    auto& slot = records[type];
    if (!slot) slot.reset(factories.createSensorData(type));
    return *static_cast<T*>(slot.get());
  }
  // Marks the type as updated at the given millisecond time.
  void touch(ISensorData::Type type, uint32_t ms) { updateTimes[type] = ms; }

  std::string getName() override { return name; }
  bool Update() override { return true; }
  uint32_t lastTimeUpdated(ISensorData::Type type) override { return updateTimes[type]; }
  ISensorData* getData(ISensorData::Type type) override {
    const auto entry = records.find(type);
    return entry != records.end() ? entry->second.get() : nullptr;
  }
  bool isDataTypeSupported(ISensorData::Type type) override { return records.count(type) > 0; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override {
    std::vector<ISensorData::Type> types;
    for (const auto& entry : records) types.push_back(entry.first);
    return types;
  }
  WarningLevel getWarning(ISensorData::Type type) override {
    const auto entry = levels.find(type);
    return entry != levels.end() ? entry->second : GOOD;
  }

  std::map<ISensorData::Type, WarningLevel> levels;

 private:
  std::string name;
  SensorDataFactories factories;
  std::map<ISensorData::Type, std::unique_ptr<ISensorData>> records;
  std::map<ISensorData::Type, uint32_t> updateTimes;
};

#endif
