/*
 * Builds two tables that map a slot name to a function making that driver's factory. Filling a
 * table constructs no factory; that happens when an entry is called, and each call makes a new one
 * with its own form runner. The helpers look for the engine device at that moment and give null
 * without one, so the same tables serve a run with a screen and one without.
 */
#include "DriverSensorFactories.h"

#include "Context.h"
#include "FlightGearSensorFactory.h"
#include "FlyBoxSensorFactory.h"
#include "GDL90CalibrationDialog.h"
#include "GDL90SensorFactory.h"
#include "MessageBoxNotice.h"
#include "RPCSensorFactory.h"
#include "SettingsFormRunner.h"
#include "UDPForwarderFactory.h"
#include "UDPSensorFactory.h"
#include "XPlaneSensorFactory.h"

namespace {

// The factories' screens exist only where there is a screen to show them on.
std::unique_ptr<ISettingsFormRunner> formsOn(Context* context, const SensorDriverServices& hub,
                                             IModalScreenHost* screenHost) {
  if (context->getIrrlichtDevice() == nullptr) return nullptr;
  return std::make_unique<SettingsFormRunner>(context, screenHost, hub.panels);
}

std::unique_ptr<IUserNotice> noticeOn(Context* context) {
  if (context->getIrrlichtDevice() == nullptr) return nullptr;
  return std::make_unique<MessageBoxNotice>(context->getIrrlichtDevice(), L"Ok");
}

// Adds a second delay: the factory receives a function, and a calibration dialog is built only
// when that function is called with a flavour and a shop page.
GDL90SensorFactory::ScreensMaker gdl90ScreensOn(Context* context, const SensorDriverServices& hub,
                                              IModalScreenHost* screenHost) {
  if (context->getIrrlichtDevice() == nullptr) return nullptr;
  // Capturing by value copies the hub struct itself, although it came in as a reference, so the
  // function does not need the caller's struct to stay alive. The context and the screen host are
  // copied as pointers and must outlive it.
  return [=](GDL90Sensor::Flavor flavor, const std::string& shopPage) -> std::unique_ptr<IGDL90SensorUI> {
    return std::make_unique<GDL90CalibrationDialog>(context, hub, screenHost, flavor, shopPage);
  };
}

}  // namespace

std::map<std::string, std::function<ISensorFactory*()>> driverSensorFactoryMakers(
    Context* context, const SensorDriverServices& hub, IModalScreenHost* screenHost,
    std::function<ITerrainManager*()> terrain) {
  // Called inside the makers, not here, because a runner is held by a unique_ptr and can belong to
  // one factory only.
  auto forms = [=] { return formsOn(context, hub, screenHost); };
  return {
      {"UDPSensorFactory", [=] { return new UDPSensorFactory(hub, forms()); }},
      {"FlightGearSensorFactory", [=] { return new FlightGearSensorFactory(hub, forms(), noticeOn(context)); }},
      {"XPlaneSensorFactory", [=] { return new XPlaneSensorFactory(hub, forms(), noticeOn(context)); }},
      {"GDL90SensorFactory",
       [=] { return new GDL90SensorFactory(hub, forms(), gdl90ScreensOn(context, hub, screenHost)); }},
      {"FlyBoxSensorFactory", [=] { return new FlyBoxSensorFactory(hub, forms()); }},
      {"RPCSensorFactory", [=] { return new RPCSensorFactory(hub, forms(), terrain); }},
  };
}

std::map<std::string, std::function<ISensorForwarderFactory*()>> driverForwarderFactoryMakers(
    Context* context, const SensorDriverServices& hub, IModalScreenHost* screenHost) {
  return {
      {"UDPForwarderFactory", [=] { return new UDPForwarderFactory(hub, formsOn(context, hub, screenHost)); }},
  };
}
