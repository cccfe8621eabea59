/*
 * Turns the stored settings into a set of running sensors and refreshes the shared flight data
 * from them in every frame. A load builds the sensors section by section, then gives each data
 * type a default, and only then captures records, weighs replays and makes the forwarders, since
 * those steps need the defaults or the finished sensors. Update polls the sensors, copies the
 * defaults' records into flightData and derives the shared values before any receiver is told. The
 * list sensors owns its objects, while defaultSensors merely points into it, so both are emptied
 * together.
 */
#include "SensorManager.h"

#include "IPanelNotices.h"
#include "IAircraftSource.h"
#include "ILogbookStep.h"
#include "ISensorDataReceiver.h"
#include "ISensorFactory.h"
#include "ISensorSettingsUI.h"
#include "NullSensor.h"
#include "ExtendedHeading_Data.h"
#include "Heading_Data.h"
#include "Position_Data.h"
#include "TrafficElement.h"
#include "UnitConverter.h"
#include "generalSettingsForm.h"
#include "iniSection.h"
#include "launchProgram.h"
#include "stringUtils.h"
#include "TrafficWarning.h"
#include "diagnostics.h"
#include "redrawRequest.h"
#include "settingsFormRange.h"
#include "storedCounts.h"
#include "timing.h"
#include "units.h"
#include "utf8.h"

#include <algorithm>
#include <cmath>

namespace {

const std::string GLOBAL;
// How long the notice of a failed save stays on screen (ms).
constexpr int SAVE_FAILURE_MS = 15000;

// Builds a stored key or section name: indexed('S', 3) gives "S3".
std::string indexed(char letter, int number) { return letter + std::to_string(number); }

// Text that is missing or unknown counts as level 1, between high (0) and low (2).
int iaqLevel(const std::string& text) {
  if (text == "high") return 0;
  if (text == "low") return 2;
  if (text == "off") return 3;
  return 1;
}

}  // namespace

// The class declares services before the parts built from it, so it is ready when they take a
// reference to it or read its units; keep that order. In the same way playback holds a reference
// to defaultSensors and sees every later change of the defaults.
SensorManager::SensorManager(SensorHubServices hubServices)
    : services(std::move(hubServices)),
      forwarders(services, [this](const std::wstring& text) { reportSaveFailure(text); }),
      deriver(services.units, [this] { deriveFlightValues(); }),
      playback(defaultSensors),
      autopilot(services, *this, [this](const std::wstring& text) { reportSaveFailure(text); }) {
  // tryShutdown calls runCommand without a check, and calling an empty std::function throws.
  if (!services.runCommand) services.runCommand = launchProgram;
  battery.setDirectories(services.batteryDirectories);
}

// Sensors and forwarders go first, then the factories that made the sensors; unload itself leaves
// the factories alone so that another load can follow.
SensorManager::~SensorManager() {
  unload();
  for (ISensorFactory* factory : sensorFactories) delete factory;
}

void SensorManager::addSensorFactory(ISensorFactory* factory) { sensorFactories.push_back(factory); }

void SensorManager::registerSensorDataReceiver(ISensorDataReceiver* receiver) { receivers.push_back(receiver); }

// An unknown receiver is ignored, and one registered twice loses one entry per call. Update
// iterates over this list, so a receiver must not register or unregister from within
// OnSensorUpdate.
void SensorManager::unregisterSensorDataReceiver(ISensorDataReceiver* receiver) {
  const auto entry = std::find(receivers.begin(), receivers.end(), receiver);
  if (entry != receivers.end()) receivers.erase(entry);
}

ISensor* SensorManager::getSensorInterface(int index) const {
  return index >= 0 && index < getSensorInterfaceCount() ? sensors[index] : nullptr;
}

std::vector<ISensor*> SensorManager::getSensorInterfaces(ISensorData::Type type) const {
  std::vector<ISensor*> result;
  for (ISensor* sensor : sensors)
    if (sensor->isDataTypeSupported(type)) result.push_back(sensor);
  return result;
}

ISensor* SensorManager::getDefaultSensor(ISensorData::Type type) const {
  const auto entry = defaultSensors.find(type);
  return entry != defaultSensors.end() ? entry->second : nullptr;
}

