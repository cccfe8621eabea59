#ifndef VANTREL_FLIGHTSTATESCREENS_H
#define VANTREL_FLIGHTSTATESCREENS_H

#include "IFlightStateScreens.h"

class Context;
class IFusionScreens;
class IModalScreenHost;
class IPanelNotices;
class IWifiSensorUnitFactory;
class RotationEstimationRegistry;

// The screens of the sensor over the device's own sensors: the full-screen chooser of its source
// (media/GUI/sensorchoose.gui, with the availability test of the device's sensors, help, Wi-Fi
// settings and the shop), the gyro-rate prompt and the wait for the first-generation sensor unit.
// Without an engine device nothing is shown: the chooser returns at once and the prompt says no.
class FlightStateScreens : public IFlightStateScreens {
 public:
  // Any pointer may be null but the registry; all outlive this object. The panels' notices take
  // the events the screens pass on, show help and the Wi-Fi settings' messages.
  FlightStateScreens(Context* context, IModalScreenHost* screenHost, IPanelNotices* panels,
                     const RotationEstimationRegistry& registry, IWifiSensorUnitFactory* wifiUnits,
                     IFusionScreens* fusionScreens);

  void chooseSource(const std::function<bool(Source)>& take) override;
  bool askGyroCalibration() override;
  std::unique_ptr<IWifiFusionClient> connectWifiUnit(const std::string& knownAddress) override;

 private:
  Context* context;
  IModalScreenHost* screenHost;
  IPanelNotices* panels;
  const RotationEstimationRegistry& registry;
  IWifiSensorUnitFactory* wifiUnits;
  IFusionScreens* fusionScreens;
};

#endif
