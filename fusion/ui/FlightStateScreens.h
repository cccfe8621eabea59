#ifndef VANTREL_FLIGHTSTATESCREENS_H
#define VANTREL_FLIGHTSTATESCREENS_H

#include "IFlightStateScreens.h"

class Context;
class IFusionScreens;
class IModalScreenHost;
class IPanelNotices;
class IWifiSensorUnitFactory;
class RotationEstimationRegistry;
class SensorManager;

// The screens of the sensor over the device's own sensors: the full-screen chooser of its source
// (media/GUI/sensorchoose.gui, with the availability test of the device's sensors, help, Wi-Fi
// settings and the shop), the gyro-rate prompt and the wait for the first-generation sensor unit.
// Without an engine device nothing is shown: the chooser returns at once and the prompt says no.
class FlightStateScreens : public IFlightStateScreens {
 public:
  // Any pointer may be null but the registry; all outlive this object.
  FlightStateScreens(Context* context, IModalScreenHost* screenHost, SensorManager* hub,
                     const RotationEstimationRegistry& registry, IWifiSensorUnitFactory* wifiUnits,
                     IFusionScreens* fusionScreens);

  void chooseSource(const std::function<bool(Source)>& take) override;
  bool askGyroCalibration() override;
  std::unique_ptr<IWifiFusionClient> connectWifiUnit(const std::string& knownAddress) override;

 private:
  // The hub's panel notices as they are now.
  IPanelNotices* panels() const;

  Context* context;
  IModalScreenHost* screenHost;
  SensorManager* hub;
  const RotationEstimationRegistry& registry;
  IWifiSensorUnitFactory* wifiUnits;
  IFusionScreens* fusionScreens;
};

#endif
