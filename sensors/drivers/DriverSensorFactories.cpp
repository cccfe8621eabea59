#include "DriverSensorFactories.h"

#include "FlyBoxSensorFactory.h"
#include "GDL90SensorFactory.h"

std::map<std::string, std::function<ISensorFactory*()>> driverSensorFactoryMakers(Context* context, SensorManager* hub,
                                                                                  IModalScreenHost* screenHost) {
  return {
      {"GDL90SensorFactory", [=] { return new GDL90SensorFactory(context, hub, screenHost); }},
      {"FlyBoxSensorFactory", [=] { return new FlyBoxSensorFactory(hub); }},
  };
}
