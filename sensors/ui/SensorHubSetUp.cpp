/*
 * Puts the sensor hub together and fills it: the constructor links the hub with its screens and
 * hosts, registerFactories adds the factories and profiles, and loadSensors reads the stored
 * sensors. Registration comes before loading, so that the hub knows its sensor kinds by then. The
 * lambdas handed to the hub's parts keep plain pointers to this object, the context and the hosts,
 * which therefore have to outlive the hub.
 */
#include "SensorHubSetUp.h"

#include "Brimolith2Config.h"
#include "Context.h"
#include "ContextScreenHost.h"
#include "CustomConfig.h"
#include "ElektraSolarConfig.h"
#include "FactoryOrders.h"
#include "FlightSimulatorConfig.h"
#include "FlyBoxConfig.h"
#include "GDL90Config.h"
#include "GDL90WeatherTraffic.h"
#include "IniEditorCustomization.h"
#include "InternalGNSSConfig.h"
#include "InternalSensorConfig.h"
#include "LevilConfig.h"
#include "LogFileConfig.h"
#include "LogFileForwarderFactory.h"
#include "LogFileSensorFactory.h"
#include "PilotAwareConfig.h"
#include "PositionSimulationSensorFactory.h"
#include "PositionSimulatorConfig.h"
#include "ProfileEnvironment.h"
#include "QuorvoVerovazaBrimolithConfig.h"
#include "SensorManager.h"
#include "SensorSettingsScreens.h"
#include "TalosConfig.h"
#include "diagnostics.h"
#include "iniSection.h"

#include <IrrlichtDevice.h>

#include <functional>
#include <map>

namespace {

using ProfileMaker = std::function<IConfigOverride*(SensorManager*, IProfileEnvironment*)>;

// Turns a profile class into a maker, so the table below can create each one by name. The class
// needs a constructor taking the hub and the environment.
template <typename Profile>
ProfileMaker profile() {
  return [](SensorManager* hub, IProfileEnvironment* environment) { return new Profile(hub, environment); };
}

// Built at the first call and kept from then on. The keys must match the names in
// configProfileSections letter for letter, as registerFactories looks them up by these.
const std::map<std::string, ProfileMaker>& profileMakers() {
  static const std::map<std::string, ProfileMaker> makers{
      {"PositionSimulatorConfig", profile<PositionSimulatorConfig>()},
      {"InternalSensorConfig", profile<InternalSensorConfig>()},
      {"InternalGNSSConfig", profile<InternalGNSSConfig>()},
      {"QuorvoVerovazaBrimolithConfig", profile<QuorvoVerovazaBrimolithConfig>()},
      {"Brimolith2Config", profile<Brimolith2Config>()},
      {"TalosConfig", profile<TalosConfig>()},
      {"LevilConfig", profile<LevilConfig>()},
      {"GDL90Config", profile<GDL90Config>()},
      {"GDL90WeatherTraffic", profile<GDL90WeatherTraffic>()},
      {"PilotAwareConfig", profile<PilotAwareConfig>()},
      {"FlyBoxConfig", profile<FlyBoxConfig>()},
      {"ElektraSolarConfig", profile<ElektraSolarConfig>()},
      {"LogFileConfig", profile<LogFileConfig>()},
      {"FlightSimulatorConfig", profile<FlightSimulatorConfig>()},
      {"CustomConfig", profile<CustomConfig>()},
  };
  return makers;
}

// Works on its own copy of the services, so the caller's stay unchanged. Without a device
// keepResponsive remains what the caller passed in, whereas the paths are replaced in any case.
SensorHubServices withContextOf(Context* context, SensorHubServices services) {
  if (irr::IrrlichtDevice* device = context->getIrrlichtDevice()) services.keepResponsive = [device] { device->run(); };
  services.paths = context->pathResolver;
  return services;
}

}  // namespace

// Members are initialised in the order the class declares them: the screen host before the hub,
// and both before the screens, which take pointers to them. The hub learns of its settings screens
// last, once they exist.
SensorHubSetUp::SensorHubSetUp(Context* context, SensorHubServices services, IPositionSimulationHost* simulation)
    : context(context),
      screenHost(new ContextScreenHost(context)),
      environment(new ProfileEnvironment(context)),
      simulation(simulation),
      hub(new SensorManager(withContextOf(context, services))),
      screens(new SensorSettingsScreens(context, hub.get(), screenHost.get(), services.panels)) {
  hub->setSettingsUI(screens.get());
}

