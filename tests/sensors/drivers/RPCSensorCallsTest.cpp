/*
 * Feeds JSON parameters to the receiver of an RPC peer's calls and checks what reaches the
 * sensor's records and the hub's pushed values. The fixture's call() parses the text, begins a
 * record update, names the delivering connection and invokes the method; the tests then read
 * values, refreshed flags and warning levels. The flags describe the latest call only, because
 * each call begins a new update, while accepted values stay until another accepted call replaces
 * them. A refused call shows itself by unchanged values and a diagnostics message, not by its
 * return value.
 */
#include "AirSpeed_Data.h"
#include "AngleOfAttack_Data.h"
#include "Acceleration_Data.h"
#include "Altitude_Data.h"
#include "Attitude_Data.h"
#include "DiagnosticsCapture.h"
#include "ExtendedHeading_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "JSONParser.h"
#include "JSONRPC2Client.h"
#include "LocGs_Data.h"
#include "Pressure_Data.h"
#include "RPCSensorCallReceiver.h"
#include "SensorRecordSet.h"
#include "TrafficElement.h"
#include "Traffic_Data.h"
#include "HubFixture.h"
#include "redrawRequest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Relies on the types being numbered from 0 to TYPE_COUNT - 1 without gaps.
std::vector<ISensorData::Type> everyType() {
  std::vector<ISensorData::Type> types;
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) types.push_back(static_cast<ISensorData::Type>(t));
  return types;
}

// The sensor's records and the receiver of its peer's calls, over a hub.
class RPCSensorCallsTest : public HubTest {
 protected:
  // The hub comes first, since the records are built from its data factories and the receiver is
  // given the address of its pushed values.
  RPCSensorCallsTest() {
    makeHub();
    records = std::make_unique<SensorRecordSet>(hub->getDataFactories(), everyType());
    // Starting at MAYBE_WRONG lets a test tell a level that a call set to GOOD or WRONG from one
    // it left alone.
    for (ISensorData::Type type : everyType()) records->setWarning(type, ISensor::MAYBE_WRONG);
    receiver = std::make_unique<RPCSensorCallReceiver>(&hub->getPushedValues(), records.get());
    receiver->setPeer(&peer);
  }

  // Calls the method with the parameters written as a JSON array, delivered by `from`.
  void call(const std::string& method, const std::string& params, IRPC* from = nullptr) {
    JSONParser parser;
    // A failed ASSERT leaves only this helper, so the calling test runs on.
    ASSERT_EQ(parser.parse(params), IJSONParser::COMPLETE) << params;
    // `array` owns the parsed tree. The pointers handed to callProcedure() below only borrow its
    // elements, so it has to live until that call returns.
    std::unique_ptr<IRPCValue> array(parser.stealResult());
    // Clears the refreshed flags of the call before; without it isNew() would still report records
    // that this call did not touch.
    records->beginUpdate();
    receiver->OnSetRPC(from ? from : &peer);
    // The cast is unchecked, so `params` must be the text of a JSON array, one element for each
    // parameter.
    const ArrayValue::Elements& elements = static_cast<ArrayValue*>(array.get())->values;
    // The result is null for refused calls as well, so this check says nothing about whether the
    // parameters were accepted.
    EXPECT_EQ(receiver->callProcedure(method, std::vector<IRPCValue*>(elements.begin(), elements.end())), nullptr);
  }
  void updateSensorData(const std::string& object) { call("updateSensorData", "[" + object + "]"); }

  template <typename Record>
  Record& record(ISensorData::Type type) {
    // Record has to be the class that belongs to the type. The reference points into the record
    // set, so one taken before a further call shows that call's values too.
    return *records->get<Record>(type);
  }
  bool isNew(ISensorData::Type type) const { return records->refreshed(type); }

  // Declared ahead of the records and the receiver, so the peer is constructed before setPeer()
  // gets its address and destroyed after the receiver that was given it.
  JSONRPC2Client peer{true, true};
  std::unique_ptr<SensorRecordSet> records;
  std::unique_ptr<RPCSensorCallReceiver> receiver;
};

}  // namespace

