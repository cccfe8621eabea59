// The sensor sections of config.ini, loaded by the sensor hub as the program's start-up makes it
// (every factory and forwarder kind registered in its stored order, the network and simulator
// sensors and the UDP forwarder included, on a context over the engine's NULL driver) without the
// profile chooser, run for a few frames, unloaded and loaded again. Every data type must have a
// default among the loaded sensors, no more sensors than sections may be built, a second load must
// build the same, and the one sensor the defaults name is found, within the time limit.
// The sections name addresses and ports the sensors bind, connect and send to, so the target runs
// only in a network namespace of its own (scripts/run-fuzzers.sh starts it so), where nothing but
// the loopback interface exists: no input reaches another host. Device nodes are replaced by a
// path in the fuzzing home that names no device.
#include "Context.h"
#include "DriverSensorFactories.h"
#include "FuzzProgramHome.h"
#include "FuzzEngine.h"
#include "FuzzSupport.h"
#include "ISensor.h"
#include "IniFile.h"
#include "SensorHubSetUp.h"
#include "SensorManager.h"
#include "iniSection.h"
#include "StandInSensorFactories.h"

#include <irrlicht.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

using namespace irr;

namespace {

// Another interface than the loopback one would let an input reach a host.
bool inNamespaceOfItsOwn() {
  std::ifstream interfaces("/proc/net/dev");
  std::string line;
  for (int header = 0; header < 2; ++header) std::getline(interfaces, line);
  while (std::getline(interfaces, line)) {
    const size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line.compare(start, 3, "lo:") != 0) return false;
  }
  return true;
}

struct Hub {
  Hub() {
    if (!inNamespaceOfItsOwn())
      fuzzFailure("the sensor sections reach the network: run this target in a network namespace of its own "
                  "(unshare -rn), as scripts/run-fuzzers.sh does");
    device = createFuzzEngine();
    context = new Context(device);
    context->pathResolver = &paths;
    setUp = new SensorHubSetUp(context, SensorHubServices());
    const SensorDriverServices drivers = setUp->getHub()->driverServices();
    setUp->registerFactories(driverSensorFactoryMakers(context, drivers, setUp->getScreenHost()),
                             driverForwarderFactoryMakers(context, drivers, setUp->getScreenHost()),
                             standInSensorFactories());
  }
  ~Hub() {
    delete setUp;
    delete context;
    device->drop();
  }

  std::string noDevice() const { return paths.home + "/no-device"; }

  FuzzProgramHome paths{"sensor-fuzz", {"data", "Logs"}};
  IrrlichtDevice* device;
  Context* context;
  SensorHubSetUp* setUp;
};

Hub& hub() {
  static Hub made;
  return made;
}

const FuzzSetUp hubSetUp([] { hub(); });

// Read as the hub reads them, so that a number too large for an int means the same to both.
int storedInt(const IniFile& config, const std::string& section, const std::string& key) {
  return getFromIniSection(config, section, key, 0);
}

// The sensor index of each type's default (-1 when it is none of the loaded sensors).
std::vector<int> defaultIndexes(SensorManager& sensors) {
  std::vector<int> indexes;
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) {
    ISensor* sensor = sensors.getDefaultSensor(static_cast<ISensorData::Type>(t));
    int index = -1;
    for (int i = 0; i < sensors.getSensorInterfaceCount(); ++i)
      if (sensors.getSensorInterface(i) == sensor) index = i;
    indexes.push_back(index);
  }
  return indexes;
}

void checkLoaded(SensorManager& sensors, const IniFile& config) {
  const int sections = std::max(1, storedInt(config, "", "SensorCount"));
  if (sensors.getSensorInterfaceCount() < 1 || sensors.getSensorInterfaceCount() > sections)
    fuzzFailure("more sensors than sections, or not even the null sensor");
  for (const int index : defaultIndexes(sensors))
    if (index < 0) fuzzFailure("a data type whose default is not a loaded sensor");
}

void checkUsedSensor(const IniFile& config) {
  std::set<int> named;
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) {
    const int index = storedInt(config, "", "D" + std::to_string(t));
    if (index != 0) named.insert(index);
  }
  const int expected = named.size() == 1 ? *named.begin() : 0;
  if (SensorManager::findUsedSensorFactory(&config) != expected) fuzzFailure("the sensor all defaults name missed");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Recordings are opened by their stored names below the home; a name that climbs out of it
  // would reach this machine's own files.
  if (text.find("..") != std::string::npos) return 0;
  const InputTimeLimit time;
  IniFile config;
  config.setFromString(text);
  std::vector<std::string> withDevices;
  for (const auto& section : config.getSections())
    if (section.second.count("deviceNode")) withDevices.push_back(section.first);
  for (const std::string& section : withDevices) config.set(section, "deviceNode", hub().noDevice());
  SensorManager& sensors = *hub().setUp->getHub();

  sensors.loadSensorSettingsFromIni(&config, false);
  checkLoaded(sensors, config);
  for (int frame = 0; frame < 3; ++frame) sensors.Update();
  const int count = sensors.getSensorInterfaceCount();
  const std::vector<int> defaults = defaultIndexes(sensors);
  sensors.unload();
  sensors.loadSensorSettingsFromIni(&config, false);
  if (sensors.getSensorInterfaceCount() != count || defaultIndexes(sensors) != defaults)
    fuzzFailure("the same configuration loaded differently");
  sensors.unload();
  checkUsedSensor(config);
  time.check("loading the sensor sections");
  return 0;
}
