/*
 * Keeps the settings of one sensor section and builds sensors from them. setup() hands the section
 * to the form and leaves the members here untouched, so changed values reach a new sensor only
 * after another loadSetupFromIni().
 */
#include "MissionDataSensorFactory.h"

#include "IniFile.h"
#include "iniSection.h"

const wchar_t* const MissionDataSensorFactory::setupDescriptor =
    L"ipAddress,IP Address (searches in local network if empty):,,STRING;"
    L"requestUnicast,Request unicast instead of multicast,0,BOOLEAN;";

MissionDataSensorFactory::MissionDataSensorFactory(MissionDataServices services_,
                                                   MissionDataSensor::ControlScreenOpener openControlScreen_,
                                                   std::unique_ptr<ISettingsFormRunner> forms_)
    : services(std::move(services_)), openControlScreen(std::move(openControlScreen_)), forms(std::move(forms_)) {}

void MissionDataSensorFactory::loadSetupFromIni(IniFile* ini, const std::string& section) {
  ipAddress = ini->get(section, "ipAddress", "");
  // Compared with 0, so 1, 2 and -1 all turn unicast on; a missing key gives the default 0, which
  // leaves it off.
  requestUnicast = getFromIniSection(*ini, section, "requestUnicast", 0) != 0;
}

bool MissionDataSensorFactory::setup(IniFile* ini, const std::string& section) {
  if (!forms) return false;
  return forms->run(ini, section, setupDescriptor, nullptr, ISettingsFormRunner::WITH_PANELS);
}

ISensor* MissionDataSensorFactory::Create() {
  // Services and opener are copied, not moved, so that further sensors can be created.
  return new MissionDataSensor(services, openControlScreen, ipAddress, requestUnicast);
}
