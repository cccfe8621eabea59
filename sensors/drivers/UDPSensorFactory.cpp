/*
 * Turns one section of the settings into a ready UDP sensor. setup shows the form that writes the
 * section, loadSetupFromIni copies the section into the members, and Create builds a sensor from
 * whatever the members hold at that moment, so loading has to come before creating.
 */
#include "UDPSensorFactory.h"

#include "IniFile.h"
#include "SensorDriverServices.h"
#include "UDPSensor.h"
#include "iniSection.h"
#include "storedPort.h"

#include <memory>

// Each entry gives key, label, default and type. The keys must stay the same as those
// loadSetupFromIni reads.
const wchar_t* const UDPSensorFactory::setupDescriptor =
    L"ipv6,Use IPv6,0,BOOLEAN;bindPort,Bind to port:,1991,INT;bufferSize,Buffer Size:,1048576,INT;"
    L"timeOut,Timeout (milliseconds):,500,INT;"
    L"senderAddress,Sender address (data from others is refused - 0.0.0.0 takes any):,127.0.0.1,STRING;";

// Agrees with the form's own default above, so a section without the key means the same sender.
const char* const UDPSensorFactory::defaultSenderAddress = "127.0.0.1";

UDPSensorFactory::UDPSensorFactory(const SensorDriverServices& hub, std::unique_ptr<ISettingsFormRunner> forms)
    : hub(hub), forms(std::move(forms)) {
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) supportedTypes.push_back(static_cast<ISensorData::Type>(t));
}

// Overwrites all member defaults: 1991, 1048576 and 500 hold only until the first load.
void UDPSensorFactory::loadSetupFromIni(IniFile* ini, const std::string& section) {
  // The form writes every key; a key missing from a section written by hand reads as 0.
  ipv6 = getFromIniSection(*ini, section, "ipv6", 0) != 0;
  bindPort = storedPort(*ini, section, "bindPort", 0);
  bufferSize = getFromIniSection(*ini, section, "bufferSize", 0);
  timeOut = getFromIniSection(*ini, section, "timeOut", 0);
  senderAddress = ini->get(section, "senderAddress", defaultSenderAddress);
}

bool UDPSensorFactory::setup(IniFile* ini, const std::string& section) {
  if (!forms) return false;
  return forms->run(ini, section, setupDescriptor, "Forwarding.hti", ISettingsFormRunner::WITH_PANELS);
}

ISensor* UDPSensorFactory::Create() {
  // The factory keeps no pointer to the sensor, so the caller has to delete it.
  return new UDPSensor(hub, ipv6, bindPort, bufferSize, supportedTypes, timeOut, senderAddress);
}
