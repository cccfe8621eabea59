#include "FusionSensorFactories.h"

#include "FlightStateIMUFactory.h"

std::map<std::string, std::function<ISensorFactory*()>> fusionSensorFactoryMakers(Context* context,
                                                                                  const SensorDriverServices& hub,
                                                                                  IModalScreenHost* screenHost,
                                                                                  IWifiSensorUnitFactory* wifiUnits) {
  return {{"FlightStateIMUFactory", [=] { return new FlightStateIMUFactory(context, hub, screenHost, wifiUnits); }}};
}
