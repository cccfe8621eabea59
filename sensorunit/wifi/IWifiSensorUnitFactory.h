#ifndef VANTREL_IWIFISENSORUNITFACTORY_H
#define VANTREL_IWIFISENSORUNITFACTORY_H

#include "IWifiFusionClient.h"

#include <memory>
#include <string>

class IFusionScreens;
class IRadioManager;

// Makes the clients of the first-generation sensor unit over its own Wi-Fi: the client of its fusion
// and the client of its radios.
class IWifiSensorUnitFactory {
 public:
  virtual ~IWifiSensorUnitFactory() = default;
  // Listens for the unit's announcement (a few seconds at most), then keeps the command link to the
  // unit's fusion service up. knownAddress: the address the unit is expected at; an announcement
  // from another address is taken and shown to the pilot. The screens show the gyro calibration's
  // count-down (none without them).
  virtual std::unique_ptr<IWifiFusionClient> createFusionClient(const std::string& knownAddress,
                                                                IFusionScreens* screens) = 0;
  // The client of the unit's radios at the address (as its fusion client found it).
  virtual std::unique_ptr<IRadioManager> createRadioClient(const std::string& address) = 0;
};

#endif
