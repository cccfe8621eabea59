/*
 * Checks that SensorDataFactories makes the right record for each sensor type and that NullSensor
 * answers for all types from such factories. The standard factories are registered by a separate
 * call, so a new SensorDataFactories makes nothing until addStandardFactories has run. The tests
 * walk the types by number from 0 to TYPE_COUNT - 1 and use numbers outside that range for the
 * refusals.
 */
#include "Position_Data.h"
#include "NullSensor.h"
#include "Pressure_Data.h"
#include "SensorDataFactories.h"
#include "SensorDataFactory.h"
#include "Temperature_Data.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Indexed by the type's number, so the order must follow ISensorData::Type. A type added there
// without a name here leaves a null pointer at the end of the array.
const char* const NAMES[ISensorData::TYPE_COUNT] = {
    "GPS",
    "Attitude",
    "Heading",
    "Acceleration",
    "Position",
    "Altitude",
    "GroundSpeed",
    "VerticalSpeed",
    "TurnRate",
    "AirSpeed",
    "InsidePressure",
    "OutsidePressure",
    "InsideTemperature",
    "OutsideTemperature",
    "Raw",
    "Traffic",
    "Localizer",
    "Glideslope",
    "UAT Uplink",
    "Angle of Attack",
    "True and Magnetic Heading",
    "Engine Data",
    "Wideband Data",
    "CAN Data",
    "Radar Data",
};

TEST(SensorDataFactories, EveryTypeHasItsNamedFactoryMakingItsRecord) {
  SensorDataFactories factories;
  factories.addStandardFactories();
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) {
    const auto type = static_cast<ISensorData::Type>(t);
    SCOPED_TRACE(t);
    ASSERT_NE(nullptr, factories.get(type));
    EXPECT_EQ(NAMES[t], factories.get(type)->getName());
    // The caller owns the record that createSensorData returns.
    std::unique_ptr<ISensorData> record(factories.createSensorData(type));
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(type, record->getType());
  }
  // Pressure and temperature each serve an inside and an outside type; the loop has checked the
  // type, and here the new record must also start at zero.
  std::unique_ptr<ISensorData> pressure(factories.createSensorData(ISensorData::OUTSIDE_PRESSURE));
  EXPECT_EQ(0.0, static_cast<Pressure_Data&>(*pressure).pressure);
  std::unique_ptr<ISensorData> temperature(factories.createSensorData(ISensorData::INSIDE_TEMPERATURE));
  EXPECT_EQ(0.0, static_cast<Temperature_Data&>(*temperature).temperature);
}

TEST(SensorDataFactories, UnknownTypesHaveNoFactory) {
  SensorDataFactories factories;
  // Even a valid type gives null while no factory is registered.
  EXPECT_EQ(nullptr, factories.createSensorData(ISensorData::GPS));
  factories.addStandardFactories();
  // One below the range, the first value past it, and one far outside.
  for (int t : {-1, ISensorData::TYPE_COUNT, 1000}) {
    const auto type = static_cast<ISensorData::Type>(t);
    EXPECT_EQ(nullptr, factories.get(type));
    EXPECT_EQ(nullptr, factories.createSensorData(type));
    // Nothing here deletes the refused factory, so add has to take it over even when it returns
    // false.
    EXPECT_FALSE(factories.add(type, new SensorDataFactory<Position_Data>("Probe")));
  }
}

TEST(SensorDataFactories, AReplacedFactoryIsDeleted) {
  SensorDataFactories factories;
  factories.addStandardFactories();
  // The leak checker of the test build fails the test if the replaced factory were kept.
  EXPECT_TRUE(factories.add(ISensorData::GPS, new SensorDataFactory<Position_Data>("Other")));
  EXPECT_EQ("Other", factories.get(ISensorData::GPS)->getName());
}

TEST(NullSensor, AnswersEveryTypeWithAnEmptyRecordAndWrong) {
  SensorDataFactories factories;
  factories.addStandardFactories();
  // Declared after the factories it is given, so it is destroyed before them.
  NullSensor sensor(factories);
  EXPECT_EQ("NullSensor", sensor.getName());
  EXPECT_FALSE(sensor.Update());
  // Stops the test on a wrong count, since the loop indexes the list up to TYPE_COUNT - 1.
  ASSERT_EQ(static_cast<size_t>(ISensorData::TYPE_COUNT), sensor.getSupportedDataTypes().size());
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) {
    const auto type = static_cast<ISensorData::Type>(t);
    SCOPED_TRACE(t);
    EXPECT_EQ(type, sensor.getSupportedDataTypes()[static_cast<size_t>(t)]);
    ASSERT_NE(nullptr, sensor.getData(type));
    EXPECT_EQ(type, sensor.getData(type)->getType());
    EXPECT_TRUE(sensor.isDataTypeSupported(type));
    // A record is there for every type, but the warning level WRONG and the update time 0 mark it
    // as holding no measurement.
    EXPECT_EQ(ISensor::WRONG, sensor.getWarning(type));
    EXPECT_EQ(0u, sensor.lastTimeUpdated(type));
  }
  // Asks again for an earlier type after the loop has gone through all of them, so a record shared
  // between types and changed by later calls would show.
  EXPECT_EQ(ISensorData::GLIDESLOPE, sensor.getData(ISensorData::GLIDESLOPE)->getType());
  const auto outside = static_cast<ISensorData::Type>(ISensorData::TYPE_COUNT);
  EXPECT_EQ(nullptr, sensor.getData(outside));
  EXPECT_FALSE(sensor.isDataTypeSupported(outside));
}

}  // namespace
