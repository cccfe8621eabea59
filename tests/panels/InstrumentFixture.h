#ifndef VANTREL_TEST_INSTRUMENTFIXTURE_H
#define VANTREL_TEST_INSTRUMENTFIXTURE_H

#include "Altitude_Data.h"
#include "Attitude_Data.h"
#include "Heading_Data.h"
#include "ISensor.h"
#include "ISensorFactory.h"
#include "ManualClock.h"
#include "PanelManagerFixture.h"
#include "SensorManager.h"
#include "timing.h"
#include "widgets/WidgetHarness.h"

#include <filesystem>
#include <map>
#include <memory>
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
// speed, turn rate, engine and CAN sensor is an InstrumentSensor, and whose battery files lie in the given folder.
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
                                   ISensorData::ENGINE_DATA, ISensorData::CAN_DATA, ISensorData::TRAFFIC})
      sensors.set("", "D" + std::to_string(type), "1");
    hub->loadSensorSettingsFromIni(&sensors, false);
    sensor = factory->made;
  }

  // The sensor reports its records as fresh and good.
  void freshRecords() {
    sensor->warning = ISensor::GOOD;
    sensor->updatedMs = static_cast<uint32_t>(getMilliSecs());
  }

  std::unique_ptr<SensorManager> hub;
  InstrumentSensor* sensor = nullptr;
};

// The battery's files as the hub reads them at its next step, which is taken after more than the
// hub's polling interval.
inline void setBattery(TempDir& tmp, ManualClock& clock, SensorManager& hub, const std::string& capacity,
                       const std::string& status) {
  tmp.write("BAT0/capacity", capacity + "\n");
  tmp.write("BAT0/status", status + "\n");
  clock.advanceSecs(1.5);
  hub.Update();
}

// The panel manager's fixture with the program's skin, drawer and font, the media of the source
// tree, the instruments' sensor hub and the settable clock.
class InstrumentTest : public PanelManagerTest {
 protected:
  explicit InstrumentTest(Skin::Mode mode = Skin::DARK)
      : ui(device, mode), instruments(tmp.file("BAT0")), hub(instruments.hub), sensor(instruments.sensor) {
    std::filesystem::create_directory_symlink(sourceDir() + "/media", tmp.file("media"));
    context->skin = ui.skin;
    context->drawer = ui.skins->drawer.get();
    context->font = ui.font;
    context->sensorManager = hub.get();
    makeManager();
    context->panelManager = panels.get();
  }
  ~InstrumentTest() override {
    context->panelManager = nullptr;
    context->sensorManager = nullptr;
    panels.reset();
    context->skin = nullptr;
    context->drawer = nullptr;
    context->font = nullptr;
  }

  void freshRecords() { instruments.freshRecords(); }
  void setBattery(const std::string& capacity, const std::string& status) {
    ::setBattery(tmp, clock, *hub, capacity, status);
  }

  ManualClock clock{100.0};
  WidgetHarness ui;
  InstrumentHub instruments;
  std::unique_ptr<SensorManager>& hub;
  InstrumentSensor*& sensor;
};

#endif