TEST_F(RPCSensorCallsTest, AnEmptyFlightDataObjectGivesTheDefaults) {
  updateSensorData("{}");
  // For these types a missing member counts as a usable default, so the records are refreshed and
  // GOOD.
  for (ISensorData::Type type :
       {ISensorData::GPS, ISensorData::ATTITUDE, ISensorData::HEADING, ISensorData::ACCELERATION, ISensorData::POSITION,
        ISensorData::ALTITUDE, ISensorData::GROUND_SPEED, ISensorData::VERTICAL_SPEED, ISensorData::TURN_RATE}) {
    EXPECT_TRUE(isNew(type)) << type;
    EXPECT_EQ(records->getWarning(type), ISensor::GOOD) << type;
  }
  // For these types a missing member means that the peer has no such value: the record is not
  // refreshed and goes to WRONG.
  for (ISensorData::Type type :
       {ISensorData::AIR_SPEED, ISensorData::INSIDE_PRESSURE, ISensorData::OUTSIDE_PRESSURE,
        ISensorData::INSIDE_TEMPERATURE, ISensorData::OUTSIDE_TEMPERATURE, ISensorData::LOCALIZER,
        ISensorData::GLIDESLOPE, ISensorData::ANGLE_OF_ATTACK, ISensorData::TRUE_AND_MAGNETIC_HEADING}) {
    EXPECT_FALSE(isNew(type)) << type;
    EXPECT_EQ(records->getWarning(type), ISensor::WRONG) << type;
  }
  // Types without a rule are left alone.
  EXPECT_EQ(records->getWarning(ISensorData::TRAFFIC), ISensor::MAYBE_WRONG);
  // The overall level is the call's own "warningLevel", which reads as WRONG when missing,
  // although several records are GOOD.
  EXPECT_EQ(receiver->getOverallWarningLevel(), ISensor::WRONG);
  const Matrix3x3& attitude = record<Attitude_Data>(ISensorData::ATTITUDE).matrix;
  // A rotation matrix has a diagonal sum of 3 only when it is the identity, so the default
  // attitude is unrotated.
  EXPECT_EQ(attitude.m00 + attitude.m11 + attitude.m22, 3);
  const auto& acceleration = record<Acceleration_Data>(ISensorData::ACCELERATION);
  EXPECT_EQ(acceleration.y, -9.81);
  EXPECT_EQ(record<Heading_Data>(ISensorData::HEADING).heading, 0);
  // Not provided: -300 with the flag of its side.
  EXPECT_EQ(record<Pressure_Data>(ISensorData::OUTSIDE_PRESSURE).pressure, -300);
  EXPECT_FALSE(record<Pressure_Data>(ISensorData::OUTSIDE_PRESSURE).inside);
  // Localizer and glideslope share one record class; the type kept in the record tells them apart.
  EXPECT_EQ(record<LocGs_Data>(ISensorData::GLIDESLOPE).getType(), ISensorData::GLIDESLOPE);
}

TEST_F(RPCSensorCallsTest, SatelliteCountsGiveTheFix) {
  // Below 3 satellites the fix type is 1, at exactly 3 it is 2, and from 4 on it is 3; only the
  // last has quality 1. Negative counts fall in the lowest class but are stored as sent.
  const struct {
    int count, fixType, quality;
  } cases[] = {{3, 2, 0}, {4, 3, 1}, {12, 3, 1}, {0, 1, 0}, {2, 1, 0}, {-1, 1, 0}, {-2147483647, 1, 0}};
  for (const auto& c : cases) {
    updateSensorData("{\"satCount\": " + std::to_string(c.count) + "}");
    const auto& gps = record<GPS_Data>(ISensorData::GPS);
    EXPECT_EQ(gps.fixType, c.fixType) << c.count;
    EXPECT_EQ(gps.fixQuality, c.quality) << c.count;
    EXPECT_EQ(gps.satelliteCount, c.count);
  }
}

