/*
 * Builds a new client on every call from the factory's stored services and the given address, and
 * keeps no reference, so the caller owns the result alone.
 */
#include "WifiSensorUnitFactory.h"

#include "RadioClient.h"
#include "SensorFusionClient.h"

std::unique_ptr<IWifiFusionClient> WifiSensorUnitFactory::createFusionClient(const std::string& knownAddress,
                                                                             IFusionScreens* screens) {
  return std::make_unique<SensorFusionClient>(services, screens, knownAddress);
}

std::unique_ptr<IRadioManager> WifiSensorUnitFactory::createRadioClient(const std::string& address) {
  return std::make_unique<RadioClient>(services, address);
}
