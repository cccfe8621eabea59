#include "SensorManager.h"

#include "IConfigOverride.h"
#include "IPanelNotices.h"
#include "IAircraftSource.h"
#include "ILogbookStep.h"
#include "ISeekableSensor.h"
#include "ISensorDataReceiver.h"
#include "ISensorFactory.h"
#include "ISensorForwarder.h"
#include "ISensorForwarderFactory.h"
#include "ISensorSettingsUI.h"
#include "NullSensor.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "ExtendedHeading_Data.h"
#include "Heading_Data.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "Temperature_Data.h"
#include "TrafficElement.h"
#include "UnitConverter.h"
#include "generalSettingsForm.h"
#include "geoid.h"
#include "iniSection.h"
#include "launchProgram.h"
#include "magneticModel.h"
#include "mathUtils.h"
#include "stringUtils.h"
#include "TrafficWarning.h"
#include "VerticalSpeed_Data.h"
#include "airData.h"
#include "diagnostics.h"
#include "iniLastGoodCopy.h"
#include "redrawRequest.h"
#include "settingsFormRange.h"
#include "storedCounts.h"
#include "syncMaybe.h"
#include "timing.h"
#include "units.h"
#include "utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <limits>

namespace {

const std::string GLOBAL;
// Decay constants of the vertical-speed filter: a value loses half its weight in 2.5 s when
// derived from pressure (noisier), in 2 s otherwise.
constexpr double PRESSURE_HALF_LIFE = 2.5;
constexpr double RECORD_HALF_LIFE = 2.0;
constexpr double FILTER_MIN_STEP = 0.0001;
// How long the notice of a failed save stays on screen (ms).
constexpr int SAVE_FAILURE_MS = 15000;

std::string indexed(char letter, int number) { return letter + std::to_string(number); }

// -1 without a usable pressure, air speed and outside temperature.
double trueAirspeedOf(const FlightData& records) {
  const Pressure_Data* pressure = records.suitablePressure();
  const AirSpeed_Data* airspeed = records.airSpeed();
  const Temperature_Data* temperature = records.outsideTemperature();
  if (!pressure || !airspeed || !temperature) return -1.0;
  if (!(temperature->temperature > -280.0) || !(airspeed->airSpeed >= 0.0) || !(pressure->pressure >= 0.0)) return -1.0;
  return calcTrueAirspeedFromIndicated(airspeed->airSpeed, pressure->pressure, temperature->temperature);
}

double magneticTrackOf(double heading, double variation) {
  const double track = std::fmod(heading - variation, 360.0);
  return track < 0.0 ? track + 360.0 : track;
}

int iaqLevel(const std::string& text) {
  if (text == "high") return 0;
  if (text == "low") return 2;
  if (text == "off") return 3;
  return 1;
}

}  // namespace

SensorManager::SensorManager(SensorHubServices hubServices)
    : services(std::move(hubServices)),
      lastPressureAltitude(std::numeric_limits<double>::lowest()),
      verticalSpeedFilter(std::log(2.0) / RECORD_HALF_LIFE, FILTER_MIN_STEP),
      autopilotConfig(services.getPath("data/autopilotConfig.ini")) {
  if (!services.runCommand) services.runCommand = launchProgram;
  battery.setDirectories(services.batteryDirectories);
}

SensorManager::~SensorManager() {
  unload();
  for (ISensorFactory* factory : sensorFactories) delete factory;
  for (ISensorForwarderFactory* factory : forwarderFactories) delete factory;
}

void SensorManager::addSensorFactory(ISensorFactory* factory) { sensorFactories.push_back(factory); }

void SensorManager::addSensorForwarderFactory(ISensorForwarderFactory* factory) {
  forwarderFactories.push_back(factory);
}

void SensorManager::addSensorDataFactory(ISensorData::Type type, ISensorDataFactory* factory) {
  dataFactories.add(type, factory);
}

void SensorManager::addSensorConfigOverride(IConfigOverride* profile) { configOverrides.emplace_back(profile); }

void SensorManager::addSensorConfigOverrideSection(const std::wstring& title) {
  configOverrideSections.emplace_back(title, static_cast<unsigned>(configOverrides.size()));
}

unsigned SensorManager::getConfigOverrideSectionSize(unsigned section) const {
  if (section >= configOverrideSections.size()) return 0;
  const unsigned first = configOverrideSections[section].second;
  const unsigned end = section + 1 < configOverrideSections.size() ? configOverrideSections[section + 1].second
                                                                     : static_cast<unsigned>(configOverrides.size());
  return end > first ? end - first : 0;
}

