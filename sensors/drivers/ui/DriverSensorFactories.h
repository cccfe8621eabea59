#ifndef VANTREL_DRIVERSENSORFACTORIES_H
#define VANTREL_DRIVERSENSORFACTORIES_H

#include <functional>
#include <map>
#include <string>

class Context;
class IModalScreenHost;
class ISensorFactory;
class ISensorForwarderFactory;
class ITerrainManager;
struct SensorDriverServices;

// The makers of the drivers' factories with their screens on the engine's GUI (none without a
// device), by the name of their stored slot, for the start-up to register in the stored order (the
// hub's set-up lies below this folder and cannot name them).
// `terrain` gives the network sensors the terrain under the aircraft (null: none).
std::map<std::string, std::function<ISensorFactory*()>> driverSensorFactoryMakers(
    Context* context, const SensorDriverServices& hub, IModalScreenHost* screenHost,
    std::function<ITerrainManager*()> terrain = nullptr);
std::map<std::string, std::function<ISensorForwarderFactory*()>> driverForwarderFactoryMakers(
    Context* context, const SensorDriverServices& hub, IModalScreenHost* screenHost);

#endif