TEST_F(RPCSensorCallsTest, SpeedsBecomeKnotsAndDirectionsAreWrapped) {
  // Members that hold doubles are written with a decimal point, as a plain integer there would get
  // the whole call refused. Speeds arrive in metres per second: 51.4444444 * 3600 / 1852 is about
  // 100 knots. Directions are brought into one turn: -90 + 360 = 270 and 725 - 720 = 5.
  updateSensorData(
      "{\"groundspeed\": 51.4444444, \"groundtrack\": -90.0, \"indicatedHeading\": 725.0, \"trueHeading\": 10.0,"
      " \"airspeed\": 25.72222222, \"altitude\": 1234.5, \"warningLevel\": 1, \"aoa\": 4.5, \"maxAoA\": 15.0,"
      " \"loc90\": 0.25, \"loc150\": 0.5, \"tempInside\": 21.5}");
  const auto& gps = record<GPS_Data>(ISensorData::GPS);
  EXPECT_NEAR(gps.groundSpeed, 100, 1e-6);
  EXPECT_EQ(gps.groundTrack, 270);
  EXPECT_TRUE(gps.groundTrackAvailable && gps.speedAvailable && !gps.timeAvailable && !gps.dateAvailable);
  EXPECT_NEAR(record<GroundSpeed_Data>(ISensorData::GROUND_SPEED).groundSpeed, 100, 1e-6);
  EXPECT_NEAR(record<AirSpeed_Data>(ISensorData::AIR_SPEED).airSpeed, 50, 1e-6);
  EXPECT_EQ(record<Heading_Data>(ISensorData::HEADING).heading, 5);
  EXPECT_EQ(record<Altitude_Data>(ISensorData::ALTITUDE).altitude, 1234.5);
  const auto& headings = record<ExtendedHeading_Data>(ISensorData::TRUE_AND_MAGNETIC_HEADING);
  EXPECT_EQ(headings.trueHeading, 10);
  // The magnetic heading was not sent and is marked by NaN, yet the true heading alone is enough
  // for GOOD.
  EXPECT_TRUE(std::isnan(headings.magneticHeading));
  EXPECT_EQ(records->getWarning(ISensorData::TRUE_AND_MAGNETIC_HEADING), ISensor::GOOD);
  const auto& aoa = record<AngleOfAttack_Data>(ISensorData::ANGLE_OF_ATTACK);
  EXPECT_EQ(aoa.angle, 4.5f);
  EXPECT_EQ(aoa.maxAngle, 15);
  EXPECT_EQ(aoa.unit, AngleOfAttack_Data::DEGREES);
  EXPECT_EQ(record<LocGs_Data>(ISensorData::LOCALIZER).amplitude150Hz, 0.5f);
  EXPECT_TRUE(isNew(ISensorData::LOCALIZER));
  EXPECT_TRUE(isNew(ISensorData::INSIDE_TEMPERATURE));
  // Inside and outside are judged separately: only "tempInside" was sent.
  EXPECT_FALSE(isNew(ISensorData::OUTSIDE_TEMPERATURE));
  EXPECT_EQ(receiver->getOverallWarningLevel(), ISensor::MAYBE_WRONG);
  EXPECT_EQ(receiver->getFlightData().altitude, 1234.5);
}

TEST_F(RPCSensorCallsTest, BrokenVectorsKeepTheirRecordsAndMalformedCallsChangeNothing) {
  // These values differ from the defaults, so the checks after the broken call can tell a kept
  // record from one that was reset.
  updateSensorData(
      "{\"attitude\": [0.0, 1.0, 0.0, -1.0, 0.0, 0.0, 0.0, 0.0, 1.0], \"acceleration\": [0.5, -9.5, 0.25],"
      " \"altitude\": 300.5}");
  ASSERT_EQ(record<Attitude_Data>(ISensorData::ATTITUDE).matrix.m01, 1);
  // Too few attitude elements and acceleration components: those records stay, at WRONG.
  updateSensorData("{\"attitude\": [1.0, 0.0], \"acceleration\": [1.0], \"altitude\": 310.5}");
  EXPECT_EQ(record<Attitude_Data>(ISensorData::ATTITUDE).matrix.m01, 1);
  EXPECT_FALSE(isNew(ISensorData::ATTITUDE));
  EXPECT_EQ(records->getWarning(ISensorData::ATTITUDE), ISensor::WRONG);
  EXPECT_EQ(record<Acceleration_Data>(ISensorData::ACCELERATION).z, 0.25);
  EXPECT_FALSE(isNew(ISensorData::ACCELERATION));
  EXPECT_EQ(records->getWarning(ISensorData::ACCELERATION), ISensor::WRONG);
  // A vector of the wrong length costs only its own record; the altitude sent beside it is still
  // taken.
  EXPECT_TRUE(isNew(ISensorData::ALTITUDE));

  // A member of another type (an integer where a double belongs, also inside an array), a second
  // parameter or a number as the parameter: nothing changes.
  DiagnosticsCapture diagnostics;
  // The integer 500 refuses the whole call, so the valid latitude beside it is dropped too.
  updateSensorData("{\"altitude\": 500, \"latitude\": 47.5}");
  EXPECT_NE(diagnostics.take().find("RPCSensor refused input: \"updateSensorData\" with members of the wrong type"),
            std::string::npos);
  updateSensorData("{\"attitude\": [0, 1, 0, -1, 0, 0, 0, 0, 1], \"altitude\": 600.0}");
  call("updateSensorData", "[{\"altitude\": 600.0}, {}]");
  call("updateSensorData", "[7]");
  call("updateSensorData", "[]");
  // 310.5 is the last accepted altitude; 500 or 600 here would mean that part of a refused call
  // got through.
  EXPECT_EQ(record<Altitude_Data>(ISensorData::ALTITUDE).altitude, 310.5);
  EXPECT_EQ(receiver->getFlightData().altitude, 310.5);
  EXPECT_FALSE(isNew(ISensorData::ALTITUDE));
  // Reported once.
  EXPECT_EQ(diagnostics.take(), "");
}