void SensorManager::registerSensorDataReceiver(ISensorDataReceiver* receiver) { receivers.push_back(receiver); }

void SensorManager::unregisterSensorDataReceiver(ISensorDataReceiver* receiver) {
  const auto entry = std::find(receivers.begin(), receivers.end(), receiver);
  if (entry != receivers.end()) receivers.erase(entry);
}

void SensorManager::registerSeekableSensor(ISeekableSensor* sensor) {
  if (loadingSensors) {
    seekablesOfLoad.push_back(sensor);
    return;
  }
  weighSeekable(sensor);
}

void SensorManager::weighSeekable(ISeekableSensor* sensor) {
  const int count = static_cast<int>(std::count_if(defaultSensors.begin(), defaultSensors.end(),
                                                   [sensor](const auto& entry) { return entry.second == sensor; }));
  if (count <= primarySeekableScore) return;
  primarySeekable = sensor;
  primarySeekableScore = count;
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

ISensorData* SensorManager::currentRecord(ISensorData::Type type) const {
  ISensor* sensor = getDefaultSensor(type);
  return sensor ? sensor->getData(type) : nullptr;
}

void SensorManager::keepResponsive() {
  if (services.keepResponsive) services.keepResponsive();
}

void SensorManager::captureFlightData() {
  FlightData::DefaultSensors defaults{};
  for (const auto& entry : defaultSensors) defaults[entry.first] = entry.second;
  flightData.capture(defaults);
}

void SensorManager::loadSensorSettingsFromIni(IniFile* config, bool offerProfiles) {
  if (offerProfiles && settingsUI) settingsUI->chooseSensorConfigOverride(config);
  primarySeekable = nullptr;
  primarySeekableScore = -1;
  sensors.push_back(new NullSensor(dataFactories));
  readGlobalSettings(*config);
  loadingSensors = true;
  const std::vector<ISensor*> bySection = createSensors(config);
  loadingSensors = false;
  chooseDefaults(*config, bySection);
  // Consumers drawing before the first frame step see the new sensors' records.
  captureFlightData();
  for (ISeekableSensor* seekable : seekablesOfLoad) weighSeekable(seekable);
  seekablesOfLoad.clear();
  createStoredForwarders(config);
  overrideBatteryLevels.clear();
  overrideBatteryWarningLevels.clear();
  overrideWarningLevels.clear();
  rangeOverride = RangeSpecification();
  extraData = RPCSensorAPI::GenericValues();
  deriveFlightValues();
  if (services.panels) services.panels->onSensorsChanged();
  Aircraft* aircraft = services.aircraft ? services.aircraft->getCurrentAircraft() : nullptr;
  OnAircraftChanged(aircraft);
}

void SensorManager::readGlobalSettings(const IniFile& stored) {
  IniFile config = stored;
  holdToForm(config, GLOBAL, generalSettingsForm());
  trackReference = config.get(GLOBAL, "trackMode") == "Magnetic North" ? MAGNETIC_NORTH : TRUE_NORTH;
  deriveVerticalSpeedFromPressure = getFromIniSection(config, GLOBAL, "deriveVerticalSpeedFromPressure", true);
  verticalSpeedFilter.setWeightParameters(0.5, deriveVerticalSpeedFromPressure ? PRESSURE_HALF_LIFE : RECORD_HALF_LIFE,
                                          FILTER_MIN_STEP);
  trafficWarningAltitude = getFromIniSection(config, GLOBAL, "trafficWarningAlitude", 0);
  trafficWarningsEnabled = getFromIniSection(config, GLOBAL, "enableTrafficWarnings", false);
  iaqSensitivity = iaqLevel(config.get(GLOBAL, "iaqSensitivity"));
}

std::vector<ISensor*> SensorManager::createSensors(IniFile* config) {
  std::vector<ISensor*> bySection = {sensors[0]};
  const int count = storedSensorCount(*config);
  for (int i = 1; i < count; ++i) {
    const std::string section = indexed('S', i);
    const int factory = getFromIniSection(*config, section, "FactoryIndex", 0);
    bySection.push_back(nullptr);
    if (factory < 0 || factory >= static_cast<int>(sensorFactories.size())) continue;
    holdToForm(*config, section, sensorFactories[factory]->settingsForm());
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
    const int section = getFromIniSection(config, GLOBAL, indexed('D', t), 0);
    const bool valid = section >= 0 && section < static_cast<int>(bySection.size()) && bySection[section];
    defaultSensors[static_cast<ISensorData::Type>(t)] = valid ? bySection[section] : sensors[0];
  }
}

void SensorManager::createStoredForwarders(IniFile* config) {
  const int count = storedForwarderCount(*config);
  for (int j = 0; j < count; ++j) {
    const std::string section = indexed('F', j);
    ISensorForwarderFactory* factory = getForwarderFactory(getFromIniSection(*config, section, "ForwarderFactory", 0));
    if (!factory || !factory->loadSetupFromIni(config, section)) continue;
    ISensorForwarder* forwarder = factory->Create();
    keepResponsive();
    if (forwarder) forwarders.emplace_back(forwarder, j);
  }
}

void SensorManager::unload() {
  for (auto& entry : forwarders) delete entry.first;
  forwarders.clear();
  for (ISensor* sensor : sensors) delete sensor;
  sensors.clear();
  defaultSensors.clear();
  flightData.clear();
}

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

ISensorForwarder* SensorManager::getSensorForwarder(int entry) const {
  return entry >= 0 && entry < getSensorForwarderCount() ? forwarders[entry].first : nullptr;
}

int SensorManager::getSensorForwarderSection(int entry) const {
  return entry >= 0 && entry < getSensorForwarderCount() ? forwarders[entry].second : -1;
}

ISensorForwarderFactory* SensorManager::getForwarderFactory(int index) const {
  return index >= 0 && index < getForwarderFactoryCount() ? forwarderFactories[index] : nullptr;
}

void SensorManager::setAllForwarderPause(bool pause) {
  for (auto& entry : forwarders) entry.first->setPause(pause);
}

void SensorManager::addSensorForwarder(ISensorForwarder* forwarder, int sectionNumber) {
  forwarders.emplace_back(forwarder, sectionNumber);
}

bool SensorManager::addSensorForwarder(int factoryIndex, ISensorForwarder* forwarder) {
  ISensorForwarderFactory* factory = getForwarderFactory(factoryIndex);
  const std::string path = services.getPath("data/config.ini");
  IniFile file(path);
  const int count = storedForwarderCount(file);
  const std::string section = indexed('F', count);
  if (!factory || !factory->saveSetupToIni(&file, section)) {
    forwarders.emplace_back(forwarder, -1);
    return true;
  }
  file.set(GLOBAL, "ForwarderCount", std::to_string(count + 1));
  file.set(section, "ForwarderFactory", std::to_string(factoryIndex));
  file.set(section, "ForwarderFactoryName", factory->getName());
  if (!saveKeepingCopy(file, path)) {
    // Nothing was stored: the forwarder names no section, so that later stores and deletions
    // keep to what the file holds.
    forwarders.emplace_back(forwarder, -1);
    reportSaveFailure(L"Error: the forwarder could not be stored in " + convertUtf8ToWString(path) +
                      L". It forwards until the program ends.");
    return false;
  }
  syncMaybe();
  forwarders.emplace_back(forwarder, count);
  return true;
}

bool SensorManager::deleteSensorForwarder(int entry) {
  if (entry < 0 || entry >= getSensorForwarderCount()) return true;
  const int section = forwarders[entry].second;
  bool removed = true;
  if (section >= 0) {
    const std::string path = services.getPath("data/config.ini");
    IniFile file(path);
    const int count = storedForwarderCount(file);
    file.removeSection(indexed('F', section));
    for (int j = section + 1; j < count; ++j) file.moveSection(indexed('F', j), indexed('F', j - 1));
    file.set(GLOBAL, "ForwarderCount", std::to_string(std::max(count - 1, 0)));
    removed = saveKeepingCopy(file, path);
    if (removed) {
      syncMaybe();
      for (auto& other : forwarders)
        if (other.second > section) --other.second;
    } else {
      // The file still holds every section where it was: the others keep naming theirs.
      reportSaveFailure(L"Error: the forwarder could not be removed from " + convertUtf8ToWString(path) +
                        L". It stops now but returns at the next start.");
    }
  }
  delete forwarders[entry].first;
  forwarders.erase(forwarders.begin() + entry);
  return removed;
}

void SensorManager::reportSaveFailure(const std::wstring& text) {
  diagText(convertWStringToUtf8String(text) + "\n");
  if (services.panels) services.panels->setMessage(&saveMessageOwner, text, IPanelNotices::ALERT, SAVE_FAILURE_MS);
}

void SensorManager::OnAircraftChanged(Aircraft* aircraft) {
  for (ISensor* sensor : sensors) sensor->OnAircraftChanged(aircraft);
}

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
  for (ISensorForwarderFactory* factory : forwarderFactories) factory->OnScreenChanged();
  for (ISensor* sensor : sensors) sensor->OnScreenChanged();
}

