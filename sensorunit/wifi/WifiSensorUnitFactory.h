/*
 * Lets callers obtain the fusion and radio clients through their interfaces, without including the
 * concrete classes.
 */
#ifndef VANTREL_WIFISENSORUNITFACTORY_H
#define VANTREL_WIFISENSORUNITFACTORY_H

#include "IWifiSensorUnitFactory.h"
#include "WifiUnitServices.h"

// Makes the clients of the first-generation sensor unit with the program's services.
class WifiSensorUnitFactory : public IWifiSensorUnitFactory {
 public:
  explicit WifiSensorUnitFactory(const WifiUnitServices& services) : services(services) {}

  std::unique_ptr<IWifiFusionClient> createFusionClient(const std::string& knownAddress,
                                                        IFusionScreens* screens) override;
  std::unique_ptr<IRadioManager> createRadioClient(const std::string& address) override;

 private:
  // A copy, so the constructor's argument may go; the panel pointer in it still refers to the
  // caller's object.
  WifiUnitServices services;
};

#endif