void SensorManager::keepResponsive() {
  if (services.keepResponsive) services.keepResponsive();
}

// Types without a default stay null in the array handed to capture, as before the first load.
void SensorManager::captureFlightData() {
  FlightData::DefaultSensors defaults{};
  for (const auto& entry : defaultSensors) defaults[entry.first] = entry.second;
  flightData.capture(defaults);
}

void SensorManager::loadSensorSettingsFromIni(IniFile* config, bool offerProfiles) {
  if (offerProfiles && settingsUI) settingsUI->chooseSensorConfigOverride(config);
  playback.beginLoad();
  // The null sensor has to land at index 0, where createSensors, chooseDefaults and pollSensors
  // expect it. The list must therefore be empty here, as unload leaves it.
  sensors.push_back(new NullSensor(dataFactories));
  readGlobalSettings(*config);
  const std::vector<ISensor*> bySection = createSensors(config);
  playback.endCreation();
  chooseDefaults(*config, bySection);
  // Consumers drawing before the first frame step see the new sensors' records.
  captureFlightData();
  playback.weighReplaysOfLoad();
  forwarders.createStoredForwarders(config, [this] { keepResponsive(); });
  // Cleared before deriving, because derive takes the range override from the pushed values and
  // one from before the load would otherwise survive in the result.
  pushed.clear();
  deriveFlightValues();
  if (services.panels) services.panels->onSensorsChanged();
  // Without an aircraft source the sensors are told of a null aircraft, so each OnAircraftChanged
  // has to accept one.
  Aircraft* aircraft = services.aircraft ? services.aircraft->getCurrentAircraft() : nullptr;
  OnAircraftChanged(aircraft);
}

// Works on a copy, so that what holdToForm changes for this reading does not reach the caller's
// settings. createSensors, in contrast, applies it to the caller's own object.
void SensorManager::readGlobalSettings(const IniFile& stored) {
  IniFile config = stored;
  holdToForm(config, GLOBAL, generalSettingsForm());
  deriver.readSettings(config);
  trafficWarningAltitude = getFromIniSection(config, GLOBAL, "trafficWarningAlitude", 0);
  trafficWarningsEnabled = getFromIniSection(config, GLOBAL, "enableTrafficWarnings", false);
  iaqSensitivity = iaqLevel(config.get(GLOBAL, "iaqSensitivity"));
}

// The result is indexed by section number and keeps a null for a section that built nothing, while
// sensors has no gaps. With a count of 4 and nothing built from S2, the result is {null sensor,
// S1, null, S3} and sensors is {null sensor, S1, S3}.
std::vector<ISensor*> SensorManager::createSensors(IniFile* config) {
  std::vector<ISensor*> bySection = {sensors[0]};
  const int count = storedSensorCount(*config);
  for (int i = 1; i < count; ++i) {
    const std::string section = indexed('S', i);
    const int factory = getFromIniSection(*config, section, "FactoryIndex", 0);
    bySection.push_back(nullptr);
    if (factory < 0 || factory >= static_cast<int>(sensorFactories.size())) continue;
    holdToForm(*config, section, sensorFactories[factory]->settingsForm());
    // Create takes no arguments: the factory builds from the set-up it loaded last. Both calls
    // must stay together for each section, as several sections may name the same factory.
    sensorFactories[factory]->loadSetupFromIni(config, section);
    ISensor* sensor = sensorFactories[factory]->Create();
    keepResponsive();
    // A kind that made nothing (one this build lacks) leaves its section to the null sensor.
    if (!sensor) continue;
    sensors.push_back(sensor);
    bySection.back() = sensor;
  }
  return bySection;
}

void SensorManager::chooseDefaults(const IniFile& config, const std::vector<ISensor*>& bySection) {
  // D<t> names a section, so a section that built nothing does not move the later ones.
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) {
    // A missing, negative or too large number, or a section without a sensor, ends at the null
    // sensor, so every type gets an entry. If S2 built nothing, D0 = 3 still picks the sensor of
    // S3, although that one is sensors[2].
    const int section = getFromIniSection(config, GLOBAL, indexed('D', t), 0);
    const bool valid = section >= 0 && section < static_cast<int>(bySection.size()) && bySection[section];
    defaultSensors[static_cast<ISensorData::Type>(t)] = valid ? bySection[section] : sensors[0];
  }
}

