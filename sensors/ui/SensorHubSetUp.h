#ifndef VANTREL_SENSORHUBSETUP_H
#define VANTREL_SENSORHUBSETUP_H

#include "SensorHubServices.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class Context;
class ContextScreenHost;
struct FactorySlot;
class IModalScreenHost;
class IPositionSimulationHost;
class IniFile;
class ISensorFactory;
class ISensorForwarderFactory;
class ProfileEnvironment;
class SensorManager;
class SensorSettingsScreens;
namespace irr {
namespace gui {
class IGUIElement;
}
}  // namespace irr

// The sensor hub as the program's start-up makes it: the hub with its settings screens, the
// profiles' set-up steps and the hosts it is served through, its factories and ready-made profiles
// registered in the orders the configuration stores, and the stored sensors loaded.
class SensorHubSetUp {
 public:
  // services: what the hub reaches of the program (units, panels, logbook); the paths and the step
  // that keeps the window responsive are the context's. simulation: the navigation database, the
  // location dialog and the aircraft profile of the position simulation (the program's, which
  // outlives the hub); without one the simulation never opens its dialog.
  SensorHubSetUp(Context* context, SensorHubServices services, IPositionSimulationHost* simulation = nullptr);
  // Deletes the hub (its sensors' threads stop here).
  ~SensorHubSetUp();
  SensorHubSetUp(const SensorHubSetUp&) = delete;
  SensorHubSetUp& operator=(const SensorHubSetUp&) = delete;

  using SensorFactoryMakers = std::map<std::string, std::function<ISensorFactory*()>>;
  using ForwarderFactoryMakers = std::map<std::string, std::function<ISensorForwarderFactory*()>>;

  SensorManager* getHub() const { return hub.get(); }
  // The system step and screens the factories' forms run on.
  IModalScreenHost* getScreenHost() const;

  // Makers of factories for the slots a program does not fill (a test, a fuzz target).
  struct StandIns {
    std::function<ISensorFactory*(const FactorySlot&)> sensor;
    std::function<ISensorForwarderFactory*(const FactorySlot&)> forwarder;
  };

  // The record factories, the sensor factories, the profile chooser's sections and the forwarder
  // factories, each list in its stored order. `laterSensorKinds` and `laterForwarderKinds` make the
  // factories of libraries above this one, by slot name; a slot without a maker gets its stand-in,
  // and without one its list ends before it. Returns the slots without a maker of their own.
  std::vector<std::string> registerFactories(const SensorFactoryMakers& laterSensorKinds = {},
                                             const ForwarderFactoryMakers& laterForwarderKinds = {},
                                             const StandIns& standIns = {});

  // Loads the sensors of the configuration. Without autoSensors the profile chooser is offered
  // first; with it the stored sensors are used without asking, unless only the null sensor is
  // stored ("SensorCount" 1). True when the chooser was offered and a sensor set-up stands after
  // it: the answer the start-up keeps, so that it is not asked again at every start.
  bool loadSensors(IniFile* config, bool autoSensors);

  // What shows and hides the replay's controls when the pilot presses the calibration button during
  // a replay (the main menu's playback window); nothing until set.
  void setPlaybackGUI(std::function<void()> show) { playbackGUI = std::move(show); }

  // What names the hub's screens (the profile chooser "SensorConfig") in the usage statistics;
  // nothing until set.
  void setScreenTracking(std::function<void(irr::gui::IGUIElement*, const std::string&)> tracking);

  // How the ready-made profile of the first-generation sensor unit finds out whether the unit
  // answers (it tells the user when not); without one the unit never answers.
  void setUnitConnectionTest(std::function<bool()> test);

  // Which of the device's own sensors deliver data, for the ready-made profiles that use them (set
  // before registerFactories, which makes the profiles); without one the device has none.
  void setDeviceSensorProbe(
      std::function<void(bool& gyroscope, bool& accelerometer, bool& magnetometer, bool& gnss)> probe);

 private:
  Context* context;
  std::unique_ptr<ContextScreenHost> screenHost;
  std::unique_ptr<ProfileEnvironment> environment;
  IPositionSimulationHost* simulation;
  std::function<void()> playbackGUI;
  std::unique_ptr<SensorManager> hub;
  std::unique_ptr<SensorSettingsScreens> screens;
};

#endif