SensorDriverServices SensorManager::driverServices() {
  SensorDriverServices drivers;
  drivers.records = this;
  drivers.panels = services.panels;
  drivers.sensors = this;
  drivers.autopilot = this;
  drivers.altimeter = this;
  drivers.pushed = this;
  drivers.radios = this;
  drivers.airQuality = this;
  drivers.playback = this;
  drivers.flight = &flightData;
  return drivers;
}

bool SensorManager::writeAutopilotConfig() {
  const std::string path = services.getPath("data/autopilotConfig.ini");
  if (!autopilotConfig.save(path)) {
    reportSaveFailure(L"Error: the autopilot settings could not be written to " + convertUtf8ToWString(path) +
                      L". They apply until the program ends.");
    return false;
  }
  syncMaybe();
  return true;
}

void SensorManager::Update() {
  battery.step(services.panels, this);
  pollSensors();
  captureFlightData();
  updateOverallWarning();
  feedVerticalSpeed(getSecs());
  // Before the derived values: the track in the user's reference is turned by it.
  handleMagneticVariation();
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
    if (i == 0) continue;
    for (auto& entry : forwarders) entry.first->forward(sensors[i]);
  }
  // After the reading, so that what came meanwhile is told at once.
  inputHandles.clear();
  for (ISensor* sensor : sensors) sensor->addInputHandles(inputHandles);
  setLoopInputHandles(inputHandles);
}

