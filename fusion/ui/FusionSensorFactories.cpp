/*
 * Supplies a table with one maker under its slot name; each call of the maker builds a new factory
 * and gives it the aircraft profiles' getter before returning it.
 */
#include "FusionSensorFactories.h"

#include "FlightStateIMUFactory.h"

std::map<std::string, std::function<ISensorFactory*()>> fusionSensorFactoryMakers(
    Context* context, const SensorDriverServices& hub, IModalScreenHost* screenHost, IWifiSensorUnitFactory* wifiUnits,
    const std::function<IAircraftManager*()>& aircraft) {
  return {{"FlightStateIMUFactory", [=] {
             auto* factory = new FlightStateIMUFactory(context, hub, screenHost, wifiUnits);
             factory->setAircraftProfiles(aircraft);
             return factory;
           }}};
}