TEST_F(RPCSensorCallsTest, TrafficReplacesEveryTarget) {
  call("updateTrafficData",
       "[[{\"icaoAddress\": 11259375, \"longitude\": -10.0, \"latitude\": 47.5, \"pressureAltitude\": 4500,"
       " \"velocity\": 120, \"climbRate\": -500, \"squawk\": 7000, \"groundtrack\": 95.5, \"name\": \"D-EXYZ\"},"
       " {\"name\": \"glider\"}]]");
  auto& traffic = record<Traffic_Data>(ISensorData::TRAFFIC);
  ASSERT_EQ(traffic.traffic.size(), 2u);
  const TrafficElement& first = *traffic.traffic[0];
  EXPECT_EQ(first.icaoAddress, 11259375u);
  // Longitudes are wrapped like directions: -10 becomes 350.
  EXPECT_EQ(first.longitude, 350);
  EXPECT_EQ(first.latitude, 47.5);
  EXPECT_EQ(first.altitude, 4500);
  EXPECT_EQ(first.velocity, 120);
  EXPECT_EQ(first.climbRate, -500);
  EXPECT_EQ(first.squawk, 7000);
  EXPECT_EQ(first.groundTrack, 95.5f);
  EXPECT_EQ(first.capabilityIndex, 100000);
  EXPECT_EQ(first.name, "D-EXYZ");
  const TrafficElement& second = *traffic.traffic[1];
  // -360 marks a missing position or track. It lies outside the wrapped range and is not wrapped
  // itself, which would give 0.
  EXPECT_EQ(second.longitude, -360);
  EXPECT_EQ(second.latitude, -360);
  EXPECT_EQ(second.squawk, 0);
  EXPECT_EQ(second.groundTrack, -360);
  EXPECT_EQ(second.altitude, TrafficElement::invalidInt);
  EXPECT_EQ(records->getWarning(ISensorData::TRAFFIC), ISensor::GOOD);
  EXPECT_TRUE(isNew(ISensorData::TRAFFIC));

  // An element that is no object: the call is refused whole.
  call("updateTrafficData", "[[{\"name\": \"a\"}, 5]]");
  // The first element was valid, yet the old two targets remain: the list is not replaced piece by
  // piece.
  EXPECT_EQ(traffic.traffic.size(), 2u);
  call("updateTrafficData", "[[]]");
  EXPECT_TRUE(traffic.traffic.empty());
  EXPECT_EQ(traffic.version, 0);
}