// Left to themselves the members would go in reverse order, the screens before the hub that still
// points to them. Resetting the hub first keeps screens, hosts and playbackGUI alive while it
// shuts down.
SensorHubSetUp::~SensorHubSetUp() { hub.reset(); }

IModalScreenHost* SensorHubSetUp::getScreenHost() const { return screenHost.get(); }

void SensorHubSetUp::setScreenTracking(std::function<void(irr::gui::IGUIElement*, const std::string&)> tracking) {
  screenHost->setScreenTracking(std::move(tracking));
}

void SensorHubSetUp::setUnitConnectionTest(std::function<bool()> test) {
  environment->setUnitConnectionTest(std::move(test));
}

void SensorHubSetUp::setDeviceSensorProbe(
    std::function<void(bool& gyroscope, bool& accelerometer, bool& magnetometer, bool& gnss)> probe) {
  environment->setDeviceSensorProbe(std::move(probe));
}

std::vector<std::string> SensorHubSetUp::registerFactories(const SensorFactoryMakers& laterSensorKinds,
                                                           const ForwarderFactoryMakers& laterForwarderKinds,
                                                           const StandIns& standIns) {
  hub->addStandardDataFactories();

  SensorManager* sensors = hub.get();
  Context* app = context;
  IPositionSimulationHost* simulationHost = simulation;
  IModalScreenHost* host = screenHost.get();
  SensorFactoryMakers sensorMakers{
      {"LogFileSensorFactory",
       [this, app, sensors, host] {
         auto* replays = new LogFileSensorFactory(app, sensors->driverServices(), thisCustomization.init(app), host);
         replays->getReplayHost().setPlaybackGUI([this] {
           // playbackGUI is looked up at each call and not copied, so setPlaybackGUI also works
           // after the factories are registered.
           if (playbackGUI) playbackGUI();
         });
         return replays;
       }},
      {"PositionSimulationSensorFactory", [simulationHost] { return new PositionSimulationSensorFactory(simulationHost); }},
  };
  // Inserting into a map leaves existing keys alone, so the makers above win over a later kind of
  // the same name. The forwarders below follow the same rule.
  sensorMakers.insert(laterSensorKinds.begin(), laterSensorKinds.end());
  std::vector<std::string> unfilled = registerInStoredOrder<ISensorFactory>(
      FactoryList::SENSOR, sensorMakers, standIns.sensor,
      [sensors](const FactorySlot&, ISensorFactory* factory) { sensors->addSensorFactory(factory); });

  for (const ProfileSection& section : configProfileSections()) {
    // The section is added ahead of its profiles, as it begins with the next profile added.
    hub->getOverrideProfiles().addSensorConfigOverrideSection(section.title);
    for (const std::string& name : section.profiles) {
      const auto maker = profileMakers().find(name);
      // An unknown name is logged and left out, and the profiles after it move up by one place.
      if (maker == profileMakers().end()) {
        diag("Error: no sensor profile %s\n", name.c_str());
        continue;
      }
      hub->getOverrideProfiles().addSensorConfigOverride(maker->second(sensors, environment.get()));
    }
  }

  ForwarderFactoryMakers forwarderMakers{
      {"LogFileForwarderFactory", [app, sensors, host] { return new LogFileForwarderFactory(app, sensors, host); }},
  };
  forwarderMakers.insert(laterForwarderKinds.begin(), laterForwarderKinds.end());
  const std::vector<std::string> unfilledForwarders = registerInStoredOrder<ISensorForwarderFactory>(
      FactoryList::FORWARDER, forwarderMakers, standIns.forwarder,
      [sensors](const FactorySlot&, ISensorForwarderFactory* factory) {
        sensors->getForwarders().addSensorForwarderFactory(factory);
      });
  // The result lists the sensor slots first and the forwarder slots after them.
  unfilled.insert(unfilled.end(), unfilledForwarders.begin(), unfilledForwarders.end());
  return unfilled;
}

// Counts the sensors twice, before and after loading, because the chooser may change config in
// between. With autoSensors and 3 stored sensors nothing is offered and the answer is false. With
// autoSensors and a count of 1 the chooser is offered, and the answer is true if the count is 2 or
// more afterwards. A missing count reads as 0 and does not bring up the chooser under autoSensors.
bool SensorHubSetUp::loadSensors(IniFile* config, bool autoSensors) {
  const auto sensorCount = [config] { return getFromIniSection(*config, "", "SensorCount", 0); };
  const bool offered = !autoSensors || sensorCount() == 1;
  hub->loadSensorSettingsFromIni(config, offered);
  return offered && sensorCount() > 1;
}
