/*
 * Settles which addresses and port a Flybox sensor will look for its box at, and makes the
 * sensors. The constructor fills in the defaults, loadSetupFromIni replaces them with what the
 * section names, and Create passes on the peers as they stand at that call.
 */
#include "FlyBoxSensorFactory.h"

#include "FlyBoxSensor.h"
#include "IniFile.h"
#include "PeerAddressFilter.h"
#include "diagnostics.h"
#include "storedPort.h"

const char* const FlyBoxSensorFactory::defaultBoxAddress = "192.168.4.1";
const char* const FlyBoxSensorFactory::localAddress = "127.0.0.1";

// `this->forms` is needed for the autopilot host, because the parameter `forms` has already been
// moved from and is null by then.
FlyBoxSensorFactory::FlyBoxSensorFactory(const SensorDriverServices& hub, std::unique_ptr<ISettingsFormRunner> forms)
    : NoSetupGUISensorFactory(FlyBoxSensor::supTypes, FlyBoxSensor::fbxName),
      hub(hub),
      forms(std::move(forms)),
      autopilot(hub.autopilot, this->forms.get()) {
  peers.addresses = {defaultBoxAddress, localAddress};
}

void FlyBoxSensorFactory::loadSetupFromIni(IniFile* ini, const std::string& section) {
  std::string address = ini->get(section, "boxAddress", defaultBoxAddress);
  if (!PeerAddressFilter::isNumericAddress(address, false)) {
    diag("%s: boxAddress \"%s\" is no IPv4 address; %s is used\n", section.c_str(), address.c_str(),
         defaultBoxAddress);
    address = defaultBoxAddress;
  }
  peers.port = storedPort(*ini, section, "boxPort", DEFAULT_BOX_PORT, 1);
  peers.addresses = {address};
  if (address != localAddress) peers.addresses.push_back(localAddress);
}

ISensor* FlyBoxSensorFactory::Create() { return new FlyBoxSensor(this, hub, &autopilot, peers); }