// Clearing flightData along with the sensors keeps consumers from reading on from records whose
// sensors are gone.
void SensorManager::unload() {
  forwarders.unload();
  for (ISensor* sensor : sensors) delete sensor;
  sensors.clear();
  defaultSensors.clear();
  flightData.clear();
}

// Zeros are skipped: 0, 2, 2 gives 2, whereas 0, 2, 3 gives 0 as soon as the 3 is met.
int SensorManager::findUsedSensorFactory(const IniFile* config) {
  int used = 0;
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) {
    const int index = getFromIniSection(*config, GLOBAL, indexed('D', t), 0);
    if (index == 0) continue;
    if (used != 0 && index != used) return 0;
    used = index;
  }
  return used;
}

bool SensorManager::selectSensorSettings(IniFile* config) {
  return settingsUI && settingsUI->selectSensorSettings(config);
}

// Changes only the settings; the running defaults follow at the next load. Types that the factory
// does not support keep their D<t>, and a section with an invalid factory number changes none.
void SensorManager::setAllPossibleDefaults(IniFile* config, int sensorIndex) {
  if (sensorIndex <= 0) {
    for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) config->set(GLOBAL, indexed('D', t), "0");
  } else {
    const int factory = getFromIniSection(*config, indexed('S', sensorIndex), "FactoryIndex", 0);
    if (factory >= 0 && factory < static_cast<int>(sensorFactories.size()))
      for (ISensorData::Type type : sensorFactories[factory]->getSupportedDataTypes())
        config->set(GLOBAL, indexed('D', type), std::to_string(sensorIndex));
  }
  if (settingsUI) settingsUI->onDefaultsWritten(config);
}

// Logged first, so the text is kept even when there are no panels to show it.
void SensorManager::reportSaveFailure(const std::wstring& text) {
  diagText(convertWStringToUtf8String(text) + "\n");
  if (services.panels) services.panels->setMessage(&saveMessageOwner, text, IPanelNotices::ALERT, SAVE_FAILURE_MS);
}

void SensorManager::OnAircraftChanged(Aircraft* aircraft) {
  for (ISensor* sensor : sensors) sensor->OnAircraftChanged(aircraft);
}

// OnCalibrate stands before any in the expression, so that each sensor is called; the other way
// round, the first success would skip the rest.
bool SensorManager::OnCalibrationButtonPressed() {
  bool any = false;
  for (ISensor* sensor : sensors) any = sensor->OnCalibrate() || any;
  return any;
}

bool SensorManager::getCalibrationLabel(std::wstring& label) const {
  ISensor* attitude = getDefaultSensor(ISensorData::ATTITUDE);
  if (!attitude) return false;
  label = attitude->getCalibLabelOverride();
  return true;
}

// The hooks run before the command, while the sensors can still finish their work. A failed start
// is only logged.
void SensorManager::tryShutdown() {
  for (ISensor* sensor : sensors) sensor->OnShutdown();
  diag("tryShutdown\n");
  // The shut-down program is started directly: no shell reads its arguments.
  const int failure = services.runCommand({"shutdown", "now"});
  if (failure != 0) diag("The system could not be shut down (error %d)\n", failure);
}

void SensorManager::OnScreenChanged() {
  if (settingsUI) settingsUI->onScreenChanged();
  for (ISensorFactory* factory : sensorFactories) factory->OnScreenChanged();
  forwarders.OnScreenChanged();
  for (ISensor* sensor : sensors) sensor->OnScreenChanged();
}

// Apart from panels, these are pointers to the hub or its members, so a driver must not use them
// after the hub is gone.
SensorDriverServices SensorManager::driverServices() {
  SensorDriverServices drivers;
  drivers.records = &dataFactories;
  drivers.panels = services.panels;
  drivers.sensors = this;
  drivers.autopilot = &autopilot;
  drivers.altimeter = &deriver;
  drivers.pushed = &pushed;
  drivers.radios = this;
  drivers.airQuality = this;
  drivers.playback = &playback;
  drivers.flight = &flightData;
  return drivers;
}

