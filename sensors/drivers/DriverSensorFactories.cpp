/*
 * Supplies tables from factory names to functions that create the factory. Building a table
 * creates no factory; that happens only when an entry is called, and each call makes a new one
 * with the captured arguments.
 */
#include "DriverSensorFactories.h"

#include "FlightGearSensorFactory.h"
#include "FlyBoxSensorFactory.h"
#include "GDL90SensorFactory.h"
#include "RPCSensorFactory.h"
#include "UDPForwarderFactory.h"
#include "UDPSensorFactory.h"
#include "XPlaneSensorFactory.h"

std::map<std::string, std::function<ISensorFactory*()>> driverSensorFactoryMakers(
    Context* context, SensorManager* hub, IModalScreenHost* screenHost, std::function<ITerrainManager*()> terrain) {
  // The captures copy the pointers, not what they point to, so those objects must still exist when
  // an entry is called. The terrain function is copied too.
  return {
      {"UDPSensorFactory", [=] { return new UDPSensorFactory(context, hub, screenHost); }},
      {"FlightGearSensorFactory", [=] { return new FlightGearSensorFactory(context, hub, screenHost); }},
      {"XPlaneSensorFactory", [=] { return new XPlaneSensorFactory(context, hub, screenHost); }},
      {"GDL90SensorFactory", [=] { return new GDL90SensorFactory(context, hub, screenHost); }},
      {"FlyBoxSensorFactory", [=] { return new FlyBoxSensorFactory(hub); }},
      {"RPCSensorFactory", [=] { return new RPCSensorFactory(context, hub, screenHost, terrain); }},
  };
}

std::map<std::string, std::function<ISensorForwarderFactory*()>> driverForwarderFactoryMakers(
    Context* context, SensorManager* hub, IModalScreenHost* screenHost) {
  return {
      {"UDPForwarderFactory", [=] { return new UDPForwarderFactory(context, hub, screenHost); }},
  };
}
