// The sensor sections of config.ini, loaded by the sensor hub as the program's start-up makes it
// (every factory and forwarder kind registered in its stored order, on a context over the engine's
// NULL driver) without the profile chooser, run for a few frames, unloaded and loaded again.
// Every data type must have a default among the loaded sensors, no more sensors than sections
// may be built, a second load must build the same, and the one sensor the defaults name is found.
#include "Context.h"
#include "FuzzSupport.h"
#include "IPathResolver.h"
#include "ISensor.h"
#include "IniFile.h"
#include "SensorHubSetUp.h"
#include "SensorManager.h"
#include "iniSection.h"

#include <irrlicht.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace irr;

namespace {

// The program's media from the source tree, every other file in a fresh home.
class FuzzPaths : public IPathResolver {
 public:
  FuzzPaths() {
    char pattern[] = "/tmp/vantrel-sensor-fuzz-XXXXXX";
    if (mkdtemp(pattern)) home = pattern;
    std::filesystem::create_directories(home + "/data");
    std::filesystem::create_directories(home + "/Logs");
  }
  ~FuzzPaths() override {
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }
  std::string getAbsolutePath(std::string path) const override {
    if (!path.empty() && path[0] == '/') return path;
    return (path.compare(0, 6, "media/") == 0 ? VANTREL_SOURCE_DIR : home) + "/" + path;
  }

  std::string home;
};

struct Hub {
  Hub() {
    SIrrlichtCreationParameters parameters;
    parameters.DriverType = video::EDT_NULL;
    parameters.LoggingLevel = ELL_NONE;
    device = createDeviceEx(parameters);
    context = new Context(device);
    context->pathResolver = &paths;
    setUp = new SensorHubSetUp(context);
    setUp->registerFactories();
  }
  ~Hub() {
    delete setUp;
    delete context;
    device->drop();
  }

  FuzzPaths paths;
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
