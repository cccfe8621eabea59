/*
 * Shared steps for ready-made sensor profiles: find a factory, write its sensor as section S1 and
 * make that sensor the default source. The factory is looked up before the old sensor sections are
 * deleted, so a missing one leaves the configuration untouched.
 */
#include "AConfigProfile.h"

#include "IniFile.h"
#include "SensorManager.h"
#include "configProfiles.h"
#include "diagnostics.h"

// A non-empty icon name is resolved through the hub's services at once, so the hub must then
// exist; an empty one stays empty and keeps meaning no icon.
AConfigProfile::AConfigProfile(SensorManager* sensorHub, IProfileEnvironment* environment, std::wstring name,
                               std::wstring description, const std::string& iconFile)
    : sensorHub(sensorHub),
      environment(environment),
      name(std::move(name)),
      description(std::move(description)),
      iconFile(iconFile.empty() ? iconFile : sensorHub->getServices().getPath(iconFile)) {}

int AConfigProfile::requireFactory(const std::string& factoryName) const {
  const int index = findSensorFactory(hub()->getSensorFactories(), factoryName);
  if (index < 0) diag("Fatal error: SensorFactory not found.\n");
  return index;
}

void AConfigProfile::writeSingleSensor(IniFile* ini, const std::string& factoryName, int factoryIndex) {
  ini->set("", "SensorCount", "2");
  ini->set("S1", "FactoryName", factoryName);
  ini->set("S1", "FactoryIndex", std::to_string(factoryIndex));
}

void AConfigProfile::applyDefaults(IniFile* ini) const { hub()->setAllPossibleDefaults(ini, 1); }

bool AConfigProfile::writeFlightStateSensor(IniFile* ini, const char* mode) const {
  const int factory = requireFactory(FLIGHT_STATE_FACTORY);
  if (factory < 0) return false;
  // Old sections go first, or settings of the previous sensors would remain beside the new S1.
  deleteAllSensorConfigs(ini);
  writeSingleSensor(ini, FLIGHT_STATE_FACTORY, factory);
  ini->set("S1", "configMode", mode);
  setFlightStateIMUDefaultValues("S1", ini);
  applyDefaults(ini);
  return true;
}