void SensorManager::updateOverallWarning() {
  overallWarning = ISensor::GOOD;
  for (ISensorData::Type type : {ISensorData::POSITION, ISensorData::ATTITUDE, ISensorData::HEADING,
                                 ISensorData::ALTITUDE}) {
    ISensor* sensor = getDefaultSensor(type);
    if (sensor) overallWarning = std::max(overallWarning, sensor->getWarning(type));
  }
}

void SensorManager::feedVerticalSpeed(double now) {
  const Pressure_Data* pressure = flightData.suitablePressure();
  if (deriveVerticalSpeedFromPressure && pressure && pressure->pressure >= 0) {
    feedPressureVerticalSpeed(*pressure, now);
    return;
  }
  const VerticalSpeed_Data* record = flightData.verticalSpeed();
  if (!record || record->timeStamp == lastVerticalSpeedTimeStamp) return;
  lastVerticalSpeedTimeStamp = record->timeStamp;
  verticalSpeedFilter.update(record->verticalSpeed, now);
}

void SensorManager::feedPressureVerticalSpeed(const Pressure_Data& pressure, double now) {
  if (pressure.timeStamp == lastPressureTimeStamp) return;
  const double altitude = calcAltitudeFromPressure(pressure.pressure, units::STANDARD_PRESSURE_HECTOPASCAL);
  const unsigned dt = TimeDiff(pressure.timeStamp, lastPressureTimeStamp);
  // Two records of the same stamp never reach here, so dt is not 0.
  if (lastPressureAltitude != std::numeric_limits<double>::lowest() && dt != 0) {
    verticalSpeedFilter.update((altitude - lastPressureAltitude) / (dt / 1000.0), now);
    lastVerticalSpeedTimeStamp = lastPressureTimeStamp / 2 + pressure.timeStamp / 2;
  }
  lastPressureAltitude = altitude;
  lastPressureTimeStamp = pressure.timeStamp;
}

void SensorManager::showTrafficWarning() {
  const std::vector<TrafficElement>* traffic = flightData.traffic();
  const Position_Data* position = flightData.position();
  if (!traffic || !position || !trafficWarningsEnabled) return;
  TrafficWarning::Own own;
  own.position = ChartPosition{position->longitude, position->latitude};
  const ExtendedHeading_Data* extended = flightData.headings();
  const Heading_Data* heading = flightData.heading();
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
  const double factor = units::perMetre(units::lengthUnitOf(converter, units::ALTITUDE, units::METRES));
  const std::wstring label = converter ? converter->getDefaultUnitLabel(units::ALTITUDE) : L"m";
  TrafficWarning warning(flightData, trafficWarningAltitude, factor, label);
  std::wstring text;
  int colour = 0;
  if (warning.evaluate(*traffic, own, text, colour) && services.panels)
    services.panels->setMessage(&trafficMessageOwner, text, colour, 5000);
}

