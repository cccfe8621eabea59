/*
 * Turns forwarder settings, from a form or an ini section, into UDPForwarder objects. A confirmed
 * form is read through loadSetupFromIni, so both ways share one reading routine. Create uses
 * whatever was read last; until the type mapping has been calculated it is empty, and a forwarder
 * made then has no sensor to forward.
 */
#include "UDPForwarderFactory.h"

#include "ISensorList.h"
#include "IniFile.h"
#include "UDPForwarder.h"
#include "iniSection.h"
#include "storedPort.h"

#include <memory>

const wchar_t* const UDPForwarderFactory::setupDescriptor =
    L"Ipv6,Use Ipv6,0,BOOLEAN;Broadcast,Use broadcast address,1,BOOLEAN;"
    L"TargetAddress,Target address (if no broadcast): ,255.255.255.255,STRING;TargetPort,Target port: ,1991,INT;";

UDPForwarderFactory::UDPForwarderFactory(const SensorDriverServices& hub, std::unique_ptr<ISettingsFormRunner> forms)
    : hub(hub), forms(std::move(forms)) {}

void UDPForwarderFactory::recalculateTypeMapping() {
  typeMapping.clear();
  ISensor* nullSensor = hub.sensors->getSensorInterface(0);
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) {
    const auto type = static_cast<ISensorData::Type>(t);
    ISensor* sensor = hub.sensors->getDefaultSensor(type);
    // A type without a real default sensor gets no entry, so a forwarder made from the mapping
    // passes over it.
    if (sensor != nullptr && sensor != nullSensor) typeMapping[type] = sensor;
  }
}

bool UDPForwarderFactory::setup() {
  recalculateTypeMapping();
  // Without a form the settings stay as they are, though the mapping has been refreshed by now;
  // the same holds for a form that is not confirmed.
  if (!forms) return false;
  // An empty store: the form shows the defaults, never an earlier forwarder's settings.
  IniFile settings;
  const bool confirmed =
      forms->run(&settings, "", setupDescriptor, "Forwarding.hti", ISettingsFormRunner::WITH_PANELS_AND_SENSORS);
  if (confirmed) loadSetupFromIni(&settings, "");
  return confirmed;
}

bool UDPForwarderFactory::loadSetupFromIni(IniFile* ini, const std::string& section) {
  recalculateTypeMapping();
  ipv6 = getFromIniSection(*ini, section, "Ipv6", 0) != 0;
  broadcast = getFromIniSection(*ini, section, "Broadcast", 0) != 0;
  targetAddress = ini->get(section, "TargetAddress");
  targetPort = storedPort(*ini, section, "TargetPort", 0);
  return true;
}

bool UDPForwarderFactory::saveSetupToIni(IniFile* ini, const std::string& section) {
  ini->set(section, "Ipv6", ipv6 ? "1" : "0");
  ini->set(section, "Broadcast", broadcast ? "1" : "0");
  ini->set(section, "TargetAddress", targetAddress);
  ini->set(section, "TargetPort", std::to_string(targetPort));
  return true;
}

ISensorForwarder* UDPForwarderFactory::Create() {
  // Ownership passes to the caller; the forwarder copies the settings and the mapping's entries in
  // its constructor.
  return new UDPForwarder(hub.panels, ipv6, broadcast, targetAddress, targetPort, typeMapping);
}