void SensorManager::Update() {
  battery.step(services.panels, this);
  pollSensors();
  captureFlightData();
  updateOverallWarning();
  // Has to precede deriveFlightValues, which uses the filter as it stands and, being const, does
  // not feed it.
  deriver.feedVerticalSpeed(flightData, getSecs());
  // Before the derived values: the track in the user's reference is turned by it.
  deriver.handleMagneticVariation(flightData);
  deriveFlightValues();
  showTrafficWarning();
  for (ISensorDataReceiver* receiver : receivers) receiver->OnSensorUpdate(this);
  if (services.logbook) services.logbook->update();
}

void SensorManager::pollSensors() {
  // A still screen lets the loop sleep long unless a sensor reads a link in its pass that nothing
  // announces; the sensors' receivers announce their input by themselves.
  setLoopPollsInput(std::any_of(sensors.begin(), sensors.end(), [](ISensor* sensor) { return sensor->pollsForInput(); }));
  for (size_t i = 0; i < sensors.size(); ++i) {
    if (!sensors[i]->Update()) continue;
    // New values change what the instruments show.
    requestRedraw();
    // The null sensor may ask for a redraw, but its records are never forwarded.
    if (i == 0) continue;
    forwarders.forward(sensors[i]);
  }
  // After the reading, so that what came meanwhile is told at once.
  inputHandles.clear();
  for (ISensor* sensor : sensors) sensor->addInputHandles(inputHandles);
  setLoopInputHandles(inputHandles);
}

// Starts again from GOOD in each frame, so a warning disappears once its sensor withdraws it.
// std::max needs the levels to be ordered from good to worst.
void SensorManager::updateOverallWarning() {
  overallWarning = ISensor::GOOD;
  for (ISensorData::Type type : {ISensorData::POSITION, ISensorData::ATTITUDE, ISensorData::HEADING,
                                 ISensorData::ALTITUDE}) {
    ISensor* sensor = getDefaultSensor(type);
    if (sensor) overallWarning = std::max(overallWarning, sensor->getWarning(type));
  }
}

void SensorManager::showTrafficWarning() {
  const std::vector<TrafficElement>* traffic = flightData.traffic();
  const Position_Data* position = flightData.position();
  if (!traffic || !position || !trafficWarningsEnabled) return;
  TrafficWarning::Own own;
  own.position = ChartPosition{position->longitude, position->latitude};
  const ExtendedHeading_Data* extended = flightData.headings();
  const Heading_Data* heading = flightData.heading();
  // The true heading is preferred; a NaN there falls back to the plain heading record, if there is
  // one.
  if (extended && !std::isnan(extended->trueHeading)) {
    own.hasHeading = true;
    own.heading = extended->trueHeading;
  } else if (heading) {
    own.hasHeading = true;
    own.heading = heading->heading;
  }
  if (services.aircraft) {
    own.hasAircraft = services.aircraft->getCurrentIdentity(own.icaoAddress, own.callsign);
    own.callsign = convertStringToUpper(own.callsign);
  }
  const units::UnitConverter* converter = services.units;
  // Factor and label have to describe the same unit; without a converter both stand for metres.
  const double factor = units::perMetre(units::lengthUnitOf(converter, units::ALTITUDE, units::METRES));
  const std::wstring label = converter ? converter->getDefaultUnitLabel(units::ALTITUDE) : L"m";
  TrafficWarning warning(flightData, trafficWarningAltitude, factor, label);
  std::wstring text;
  int colour = 0;
  // evaluate comes first and so runs even without panels. While it returns true, the message is
  // set anew in each frame for 5000 ms.
  if (warning.evaluate(*traffic, own, text, colour) && services.panels)
    services.panels->setMessage(&trafficMessageOwner, text, colour, 5000);
}

// Writes only to the given target, so it can also serve records other than the hub's own. The
// range override is added here because it comes from the pushed values, which the deriver is not
// given.
void SensorManager::derive(const FlightData& records, FlightData::Derived& into) const {
  deriver.derive(records, into);
  into.rangeOverride = pushed.getRangeSpecificationOverride();
}