TEST_F(RPCSensorCallsTest, OverridesAndGenericValuesReachTheHub) {
  call("setOverrideValues", "[{}]");
  // Missing lists are not treated alike: battery levels become a single 0 and warning levels a
  // single WRONG, while battery warning levels stay empty.
  EXPECT_EQ(hub->getPushedValues().getOverrideBatteryLevels(), std::vector<float>{0});
  EXPECT_EQ(hub->getPushedValues().getOverrideWarningLevels(), std::vector<ISensor::WarningLevel>{ISensor::WRONG});
  EXPECT_TRUE(hub->getPushedValues().getOverrideBatteryWarningLevels().empty());
  EXPECT_EQ(hub->getPushedValues().getRangeSpecificationOverride().kind, 0);

  call("setOverrideValues",
       "[{\"batteryLevels\": [0.5, 0.75], \"batteryWarningLevels\": [0, 7], \"warningLevels\": [1, 0],"
       " \"range\": {\"type\": 257, \"radius\": 5000.0}}]");
  // A level outside the known ones, such as 7, is stored as WRONG.
  EXPECT_EQ(hub->getPushedValues().getOverrideBatteryLevels(), (std::vector<float>{0.5f, 0.75f}));
  EXPECT_EQ(hub->getPushedValues().getOverrideBatteryWarningLevels(),
            (std::vector<ISensor::WarningLevel>{ISensor::GOOD, ISensor::WRONG}));
  EXPECT_EQ(hub->getPushedValues().getOverrideWarningLevels(),
            (std::vector<ISensor::WarningLevel>{ISensor::MAYBE_WRONG, ISensor::GOOD}));
  EXPECT_EQ(hub->getPushedValues().getRangeSpecificationOverride().kind, 1);
  EXPECT_EQ(hub->getPushedValues().getRangeSpecificationOverride().distance, 5000);
  // A boolean type; a radius means nothing without a ring.
  call("setOverrideValues", "[{\"range\": {\"type\": false, \"radius\": 5000.0}}]");
  EXPECT_EQ(hub->getPushedValues().getRangeSpecificationOverride().kind, 0);
  EXPECT_EQ(hub->getPushedValues().getRangeSpecificationOverride().distance, 0);

  call("setGenericValues", "[{\"singleValues\": {\"volt\": {\"value\": \"12.6\"}}}]");
  // The reference is kept across the next calls, which change the same object.
  const auto& extra = hub->getPushedValues().getExtraData();
  ASSERT_EQ(extra.singleValues.size(), 1u);
  EXPECT_EQ(extra.singleValues.at("volt").value, "12.6");
  EXPECT_EQ(extra.singleValues.at("volt").warningLevel, 2);
  EXPECT_TRUE(extra.multiValues.empty());
  call("setGenericValues",
       "[{\"multiValues\": {\"cells\": [{\"fill\": 0.5, \"value\": \"3.9\", \"warningLevel\": 0}, {\"value\": "
       "\"3.1\"}]}}]");
  // Each accepted call replaces the whole set, so "volt" is gone once only multi values are sent.
  EXPECT_TRUE(extra.singleValues.empty());
  ASSERT_EQ(extra.multiValues.at("cells").size(), 2u);
  EXPECT_EQ(extra.multiValues.at("cells")[0].fill, 0.5f);
  EXPECT_EQ(extra.multiValues.at("cells")[0].warningLevel, 0);
  EXPECT_EQ(extra.multiValues.at("cells")[1].value, "3.1");
  EXPECT_EQ(extra.multiValues.at("cells")[1].warningLevel, 2);
  // The instruments show them: each accepted call asks for a redraw.
  EXPECT_TRUE(takeRedrawRequest());
  // takeRedrawRequest() also clears the request, so the next check can only be met by this call.
  call("setOverrideValues", "[{}]");
  EXPECT_TRUE(takeRedrawRequest());
  // Malformed: nothing changes.
  call("setGenericValues", "[{\"singleValues\": {\"volt\": 12.6}}]");
  call("setOverrideValues", "[{\"range\": {\"type\": \"ring\"}}]");
  EXPECT_EQ(extra.multiValues.size(), 1u);
  EXPECT_EQ(hub->getPushedValues().getRangeSpecificationOverride().kind, 0);
  EXPECT_FALSE(takeRedrawRequest());
}

TEST_F(RPCSensorCallsTest, CallsOnlyCountFromTheSensorsOwnConnection) {
  DiagnosticsCapture diagnostics;
  // Built with the same arguments as the peer, so only the identity of the connection sets it
  // apart.
  JSONRPC2Client stranger(true, true);
  call("setOverrideValues", "[{\"batteryLevels\": [0.1], \"range\": {\"type\": 1, \"radius\": 100.0}}]", &stranger);
  call("updateSensorData", "[{\"altitude\": 100.0}]", &stranger);
  // Empty rather than a single 0: not even the defaults of an accepted call were stored.
  EXPECT_TRUE(hub->getPushedValues().getOverrideBatteryLevels().empty());
  EXPECT_EQ(hub->getPushedValues().getRangeSpecificationOverride().kind, 0);
  EXPECT_FALSE(isNew(ISensorData::ALTITUDE));
  EXPECT_NE(diagnostics.take().find("RPCSensor refused input: a call that did not come from the configured peer"),
            std::string::npos);
  // The refusals leave nothing blocked; the next call from the configured peer is taken as usual.
  call("setOverrideValues", "[{\"batteryLevels\": [0.1]}]");
  EXPECT_EQ(hub->getPushedValues().getOverrideBatteryLevels(), std::vector<float>{0.1f});
}
