#include "SensorAutopilotSource.h"

#include "ISensorList.h"
#include "SensorHubServices.h"
#include "syncMaybe.h"
#include "utf8.h"

SensorAutopilotSource::SensorAutopilotSource(const SensorHubServices& services, const ISensorList& sensors,
                                             std::function<void(const std::wstring&)> reportSaveFailure)
    : services(services),
      sensors(sensors),
      reportSaveFailure(std::move(reportSaveFailure)),
      autopilotConfig(services.getPath("data/autopilotConfig.ini")) {}

ISensor* SensorAutopilotSource::getDefaultSensor(ISensorData::Type type) const {
  return sensors.getDefaultSensor(type);
}

bool SensorAutopilotSource::writeAutopilotConfig() {
  const std::string path = services.getPath("data/autopilotConfig.ini");
  if (!autopilotConfig.save(path)) {
    reportSaveFailure(L"Error: the autopilot settings could not be written to " + convertUtf8ToWString(path) +
                      L". They apply until the program ends.");
    return false;
  }
  syncMaybe();
  return true;
}
