#ifndef VANTREL_TEST_HUBFIXTURE_H
#define VANTREL_TEST_HUBFIXTURE_H

#include "HomePaths.h"
#include "HubFakes.h"
#include "IniFile.h"
#include "ManualClock.h"
#include "SensorManager.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A hub whose files live in a temporary home, with recording services, the settable clock and the
// standard record factories.
class HubTest : public ::testing::Test {
 protected:
  HubTest() : paths(tmp.path()) {
    services.paths = &paths;
    tmp.write("data/.keep", "");
  }

  // Builds the hub; tests adjust `services` and the clock first.
  SensorManager& makeHub() {
    services.panels = &panels;
    services.aircraft = &aircraft;
    services.logbook = &logbook;
    services.batteryDirectories = {tmp.file("BAT0"), tmp.file("BAT1")};
    services.runCommand = [this](const std::vector<std::string>& arguments) {
      std::string command;
      for (const std::string& argument : arguments) command += (command.empty() ? "" : " ") + argument;
      commands.push_back(command);
      return 0;
    };
    hub = std::make_unique<SensorManager>(services);
    hub->addStandardDataFactories();
    return *hub;
  }

  // A factory registered under the next index.
  ScriptedSensorFactory* addFactory(const std::string& name, std::vector<ISensorData::Type> types) {
    auto* factory = new ScriptedSensorFactory(name, std::move(types), &calls);
    hub->addSensorFactory(factory);
    return factory;
  }

  // The section S<i> built from the factory at the index.
  void configureSensor(int section, int factoryIndex) {
    config.set("S" + std::to_string(section), "FactoryIndex", std::to_string(factoryIndex));
  }

  ScriptedSensor* sensor(int index) { return static_cast<ScriptedSensor*>(hub->getSensorInterface(index)); }

  // A hub with one sensor S1, the default of the given types (the null sensor serves the rest),
  // loaded from `config` with what the test set there before.
  ScriptedSensor* loadOneSensor(std::vector<ISensorData::Type> types) {
    makeHub();
    addFactory("A", types);
    config.set("", "SensorCount", "2");
    configureSensor(1, 0);
    for (ISensorData::Type type : types) config.set("", "D" + std::to_string(type), "1");
    hub->loadSensorSettingsFromIni(&config, false);
    return sensor(1);
  }

  TempDir tmp;
  HomePaths paths;
  ManualClock clock{100.0};
  SensorCallLog calls;
  FakePanels panels;
  FakeAircraft aircraft;
  CountingLogbook logbook{&calls};
  SensorHubServices services;
  std::vector<std::string> commands;
  IniFile config;
  std::unique_ptr<SensorManager> hub;
};

#endif
