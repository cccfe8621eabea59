/*
 * Turns a settings section into a network sensor: loadSetupFromIni copies the section into
 * members, and Create builds from those members alone. A confirmed setup leaves the members as
 * they are, so the section must be loaded again before Create sees the new values.
 */
#include "RPCSensorFactory.h"

#include "IniFile.h"
#include "SensorDriverServices.h"
#include "storedPort.h"

#include <memory>

// The defaults in this text repeat those of loadSetupFromIni and of the header; change them
// together.
const wchar_t* const RPCSensorFactory::setupGUI =
    L"ipAddress,IPv4 Address:,127.0.0.1,STRING;port,Port:,48753,INT;flavor,Flavor:,Generic\\;Elektra Solar,ONE_OF;";

RPCSensorFactory::RPCSensorFactory(const SensorDriverServices& hub, std::unique_ptr<ISettingsFormRunner> forms,
                                   RPCSensor::TerrainSource terrain)
    : hub(hub), forms(std::move(forms)), terrain(std::move(terrain)) {}

void RPCSensorFactory::loadSetupFromIni(IniFile* ini, const std::string& section) {
  address = ini->get(section, "ipAddress", "127.0.0.1");
  port = storedPort(*ini, section, "port", defaultPort, 1);
  flavorName = ini->get(section, "flavor", "Generic");
}

bool RPCSensorFactory::setup(IniFile* ini, const std::string& section) {
  if (!forms) return false;
  return forms->run(ini, section, setupGUI, nullptr, ISettingsFormRunner::WITH_PANELS);
}

ISensor* RPCSensorFactory::Create() {
  return new RPCSensor(hub, terrain, RPCSensor::flavorOf(flavorName), address, port);
}
