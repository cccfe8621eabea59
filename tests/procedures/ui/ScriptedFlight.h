#ifndef VANTREL_TEST_SCRIPTEDFLIGHT_H
#define VANTREL_TEST_SCRIPTEDFLIGHT_H

#include "Altitude_Data.h"
#include "Heading_Data.h"
#include "IniFile.h"
#include "Position_Data.h"
#include "SensorManager.h"
#include "TempDir.h"
#include "sensors/HubFakes.h"
#include "timing.h"

#include <memory>
#include <string>
#include <vector>

// A sensor hub whose one sensor, the default one of each type it delivers, gives the records the
// test sets; flyTo steps the hub so that its flight data shows them as current (at sea level unless
// the test gave an altitude), a test that sets records itself steps it.
struct ScriptedFlight {
  explicit ScriptedFlight(std::vector<ISensorData::Type> types = {ISensorData::POSITION, ISensorData::ALTITUDE,
                                                                  ISensorData::HEADING}) {
    SensorHubServices services;
    services.batteryDirectories = {tmp.path()};
    hub = std::make_unique<SensorManager>(services);
    hub->addStandardDataFactories();
    auto* made = new ScriptedSensorFactory("flight", types);
    hub->addSensorFactory(made);
    IniFile config;
    config.set("", "SensorCount", "2");
    config.set("S1", "FactoryIndex", "0");
    for (ISensorData::Type type : types) config.set("", "D" + std::to_string(type), "1");
    hub->loadSensorSettingsFromIni(&config, false);
    sensor = made->created.at(0);
  }
  // A negative heading: none.
  void flyTo(const ChartPosition& at, double heading) {
    sensor->set(new Position_Data(at.longitude, at.latitude, 1));
    if (!sensor->getData(ISensorData::ALTITUDE)) sensor->set(new Altitude_Data(0, 1));
    if (heading < 0) {
      sensor->records.erase(ISensorData::HEADING);
    } else {
      sensor->set(new Heading_Data(heading, 1));
    }
    sensor->updatedMs = static_cast<uint32_t>(getMilliSecs());
    hub->Update();
  }
  // What the procedures read.
  const FlightData* data() const { return &hub->getFlightData(); }

  TempDir tmp;
  std::unique_ptr<SensorManager> hub;
  ScriptedSensor* sensor = nullptr;
};

#endif
