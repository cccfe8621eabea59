#ifndef VANTREL_TEST_INSTRUMENTSENSOR_H
#define VANTREL_TEST_INSTRUMENTSENSOR_H

// A sensor whose records the test sets, and a sensor hub with it as the default sensor of the
// flight's types; without the panels' fixtures, so that benchmarks use them too.

#include "FlightData.h"
#include "ISensor.h"
#include "ISensorFactory.h"
#include "IniFile.h"
#include "SensorManager.h"
#include "timing.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A sensor whose records, warning level and update times the test sets (one time for all types,
// unless a type has its own); it supports the types it holds records of.
class InstrumentSensor : public ISensor {
 public:
  std::string getName() override { return "instruments"; }
  bool Update() override { return false; }
  uint32_t lastTimeUpdated(ISensorData::Type type) override {
    const auto own = updatedOf.find(type);
    return own == updatedOf.end() ? updatedMs : own->second;
  }
  ISensorData* getData(ISensorData::Type type) override {
    const auto found = records.find(type);
    return found == records.end() ? nullptr : found->second.get();
  }
  bool isDataTypeSupported(ISensorData::Type type) override { return records.count(type) != 0; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override {
    std::vector<ISensorData::Type> types;
    for (const auto& entry : records) types.push_back(entry.first);
    return types;
  }
  WarningLevel getWarning(ISensorData::Type) override { return warning; }

  template <typename Record>
  Record* set(Record* record) {
    records[record->getType()].reset(record);
    return record;
  }

  std::map<ISensorData::Type, std::unique_ptr<ISensorData>> records;
  WarningLevel warning = GOOD;
  uint32_t updatedMs = 0;
  std::map<ISensorData::Type, uint32_t> updatedOf;
};

class InstrumentSensorFactory : public ISensorFactory {
 public:
  void loadSetupFromIni(IniFile*, const std::string&) override {}
  bool setup(IniFile*, const std::string&) override { return true; }
  ISensor* Create() override { return made = new InstrumentSensor; }
  std::string getName() override { return "instruments"; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return {}; }
  bool isDataTypeSupported(ISensorData::Type) override { return true; }
  InstrumentSensor* made = nullptr;
};


// A sensor hub whose default attitude, heading, altitude, pressure, acceleration, speed, vertical
// speed, turn rate, engine, CAN, ILS, angle-of-attack and extended-heading sensor is an InstrumentSensor, and whose battery files lie in the given folder.
struct InstrumentHub {
  explicit InstrumentHub(const std::string& batteryFolder) {
    SensorHubServices services;
    // The machine's own battery stays out of the tests.
    services.batteryDirectories = {batteryFolder};
    hub = std::make_unique<SensorManager>(services);
    hub->addStandardDataFactories();
    auto* factory = new InstrumentSensorFactory;
    hub->addSensorFactory(factory);
    IniFile sensors;
    sensors.set("", "SensorCount", "2");
    sensors.set("S1", "FactoryIndex", "0");
    for (ISensorData::Type type : {ISensorData::ATTITUDE, ISensorData::HEADING, ISensorData::ALTITUDE,
                                   ISensorData::OUTSIDE_PRESSURE, ISensorData::ACCELERATION, ISensorData::GROUND_SPEED,
                                   ISensorData::VERTICAL_SPEED, ISensorData::TURN_RATE, ISensorData::AIR_SPEED,
                                   ISensorData::OUTSIDE_TEMPERATURE, ISensorData::GPS, ISensorData::POSITION,
                                   ISensorData::ENGINE_DATA, ISensorData::CAN_DATA, ISensorData::TRAFFIC,
                                   ISensorData::LOCALIZER, ISensorData::GLIDESLOPE, ISensorData::ANGLE_OF_ATTACK,
                                   ISensorData::TRUE_AND_MAGNETIC_HEADING})
      sensors.set("", "D" + std::to_string(type), "1");
    hub->loadSensorSettingsFromIni(&sensors, false);
    sensor = factory->made;
  }

  // The sensor reports its records as fresh and good.
  void freshRecords() {
    sensor->warning = ISensor::GOOD;
    sensor->updatedMs = static_cast<uint32_t>(getMilliSecs());
  }

  // Copies what the default sensors hold now into flight and derives the hub's values from it, as
  // the hub's step before a frame does, without the step's filters and battery reading.
  void capture() {
    FlightData::DefaultSensors defaults{};
    for (int type = 0; type < ISensorData::TYPE_COUNT; ++type)
      defaults[type] = hub->getDefaultSensor(static_cast<ISensorData::Type>(type));
    flight.capture(defaults);
    hub->derive(flight, flight.derived());
  }

  std::unique_ptr<SensorManager> hub;
  InstrumentSensor* sensor = nullptr;
  // What the instruments read.
  FlightData flight;
};

#endif
