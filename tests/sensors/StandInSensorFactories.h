#ifndef VANTREL_TEST_STANDINSENSORFACTORIES_H
#define VANTREL_TEST_STANDINSENSORFACTORIES_H

// Factories for stored positions whose real sensor or forwarder kind the test program does not link,
// so that every later "FactoryIndex" and "ForwarderFactory" keeps naming its own factory. They make
// nothing: a section naming one falls back to the null sensor (or is skipped), and its set-up fails.

#include "FactoryOrders.h"
#include "ISensorFactory.h"
#include "ISensorForwarderFactory.h"
#include "SensorHubSetUp.h"

#include <string>
#include <utility>
#include <vector>

class StandInSensorFactory : public ISensorFactory {
 public:
  explicit StandInSensorFactory(std::string slotName) : slotName(std::move(slotName)) {}

  void loadSetupFromIni(IniFile*, const std::string&) override {}
  bool setup(IniFile*, const std::string&) override { return false; }
  ISensor* Create() override { return nullptr; }
  std::string getName() override { return slotName + " (not linked)"; }
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return {}; }
  bool isDataTypeSupported(ISensorData::Type) override { return false; }

 private:
  std::string slotName;
};

class StandInForwarderFactory : public ISensorForwarderFactory {
 public:
  explicit StandInForwarderFactory(std::string slotName) : slotName(std::move(slotName)) {}

  bool setup() override { return false; }
  ISensorForwarder* Create() override { return nullptr; }
  std::string getName() override { return slotName + " (not linked)"; }

 private:
  std::string slotName;
};

inline SensorHubSetUp::StandIns standInSensorFactories() {
  SensorHubSetUp::StandIns standIns;
  standIns.sensor = [](const FactorySlot& slot) { return new StandInSensorFactory(slot.name); };
  standIns.forwarder = [](const FactorySlot& slot) { return new StandInForwarderFactory(slot.name); };
  return standIns;
}

#endif
