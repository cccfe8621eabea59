#ifndef VANTREL_SENSORMANAGER_H
#define VANTREL_SENSORMANAGER_H

#include "BatteryMonitor.h"
#include "ChartPosition.h"
#include "EfficientLowPassFilter.h"
#include "FlightData.h"
#include "IActiveRadio.h"
#include "IAirQualitySetting.h"
#include "IAltimeterSetting.h"
#include "IAutopilotSource.h"
#include "IBatteryStatus.h"
#include "IPushedSensorValues.h"
#include "ISensorForwarding.h"
#include "ISensorHubControl.h"
#include "ISensorList.h"
#include "ISensorPlayback.h"
#include "ISensorRecordFactory.h"
#include "IniFile.h"
#include "ISensor.h"
#include "RPCSensorAPI.h"
#include "ISensorData.h"
#include "SensorDataFactories.h"
#include "SensorDriverServices.h"
#include "SensorHubServices.h"
#include "units.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Aircraft;
class IConfigOverride;
class IRadioManager;
class ISeekableSensor;
class ISensorDataReceiver;
class ISensorFactory;
class ISensorForwarder;
class ISensorForwarderFactory;
class ISensorSettingsUI;
class Pressure_Data;

// The one sensor hub: it keeps the registered factories, builds the configured sensors and
// forwarders from the sensor part of the settings, chooses the default sensor of every data type,
// polls everything once per frame, copies the default sensors' records into the frame's flight
// data and derives the values that several instruments share. Panels, maps and renderers read the
// flight data (getFlightData), not the sensors. Main thread only.
//
// Stored keys (unnamed section unless told): "SensorCount" n, sensors in sections S1..S<n-1> with
// "FactoryIndex"; D<t> the sensor index of the default of type t; "ForwarderCount" m, forwarders in
// F0..F<m-1> with "ForwarderFactory"; "trackMode", "deriveVerticalSpeedFromPressure",
// "trafficWarningAlitude", "enableTrafficWarnings", "iaqSensitivity".
//
// Its users outside the sensor set-up reach it through the small interfaces it implements (the
// drivers through driverServices()).
class SensorManager : public ISensorRecordFactory,
                      public IActiveRadio,
                      public IAirQualitySetting,
                      public ISensorList,
                      public IAutopilotSource,
                      public IPushedSensorValues,
                      public IAltimeterSetting,
                      public IBatteryStatus,
                      public ISensorPlayback,
                      public ISensorForwarding,
                      public ISensorHubControl {
 public:
  enum TrackBearingReference { TRUE_NORTH = 0, MAGNETIC_NORTH = 1 };
  using PLAYBACK_STATE = ISensorPlayback::State;
  using RangeSpecification = FlightData::RangeSpecification;

  explicit SensorManager(SensorHubServices services);
  ~SensorManager() override;
  SensorManager(const SensorManager&) = delete;
  SensorManager& operator=(const SensorManager&) = delete;

  // Registrations, in the orders stored settings depend on; the hub owns what it is given.
  void addSensorFactory(ISensorFactory* factory);
  void addSensorForwarderFactory(ISensorForwarderFactory* factory);
  // Replaces (and deletes) an earlier factory of the type; a type outside 0..24 is refused.
  void addSensorDataFactory(ISensorData::Type type, ISensorDataFactory* factory);
  // The record factories of all 25 types, in type order.
  void addStandardDataFactories() { dataFactories.addStandardFactories(); }
  void addSensorConfigOverride(IConfigOverride* profile);
  // Opens a titled section of the profile chooser starting at the next profile.
  void addSensorConfigOverrideSection(const std::wstring& title);
  unsigned getConfigOverrideSectionSize(unsigned section) const;
  const std::vector<std::unique_ptr<IConfigOverride>>& getConfigOverrides() const { return configOverrides; }
  const std::vector<std::pair<std::wstring, unsigned>>& getConfigOverrideSections() const {
    return configOverrideSections;
  }
  void registerSensorDataReceiver(ISensorDataReceiver* receiver);
  void unregisterSensorDataReceiver(ISensorDataReceiver* receiver);
  void registerSeekableSensor(ISeekableSensor* sensor) override;
  // The profile chooser and the set-up screen; not owned.
  void setSettingsUI(ISensorSettingsUI* ui) { settingsUI = ui; }

  // Sensors and data types.
  const std::vector<ISensorFactory*>& getSensorFactories() const { return sensorFactories; }
  int getSensorInterfaceCount() const override { return static_cast<int>(sensors.size()); }
  ISensor* getSensorInterface(int index) const override;
  std::vector<ISensor*> getSensorInterfaces(ISensorData::Type type) const;
  // Never null for a type 0..24 while sensors are loaded.
  ISensor* getDefaultSensor(ISensorData::Type type) const override;
  ISensorDataFactory* getSensorDataFactory(ISensorData::Type type) const override { return dataFactories.get(type); }
  // A new empty record of the type, owned by the caller; null without a factory.
  ISensorData* createSensorData(ISensorData::Type type) const override { return dataFactories.createSensorData(type); }

  // Loading. With offerProfiles the profile chooser runs on the settings first.
  void loadSensorSettingsFromIni(IniFile* config, bool offerProfiles) override;
  void unload() override;
  // The one sensor index that every non-zero D<t> names; 0 when none or several are named.
  static int findUsedSensorFactory(const IniFile* config);
  // The set-up screen over the settings; true when the user accepted (the caller saves).
  bool selectSensorSettings(IniFile* config);
  // Makes sensor c the default of every type its factory supports (c <= 0: every D<t> = 0).
  void setAllPossibleDefaults(IniFile* config, int sensorIndex);

  // Forwarders.
  int getSensorForwarderCount() const override { return static_cast<int>(forwarders.size()); }
  ISensorForwarder* getSensorForwarder(int entry) const override;
  int getSensorForwarderSection(int entry) const;
  int getForwarderFactoryCount() const override { return static_cast<int>(forwarderFactories.size()); }
  ISensorForwarderFactory* getForwarderFactory(int index) const override;
  void setAllForwarderPause(bool pause);
  // In memory only, under the given stored section (-1: not stored).
  void addSensorForwarder(ISensorForwarder* forwarder, int sectionNumber);
  // Stores the factory's set-up as a new section F<n> when the factory keeps set-ups. False when
  // that store failed: the user was told, and the forwarder runs unstored until the program ends.
  bool addSensorForwarder(int factoryIndex, ISensorForwarder* forwarder) override;
  // False when the stored section could not be removed: the user was told, the forwarder is gone
  // from this run all the same.
  bool deleteSensorForwarder(int entry) override;

  // Aircraft, calibration, shut-down.
  void OnAircraftChanged(Aircraft* aircraft);
  bool OnCalibrationButtonPressed() override;
  // What the calibration button is called for the default attitude sensor: its own label, empty
  // for the standard one. False while no sensors are loaded.
  bool getCalibrationLabel(std::wstring& label) const override;
  // Every sensor's shut-down hook, then the system's shut-down program (runCommand).
  void tryShutdown() override;
  void OnScreenChanged();

  // Playback controls of a replay.
  PLAYBACK_STATE getPlaybackState() const override { return playbackState; }
  void setPlaybackState(PLAYBACK_STATE state) override { playbackState = state; }
  float getPlaybackSpeed() const override { return playbackSpeed; }
  void setPlaybackSpeed(float speed) override { playbackSpeed = speed; }
  bool getPlaybackLoop() const override { return playbackLoop; }
  void setPlaybackLoop(bool loop) override { playbackLoop = loop; }
  ISeekableSensor* getPrimarySeekableSensor() const override { return primarySeekable; }

  // Values pushed by a network sensor.
  void setOverrideBatteryLevels(const std::vector<float>& levels) override { overrideBatteryLevels = levels; }
  const std::vector<float>& getOverrideBatteryLevels() const override { return overrideBatteryLevels; }
  void setOverrideBatteryWarningLevels(const std::vector<ISensor::WarningLevel>& levels) override {
    overrideBatteryWarningLevels = levels;
  }
  const std::vector<ISensor::WarningLevel>& getOverrideBatteryWarningLevels() const override {
    return overrideBatteryWarningLevels;
  }
  void setOverrideWarningLevels(const std::vector<ISensor::WarningLevel>& levels) override {
    overrideWarningLevels = levels;
  }
  const std::vector<ISensor::WarningLevel>& getOverrideWarningLevels() const override { return overrideWarningLevels; }
  void setRangeSpecificationOverride(const RangeSpecification& range) override { rangeOverride = range; }
  const RangeSpecification& getRangeSpecificationOverride() const override { return rangeOverride; }
  // The named values of the text and bar instruments; a network sensor replaces them.
  RPCSensorAPI::GenericValues& getExtraData() override { return extraData; }

  // Settings and services.
  TrackBearingReference getTrackBearingReference() const { return trackReference; }
  int getIAQSensitivity() const override { return iaqSensitivity; }
  bool isDerivingVerticalSpeedFromPressure() const { return deriveVerticalSpeedFromPressure; }
  bool areTrafficWarningsEnabled() const { return trafficWarningsEnabled; }
  int getTrafficWarningAltitude() const { return trafficWarningAltitude; }
  IniFile* getAutopilotConfig() override { return &autopilotConfig; }
  // False when data/autopilotConfig.ini could not be written: the user was told, and the settings
  // in memory stay as they are until the program ends.
  bool writeAutopilotConfig() override;
  // The flight plan's guidance the autopilot output steers by; the program gives it once the flight
  // plan exists and takes it back (null) before the plan goes.
  void setAutopilotGuidance(IAutopilotGuidance* guidance) { autopilotGuidance = guidance; }
  IAutopilotGuidance* getAutopilotGuidance() const override { return autopilotGuidance; }
  const SensorHubServices& getServices() const { return services; }
  // The hub as the sensor drivers and their factories use it.
  SensorDriverServices driverServices();
  // The logbook is made after the hub; it is stepped at the end of every Update from then on.
  void setLogbook(ILogbookStep* logbook) { services.logbook = logbook; }
  // The aircraft profiles, for a program that makes them after the hub: the traffic warning leaves
  // the own aircraft out by their identity. What it points at outlives the hub; null goes without.
  void setAircraftSource(IAircraftSource* source) { services.aircraft = source; }
  void setActiveRadioManager(IRadioManager* manager) override { activeRadioManager = manager; }
  IRadioManager* getActiveRadioManager() const override { return activeRadioManager; }
  // The altimeter setting. A change derives the flight data's values anew from the frame's records
  // and asks for a redraw: the setting window changes it between the hub's steps.
  void setFallbackSeaLevelPressure(double hPa) override;
  double getFallbackSeaLevelPressure() const override { return fallbackSeaLevelPressure; }
  void setForceAltimeterFallback(bool force) override;
  bool getForceAltimeterFallback() const override { return forceAltimeterFallback; }
  void setForceGNSSAltitude(bool force) override;
  bool getForceGNSSAltitude() const override { return forceGNSSAltitude; }

  // The frame step: polls the sensors, then refreshes the flight data and what it derives from it.
  void Update();
  // The default sensors' records and the values derived from them as of the last frame step (or
  // load); the reference stays valid for the hub's life.
  const FlightData& getFlightData() const { return flightData; }
  // Derives the values from the records with the hub's settings, filter and magnetic variation as
  // they are now, as the frame step does for its own flight data.
  void derive(const FlightData& records, FlightData::Derived& into) const;
  int getBatteryState() const override { return battery.getState(); }
  double getBatteryFill() const override { return battery.getFill(); }
  bool getBatteryChargeSpeed(double& rate) override { return battery.getChargeSpeed(rate); }
  double getLastChargeSpeedMeasurementTime() const override { return battery.getLastSampleTime(); }
  ISensor::WarningLevel getDefaultSensorsWarningLevel() const override { return overallWarning; }

 private:
  void readGlobalSettings(const IniFile& config);
  // The sensor of each section S0 (the null sensor) .. S<n-1>; null where a section built none.
  std::vector<ISensor*> createSensors(IniFile* config);
  void chooseDefaults(const IniFile& config, const std::vector<ISensor*>& bySection);
  void createStoredForwarders(IniFile* config);
  void pollSensors();
  void updateOverallWarning();
  void feedVerticalSpeed(double now);
  void handleMagneticVariation();
  // The hub's own flight data, after its records or a setting changed.
  void deriveFlightValues() { derive(flightData, flightData.derived()); }
  double indicatedAltitude(const FlightData& records) const;
  void writeAltimeterSetting(bool manual, std::wstring& into) const;
  double seaLevelPressure(const FlightData& records) const;
  void feedPressureVerticalSpeed(const Pressure_Data& pressure, double now);
  void showTrafficWarning();
  // Logs the text and shows it in the panels' message area.
  void reportSaveFailure(const std::wstring& text);
  void keepResponsive();
  ISensorData* currentRecord(ISensorData::Type type) const;
  void captureFlightData();
  // Makes the sensor the primary seekable one when it serves more defaults than the current one.
  void weighSeekable(ISeekableSensor* sensor);

  TrackBearingReference trackReference = TRUE_NORTH;
  IRadioManager* activeRadioManager = nullptr;
  std::vector<ISensorFactory*> sensorFactories;
  std::vector<ISensor*> sensors;
  // The sensors' handles of the last pass, kept so that a pass allocates nothing.
  std::vector<int> inputHandles;
  std::vector<ISensorForwarderFactory*> forwarderFactories;
  std::map<ISensorData::Type, ISensor*> defaultSensors;
  FlightData flightData;
  std::vector<std::pair<ISensorForwarder*, int>> forwarders;
  SensorDataFactories dataFactories;
  SensorHubServices services;
  ISensorSettingsUI* settingsUI = nullptr;
  PLAYBACK_STATE playbackState = PLAYING;
  float playbackSpeed = 1.0f;
  bool playbackLoop = true;
  ChartPosition variationPosition = {0.0, 0.0};
  double magneticVariation = 0.0;
  bool variationAvailable = false;
  ISensor::WarningLevel overallWarning = ISensor::GOOD;
  BatteryMonitor battery;
  ISeekableSensor* primarySeekable = nullptr;
  int primarySeekableScore = -1;
  // Replay sensors register while they are created, before the defaults of the load are chosen,
  // so they are weighed after that.
  bool loadingSensors = false;
  std::vector<ISeekableSensor*> seekablesOfLoad;
  bool deriveVerticalSpeedFromPressure = false;
  double lastPressureAltitude;
  uint32_t lastPressureTimeStamp = 0;
  EfficientLowPassFilter<double, double> verticalSpeedFilter;
  uint32_t lastVerticalSpeedTimeStamp = 0;
  double fallbackSeaLevelPressure = units::STANDARD_PRESSURE_HECTOPASCAL;
  bool forceAltimeterFallback = false;
  bool forceGNSSAltitude = false;
  std::vector<ISensorDataReceiver*> receivers;
  std::vector<std::unique_ptr<IConfigOverride>> configOverrides;
  std::vector<std::pair<std::wstring, unsigned>> configOverrideSections;
  int trafficWarningAltitude = 10000;
  bool trafficWarningsEnabled = true;
  IniFile autopilotConfig;
  IAutopilotGuidance* autopilotGuidance = nullptr;
  std::vector<float> overrideBatteryLevels;
  std::vector<ISensor::WarningLevel> overrideBatteryWarningLevels;
  std::vector<ISensor::WarningLevel> overrideWarningLevels;
  RangeSpecification rangeOverride;
  RPCSensorAPI::GenericValues extraData;
  int iaqSensitivity = 2;
  // The owner key of the traffic message; the battery monitor keeps its own two.
  const char trafficMessageOwner = 0;
  const char saveMessageOwner = 0;
};

#endif
