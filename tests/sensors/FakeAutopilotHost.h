#ifndef VANTREL_TEST_FAKEAUTOPILOTHOST_H
#define VANTREL_TEST_FAKEAUTOPILOTHOST_H

#include "Altitude_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "IAutopilotHost.h"
#include "IniFile.h"
#include "ScriptedRecordSensor.h"
#include "VerticalSpeed_Data.h"

#include <functional>
#include <string>

// One scripted sensor as the default of every type, a settable procedure and terrain, and the
// settings in memory.
class FakeAutopilotHost : public IAutopilotHost {
 public:
  ISensor* getDefaultSensor(ISensorData::Type) override { return &sensor; }
  bool getSteering(SteeringState& state) override {
    state = steering;
    return hasProcedure;
  }
  std::string getTargetName() override { return hasProcedure ? target : "---"; }
  bool getTerrainElevation(double& metres) override {
    metres = terrainMetres;
    return terrainKnown;
  }
  IniFile& getAutopilotConfig() override { return config; }
  void writeAutopilotConfig() override { ++saves; }
  // Remembers the form instead of showing it; the test closes it through the callbacks.
  bool openSettingsForm(const std::string& section, const std::wstring& descriptor, IniFile& settings,
                        std::function<void()> onConfirm, std::function<void()> onCancel) override {
    if (!offersForm) return false;
    formSection = section;
    formDescriptor = descriptor;
    formSettings = &settings;
    confirmForm = std::move(onConfirm);
    cancelForm = std::move(onCancel);
    return true;
  }

  // A valid fix at 48.5 N 11.25 E, 500 m, and the other records the sentences read.
  GPS_Data& giveFix() {
    GPS_Data& fix = sensor.record<GPS_Data>(ISensorData::GPS);
    fix.utcHour = 12;
    fix.utcMinute = 34;
    fix.utcSecond = 56;
    fix.utcMillisecond = 789;
    fix.latitude = 48.5;
    fix.longitude = 11.25;
    fix.satelliteCount = 20;
    fix.hdop = 0.6;
    fix.altitude = 500;
    fix.fixType = 3;
    fix.groundSpeed = 105.3;
    fix.groundTrack = 45.2;
    fix.day = 5;
    fix.month = 11;
    fix.year = 2024;
    fix.positionAvailable = 1;
    fix.altitudeAvailable = 1;
    sensor.record<GroundSpeed_Data>(ISensorData::GROUND_SPEED).groundSpeed = 110;
    sensor.record<Altitude_Data>(ISensorData::ALTITUDE).altitude = 600;
    sensor.record<VerticalSpeed_Data>(ISensorData::VERTICAL_SPEED).verticalSpeed = 2.54;
    return fix;
  }
  // Half a nautical mile left of a route of course 90 whose steering point lies at the fix.
  void giveProcedure() {
    hasProcedure = true;
    steering.crossTrackNM = 0.5;
    steering.steerRight = true;
    steering.bearingToSteeringPoint = 95;
    steering.routeCourse = 90;
    steering.legCourse = 91;
    steering.steeringPoint = {11.25, 48.5};
    steering.steeringAltitudeFt = 3000;
    steering.verticalDeviationFt = 150;
    steering.targetGroundSpeedKnots = 120;
    terrainKnown = true;
    terrainMetres = 200;
  }

  ScriptedRecordSensor sensor;
  bool hasProcedure = false;
  SteeringState steering;
  std::string target = "EDDM";
  bool terrainKnown = false;
  double terrainMetres = 0;
  IniFile config;
  int saves = 0;
  bool offersForm = true;
  std::string formSection;
  std::wstring formDescriptor;
  IniFile* formSettings = nullptr;
  std::function<void()> confirmForm;
  std::function<void()> cancelForm;
};

#endif