void SensorManager::setFallbackSeaLevelPressure(double hPa) {
  if (hPa == fallbackSeaLevelPressure) return;
  fallbackSeaLevelPressure = hPa;
  deriveFlightValues();
  requestRedraw();
}

void SensorManager::setForceAltimeterFallback(bool force) {
  if (force == forceAltimeterFallback) return;
  forceAltimeterFallback = force;
  deriveFlightValues();
  requestRedraw();
}

void SensorManager::setForceGNSSAltitude(bool force) {
  if (force == forceGNSSAltitude) return;
  forceGNSSAltitude = force;
  deriveFlightValues();
  requestRedraw();
}

void SensorManager::derive(const FlightData& records, FlightData::Derived& into) const {
  const Pressure_Data* pressure = records.suitablePressure();
  const bool manualSetting = pressure && forceAltimeterFallback && !forceGNSSAltitude;
  into.indicatedAltitude = indicatedAltitude(records);
  into.indicatedAltitudeSource = manualSetting ? pressure->getType() : ISensorData::ALTITUDE;
  writeAltimeterSetting(manualSetting, into.altimeterSetting);
  into.seaLevelPressure = seaLevelPressure(records);
  into.trueAirspeed = trueAirspeedOf(records);
  into.verticalSpeed = verticalSpeedFilter.getValue();
  const bool pressureRate = pressure && deriveVerticalSpeedFromPressure && pressure->pressure >= 0;
  into.verticalSpeedSource = pressureRate ? pressure->getType() : ISensorData::VERTICAL_SPEED;
  const Heading_Data* heading = records.heading();
  into.magneticVariation = magneticVariation;
  into.magneticVariationAvailable = variationAvailable && heading;
  into.magneticReference = trackReference == MAGNETIC_NORTH;
  into.magneticTrack = heading ? magneticTrackOf(heading->heading, magneticVariation) : 0.0;
  const bool magnetic = into.magneticReference && variationAvailable;
  into.desiredTrack = !heading ? 0.0 : magnetic ? into.magneticTrack : heading->heading;
  into.rangeOverride = rangeOverride;
}

double SensorManager::indicatedAltitude(const FlightData& records) const {
  const Pressure_Data* pressure = records.suitablePressure();
  if (pressure && forceAltimeterFallback && !forceGNSSAltitude)
    return calcAltitudeFromPressure(pressure->pressure, fallbackSeaLevelPressure);
  const Altitude_Data* altitude = records.altitude();
  return altitude ? altitude->altitude : -1.0;
}

// Into the string's kept storage: a frame allocates nothing once it has held the longest text.
void SensorManager::writeAltimeterSetting(bool manual, std::wstring& into) const {
  if (!manual) {
    into.assign(L"GPS/GNSS");
    return;
  }
  const bool inchesOfMercury =
      units::pressureUnitOf(services.units, units::HECTOPASCALS) == units::INCHES_OF_MERCURY;
  wchar_t text[32];
  if (inchesOfMercury)
    std::swprintf(text, 32, L"%.2f", fallbackSeaLevelPressure * units::INCHES_OF_MERCURY_PER_HECTOPASCAL);
  else
    std::swprintf(text, 32, L"%ld", std::lround(fallbackSeaLevelPressure));
  into.assign(text);
}

double SensorManager::seaLevelPressure(const FlightData& records) const {
  if (forceAltimeterFallback) return fallbackSeaLevelPressure;
  const Altitude_Data* altitude = records.altitude();
  const Pressure_Data* pressure = records.suitablePressure();
  return altitude && pressure ? calcSeaLevelPressure(altitude->altitude, pressure->pressure) : fallbackSeaLevelPressure;
}

void SensorManager::handleMagneticVariation() {
  const Position_Data* position = flightData.position();
  const Altitude_Data* altitude = flightData.altitude();
  if (!position || !altitude) return;
  const ChartPosition here{position->longitude, position->latitude};
  if (variationAvailable && calcDistance2(variationPosition, here) <= 1000.0) return;
  variationAvailable = true;
  variationPosition = here;
  const double ellipsoidHeight = calcWGS84EllipsoidFromMSL(altitude->altitude, here.longitude, here.latitude);
  magneticVariation = calcMagneticVariation(createMagTransform(here, ellipsoidHeight)) * DEGREES_PER_RADIAN;
}
