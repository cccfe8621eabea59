/*
 * Holds what a sensor is made from, namely its settings, the estimator registry and the shared
 * screens, and hands it over as a bundle of services in Create. loadSetupFromIni or the setup
 * screen fills the settings beforehand, and the next sensor made receives them. The bundle points
 * into this object, so the factory has to outlive its sensors.
 */
#include "FlightStateIMUFactory.h"

#include "Context.h"
#include "FlightStateIMU.h"
#include "FlightStateIMUSetupScreen.h"
#include "FlightStateScreens.h"
#include "FusionScreens.h"
#include "InstallationCalibration.h"
#include "SettingsFormRunner.h"

// FlightStateIMU also uses this text as the section of its autopilot configuration, so a changed
// name no longer finds values stored under the old one.
const char* const FlightStateIMUFactory::name = "Vedurire VezuvuRevuzi";

// Members are initialised in the order the class declares them, and several take earlier ones:
// autopilot needs autopilotForms, fusionScreens needs bluetooth, and flightStateScreens needs
// registry and fusionScreens. getPanels reads the hub member, which therefore comes first.
FlightStateIMUFactory::FlightStateIMUFactory(Context* context, const SensorDriverServices& hub, IModalScreenHost* screenHost,
                                             IWifiSensorUnitFactory* wifiUnits)
    : context(context),
      hub(hub),
      screenHost(screenHost),
      wifiUnits(wifiUnits),
      autopilotForms(context && context->getIrrlichtDevice() ? new SettingsFormRunner(context, screenHost, getPanels())
                                                             : nullptr),
      autopilot(hub.autopilot, autopilotForms.get()),
      fusionScreens(new FusionScreens(context, screenHost, getPanels(), &bluetooth)),
      flightStateScreens(new FlightStateScreens(context, screenHost, getPanels(), registry, wifiUnits,
                                                    fusionScreens.get())) {
  // Without an engine device the screen stays null; setup then returns false and OnScreenChanged
  // does nothing.
  if (context && context->getIrrlichtDevice())
    screen.reset(new FlightStateIMUSetupScreen(context, screenHost, getPanels(), registry));
}

// Defined here because the header only declares the screen classes, and unique_ptr needs the
// complete types to delete them.
FlightStateIMUFactory::~FlightStateIMUFactory() = default;

void FlightStateIMUFactory::OnScreenChanged() {
  if (screen) screen->onScreenChanged();
}

bool FlightStateIMUFactory::setup(IniFile* ini, const std::string& section) {
  return screen && screen->run(ini, section, settings);
}

ISensor* FlightStateIMUFactory::Create() {
  FlightStateIMU::Services services;
  services.autopilot = &autopilot;
  services.activeRadio = hub.radios;
  services.panels = getPanels();
  services.fusionScreens = fusionScreens.get();
  services.screens = flightStateScreens.get();
  services.wifiUnits = wifiUnits;
  services.registry = &registry;
  services.aircraft = aircraft;
  // Without a context, paths and calibrationFile keep the defaults of Services.
  if (context) {
    services.paths = context->pathResolver;
    services.calibrationFile = context->getPath("data/calibration.ini");
  }
  return new FlightStateIMU(settings.configMode, this, services, settings,
                            InstallationCalibration::forContext(context, hub, screenHost));
}

std::vector<ISensorData::Type> FlightStateIMUFactory::getSupportedDataTypes() {
  return {ISensorData::GPS,        ISensorData::ATTITUDE,           ISensorData::HEADING,
          ISensorData::ACCELERATION, ISensorData::POSITION,         ISensorData::ALTITUDE,
          ISensorData::GROUND_SPEED, ISensorData::VERTICAL_SPEED,   ISensorData::TURN_RATE,
          ISensorData::RAW,        ISensorData::OUTSIDE_TEMPERATURE, ISensorData::INSIDE_TEMPERATURE,
          ISensorData::INSIDE_PRESSURE, ISensorData::OUTSIDE_PRESSURE, ISensorData::AIR_SPEED,
          ISensorData::TRAFFIC,    ISensorData::LOCALIZER,          ISensorData::GLIDESLOPE,
          ISensorData::UAT_UPLINK, ISensorData::ANGLE_OF_ATTACK,    ISensorData::TRUE_AND_MAGNETIC_HEADING,
          ISensorData::ENGINE_DATA, ISensorData::WIDEBAND_DATA};
}

// The first test is a range over the enum's order, so a type inserted between GPS and TURN_RATE
// would be accepted without a change here.
bool FlightStateIMUFactory::isDataTypeSupported(ISensorData::Type type) {
  return (type >= ISensorData::GPS && type <= ISensorData::TURN_RATE) || type == ISensorData::INSIDE_PRESSURE ||
         type == ISensorData::INSIDE_TEMPERATURE || type == ISensorData::RAW || type == ISensorData::TRAFFIC ||
         type == ISensorData::UAT_UPLINK;
}
