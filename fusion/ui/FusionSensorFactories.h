#ifndef VANTREL_FUSIONSENSORFACTORIES_H
#define VANTREL_FUSIONSENSORFACTORIES_H

#include <functional>
#include <map>
#include <string>

class Context;
class IAircraftManager;
class IModalScreenHost;
class ISensorFactory;
class IWifiSensorUnitFactory;
struct SensorDriverServices;

// The makers of this folder's sensor factories by the name of their stored slot, for the start-up
// to register in the stored order (the hub's set-up lies below this folder and cannot name them).
// aircraft gives the aircraft profiles (null while there are none).
std::map<std::string, std::function<ISensorFactory*()>> fusionSensorFactoryMakers(
    Context* context, const SensorDriverServices& hub, IModalScreenHost* screenHost, IWifiSensorUnitFactory* wifiUnits,
    const std::function<IAircraftManager*()>& aircraft);

#endif
