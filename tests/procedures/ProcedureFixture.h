#ifndef VANTREL_TEST_PROCEDUREFIXTURE_H
#define VANTREL_TEST_PROCEDUREFIXTURE_H

// A sensor hub whose one sensor flies the aircraft where the test puts it, positions around a
// fixed origin, and a procedure that flies the course it is given.

#include "AProcedure.h"
#include "Altitude_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "IProcedureFactory.h"
#include "IniFile.h"
#include "Position_Data.h"
#include "SensorManager.h"
#include "TempDir.h"
#include "mathUtils.h"
#include "timing.h"
#include "sensors/HubFakes.h"

#include <memory>
#include <string>

inline const ChartPosition FIXTURE_ORIGIN{8.5, 47.0};

// The position x metres east and z metres north of the origin.
inline ChartPosition offset(double x, double z) { return Vector3df642ChartPosition(FIXTURE_ORIGIN, {x, 0.0, z}); }

// The hub's default position, altitude, ground speed and heading sensor is one scripted sensor;
// which records it has the test decides (flyTo gives it all four and steps the hub, so that its
// flight data shows them; a test that sets records itself steps it).
class FlightHub {
 public:
  explicit FlightHub(bool magnetic = false) {
    SensorHubServices services;
    services.batteryDirectories = {tmp.path()};  // the machine's own battery stays out
    hub = std::make_unique<SensorManager>(services);
    hub->addStandardDataFactories();
    auto* factory = new ScriptedSensorFactory(
        "flight", {ISensorData::POSITION, ISensorData::ALTITUDE, ISensorData::GROUND_SPEED, ISensorData::HEADING});
    hub->addSensorFactory(factory);
    IniFile config;
    config.set("", "SensorCount", "2");
    config.set("S1", "FactoryIndex", "0");
    if (magnetic) config.set("", "trackMode", "Magnetic North");
    for (int type : {ISensorData::POSITION, ISensorData::ALTITUDE, ISensorData::GROUND_SPEED, ISensorData::HEADING})
      config.set("", "D" + std::to_string(type), "1");
    hub->loadSensorSettingsFromIni(&config, false);
    sensor = factory->created.at(0);
  }

  void flyTo(const ChartPosition& position, double altitude, double groundSpeed, double heading) {
    sensor->set(new Position_Data(position.longitude, position.latitude, 1));
    sensor->set(new Altitude_Data(altitude, 1));
    sensor->set(new GroundSpeed_Data(groundSpeed, 1));
    sensor->set(new Heading_Data(heading, 1));
    sensor->updatedMs = static_cast<uint32_t>(getMilliSecs());
    hub->Update();
  }
  // What the procedures read.
  const FlightData* data() const { return &hub->getFlightData(); }

  TempDir tmp;
  std::unique_ptr<SensorManager> hub;
  ScriptedSensor* sensor = nullptr;
};

// A procedure that flies the course the test gives it, to a free location at its end.
class CourseProcedure : public AProcedure {
 public:
  explicit CourseProcedure(CourseList course, IProcedureFactory* factory = nullptr) : AProcedure(factory) {
    locationType = FREE_LOCATION;
    if (!course.empty()) location = course.back().position;
    setCourse(std::move(course));
  }
  CourseProcedure(IChartElementSource* chart, const IniFile& file, const std::string& section, unsigned index,
                  IProcedureFactory* factory)
      : AProcedure(chart, factory, file, section, index) {}

  Type getType() const override { return HOLDING; }
  std::string getName() const override { return "course"; }
  void calculateCourseList(ChartPosition, double, double) override {}
  ProcedureSettings& edit() { return settings; }
  void place(unsigned type, int index, ChartPosition at) {
    locationType = type;
    locationChartIndex = index;
    location = at;
  }
};

// Offers every element, makes direct-tos with the general values it is given.
class FixtureFactory : public IProcedureFactory {
 public:
  void writeGeneralValues(ProcedureSettings& s) override { s = general; }
  std::unique_ptr<IProcedure> Create() override { return nullptr; }
  std::unique_ptr<IProcedure> CreateFromIni(IChartElementSource*, const IniFile&, const std::string&,
                                            unsigned) override {
    return nullptr;
  }
  std::string getName() const override { return "Fixture"; }
  IProcedure::Type getType() const override { return IProcedure::HOLDING; }
  void renderPreview(IndicatedProcedure*, irr::core::rect<int>) override {}

  ProcedureSettings general;
};

#endif
