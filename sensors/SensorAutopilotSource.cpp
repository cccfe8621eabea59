/*
 * Loads the autopilot settings when built, keeps them in memory for others to change through
 * getAutopilotConfig, and writes them back on request. Sensor lookups are passed on to the sensor
 * list. The services and the list are held by reference, so both must outlive this object.
 */
#include "SensorAutopilotSource.h"

#include "ISensorList.h"
#include "SensorHubServices.h"
#include "iniLastGoodCopy.h"
#include "syncMaybe.h"
#include "timing.h"
#include "utf8.h"

SensorAutopilotSource::SensorAutopilotSource(const SensorHubServices& services, const ISensorList& sensors,
                                             std::function<void(const std::wstring&)> reportSaveFailure)
    : services(services),
      sensors(sensors),
      reportSaveFailure(std::move(reportSaveFailure)) {
  const std::string path = services.getPath("data/autopilotConfig.ini");
  const IniRecovery read = readKeepingDamage(path, autopilotConfig, static_cast<std::time_t>(getEpochSecs()));
  // Only a restored or damaged file is worth telling the user about; other outcomes stay silent.
  if (read.outcome != IniRecovery::RESTORED && read.outcome != IniRecovery::DAMAGED) return;
  const char* used = read.outcome == IniRecovery::RESTORED
                         ? "The last good copy of the settings is used."
                         : "There is no good copy: the settings that could be read are used.";
  // The parameter of the same name was moved from above, so the member must be named through this.
  this->reportSaveFailure(convertUtf8ToWString(recoveryReport("autopilot settings", path, read, used)));
}

ISensor* SensorAutopilotSource::getDefaultSensor(ISensorData::Type type) const {
  return sensors.getDefaultSensor(type);
}

bool SensorAutopilotSource::writeAutopilotConfig() {
  const std::string path = services.getPath("data/autopilotConfig.ini");
  if (!saveKeepingCopy(autopilotConfig, path)) {
    reportSaveFailure(L"Error: the autopilot settings could not be written to " + convertUtf8ToWString(path) +
                      L". They apply until the program ends.");
    return false;
  }
  // Reached only after a successful save.
  syncMaybe();
  return true;
}
