#ifndef VANTREL_SENSORMANAGER_H
#define VANTREL_SENSORMANAGER_H

#include "BatteryMonitor.h"
#include "FlightData.h"
#include "FlightValueDeriver.h"
#include "IActiveRadio.h"
#include "IAirQualitySetting.h"
#include "IBatteryStatus.h"
#include "ISensorHubControl.h"
#include "ISensorList.h"
#include "IniFile.h"
#include "ISensor.h"
#include "ISensorData.h"
#include "PushedSensorValues.h"
#include "SensorAutopilotSource.h"
#include "SensorConfigOverrides.h"
#include "SensorDataFactories.h"
#include "SensorDriverServices.h"
#include "SensorForwarders.h"
#include "SensorHubServices.h"
#include "SensorPlayback.h"

#include <map>
#include <string>
#include <vector>

class Aircraft;
class IRadioManager;
class ISensorDataReceiver;
class ISensorFactory;
class ISensorSettingsUI;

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
// Its roles besides the sensors are parts it holds and hands out by accessor: the record factories,
// the forwarders, the derived values with the altimeter setting, the replay's controls, the values
// a network peer pushes, the autopilot's settings and the profile chooser's profiles. Its users
// outside the sensor set-up reach it and them through small interfaces (the drivers through
// driverServices()).
class SensorManager : public IActiveRadio,
                      public IAirQualitySetting,
                      public ISensorList,
                      public IBatteryStatus,
                      public ISensorHubControl {
 public:
  explicit SensorManager(SensorHubServices services);
  ~SensorManager() override;
  SensorManager(const SensorManager&) = delete;
  SensorManager& operator=(const SensorManager&) = delete;

  // The parts that hold its other roles; they live as long as the hub.
  SensorDataFactories& getDataFactories() { return dataFactories; }
  SensorForwarders& getForwarders() { return forwarders; }
  FlightValueDeriver& getDeriver() { return deriver; }
  SensorPlayback& getPlayback() { return playback; }
  PushedSensorValues& getPushedValues() { return pushed; }
  SensorAutopilotSource& getAutopilotSource() { return autopilot; }
  SensorConfigOverrides& getOverrideProfiles() { return configOverrides; }

  // Registrations, in the orders stored settings depend on; the hub owns what it is given.
  void addSensorFactory(ISensorFactory* factory);
  // The record factories of all 25 types, in type order.
  void addStandardDataFactories() { dataFactories.addStandardFactories(); }
  void registerSensorDataReceiver(ISensorDataReceiver* receiver);
  void unregisterSensorDataReceiver(ISensorDataReceiver* receiver);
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

  // Loading. With offerProfiles the profile chooser runs on the settings first.
  void loadSensorSettingsFromIni(IniFile* config, bool offerProfiles) override;
  void unload() override;
  // The one sensor index that every non-zero D<t> names; 0 when none or several are named.
  static int findUsedSensorFactory(const IniFile* config);
  // The set-up screen over the settings; true when the user accepted (the caller saves).
  bool selectSensorSettings(IniFile* config);
  // Makes sensor c the default of every type its factory supports (c <= 0: every D<t> = 0).
  void setAllPossibleDefaults(IniFile* config, int sensorIndex);

  // Aircraft, calibration, shut-down.
  void OnAircraftChanged(Aircraft* aircraft);
  bool OnCalibrationButtonPressed() override;
  // What the calibration button is called for the default attitude sensor: its own label, empty
  // for the standard one. False while no sensors are loaded.
  bool getCalibrationLabel(std::wstring& label) const override;
  // Every sensor's shut-down hook, then the system's shut-down program (runCommand).
  void tryShutdown() override;
  void OnScreenChanged();

  // Settings and services.
  int getIAQSensitivity() const override { return iaqSensitivity; }
  bool areTrafficWarningsEnabled() const { return trafficWarningsEnabled; }
  int getTrafficWarningAltitude() const { return trafficWarningAltitude; }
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

  // The frame step: polls the sensors, then refreshes the flight data and what it derives from it.
  void Update();
  // The default sensors' records and the values derived from them as of the last frame step (or
  // load); the reference stays valid for the hub's life.
  const FlightData& getFlightData() const { return flightData; }
  // Derives the values from the records with the hub's settings, filter and magnetic variation as
  // they are now, as the frame step does for its own flight data (with the pushed range ring).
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
  void pollSensors();
  void updateOverallWarning();
  // The hub's own flight data, after its records or a setting changed.
  void deriveFlightValues() { derive(flightData, flightData.derived()); }
  void showTrafficWarning();
  // Logs the text and shows it in the panels' message area.
  void reportSaveFailure(const std::wstring& text);
  void keepResponsive();
  void captureFlightData();

  SensorHubServices services;
  IRadioManager* activeRadioManager = nullptr;
  std::vector<ISensorFactory*> sensorFactories;
  std::vector<ISensor*> sensors;
  // The sensors' handles of the last pass, kept so that a pass allocates nothing.
  std::vector<int> inputHandles;
  std::map<ISensorData::Type, ISensor*> defaultSensors;
  FlightData flightData;
  SensorDataFactories dataFactories;
  SensorForwarders forwarders;
  FlightValueDeriver deriver;
  SensorPlayback playback;
  PushedSensorValues pushed;
  SensorAutopilotSource autopilot;
  SensorConfigOverrides configOverrides;
  ISensorSettingsUI* settingsUI = nullptr;
  ISensor::WarningLevel overallWarning = ISensor::GOOD;
  BatteryMonitor battery;
  std::vector<ISensorDataReceiver*> receivers;
  int trafficWarningAltitude = 10000;
  bool trafficWarningsEnabled = true;
  int iaqSensitivity = 2;
  // The owner key of the traffic message and of the save failures; the battery monitor keeps its
  // own two.
  const char trafficMessageOwner = 0;
  const char saveMessageOwner = 0;
};

#endif
