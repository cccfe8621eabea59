/*
 * Checks how messages held in a GDL90MessageStore become sensor records and their warnings. A test
 * offers messages at the fixture's own time, runs a derivation over the store, then reads the
 * record values, the refreshed marks and the warnings. Advancing that time lets messages run out,
 * which shows which source takes over and what a record keeps. The derivation object, the store
 * and the record set all carry state from one derive call to the next, so the order of offers,
 * time steps and derive calls within a test matters.
 */
#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "AngleOfAttack_Data.h"
#include "ExtendedHeading_Data.h"
#include "FFAHRSMessage.h"
#include "FFIdMessage.h"
#include "GDL90MessageStore.h"
#include "GDL90RecordDerivation.h"
#include "GDL90SensorFactory.h"
#include "GPS_Data.h"
#include "Heading_Data.h"
#include "HubFixture.h"
#include "LevilAoAMessage.h"
#include "LevilGPSStatus.h"
#include "OwnShipGDL90Message.h"
#include "OwnShipGeoAltGDL90Message.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "SensorRecordSet.h"
#include "StratuxAHRSMessage.h"
#include "TalosAccMessage.h"
#include "TalosAoAMessage.h"
#include "TalosAttitudeMessage.h"
#include "TalosGPSMessage.h"
#include "TalosPressureMessage.h"
#include "Temperature_Data.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"
#include "airData.h"
#include "geoid.h"
#include "mathUtils.h"

#include <gtest/gtest.h>

namespace {

// Dividing degrees by K gives radians, the unit in which the derivation reports roll, pitch and
// yaw.
const double K = DEGREES_PER_RADIAN;

// The derivation over a message store and the records of a GDL90 sensor, at a time the test sets.
class GDL90DerivationTest : public HubTest {
 protected:
  // The hub has to exist first, because the record set is built from its data factories.
  GDL90DerivationTest() {
    makeHub();
    records = std::make_unique<SensorRecordSet>(hub->getDataFactories(), GDL90SensorFactory::supportedTypes);
  }

  // Hands the message to the store with the current test time as its arrival, so `now` must be set
  // before the call. Whatever the store leaves in `offered` is freed on return. The returned
  // reference is to the object given in, and can be used only while the store holds that object;
  // several tests fill in fields through it after the offer.
  template <typename Message>
  Message& offer(Message* message) {
    std::unique_ptr<IGDL90Message> offered(message);
    store.offer(offered, now);
    return *message;
  }
  // Returns an owning raw pointer that must end up in offer(). The time stamp is the message's own
  // time, separate from the arrival time the store is given.
  template <typename Message>
  Message* talos(double timeStamp) {
    auto* message = new Message();
    message->valid = true;
    message->timeStamp = timeStamp;
    return message;
  }
  // Marks only roll and pitch as valid; a test that wants heading, yaw rate or airspeed has to set
  // the value and its valid flag itself.
  StratuxAHRSMessage* stratux(double roll, double pitch) {
    auto* message = new StratuxAHRSMessage();
    message->roll = roll;
    message->pitch = pitch;
    message->rollValid = message->pitchValid = true;
    return message;
  }
  FFAHRSMessage* foreFlightHeading(double heading, bool isTrue) {
    auto* message = new FFAHRSMessage();
    message->heading = heading;
    message->headingValid = true;
    message->isTrueHeading = isTrue;
    return message;
  }
  // Takes longitude before latitude. A track type of 1 marks the track as a true one; with the
  // default of 0 a test is after the position only.
  OwnShipGDL90Message* ownship(double longitude, double latitude, int trackType = 0, double track = 0) {
    auto* message = new OwnShipGDL90Message();
    message->longitude = longitude;
    message->latitude = latitude;
    message->posAvail = true;
    message->miscId = trackType;
    message->track = track;
    return message;
  }
  // beginUpdate comes first so that refreshed() tells what this one derivation wrote. Record
  // values are not reset by it: a value nobody supplies any more can still be read afterwards.
  void derive(GDL90RecordDerivation& derivation) {
    records->beginUpdate();
    derivation.derive(store, *records, calibration, now, 1000);
  }
  void derive() { derive(generic); }
  // The reference points into the record set, so a test that keeps it sees the values of later
  // derivations too. The type must be one the set was built with, and Record must be its class,
  // since the pointer is used unchecked.
  template <typename Record>
  Record& record(ISensorData::Type type) {
    return *records->get<Record>(type);
  }

  // In seconds. It serves as arrival time for offers and as current time for derivations, so
  // raising it between the two ages the messages.
  double now = 100;
  GDL90MessageStore store;
  std::unique_ptr<SensorRecordSet> records;
  GDL90Calibration calibration;
  // The first flag chooses the Talos flavour, the second the Levil one. This object remembers
  // earlier headings and pressures, so repeated derive() calls in a test build on each other.
  GDL90RecordDerivation generic{false, false};
};

}  // namespace

TEST_F(GDL90DerivationTest, RollAndPitchComeFromTheFirstSourceWithTheOffsets) {
  calibration.rollOffset = 2;
  calibration.pitchOffset = -1;
  offer(stratux(10, 5));
  derive();
  // The Stratux angles are subtracted from the offsets: roll 10 with offset 2 gives -8 degrees,
  // pitch 5 with offset -1 gives -6 degrees, both then turned into radians.
  EXPECT_DOUBLE_EQ(generic.getCurrentRoll(), (2 - 10) / K);
  EXPECT_DOUBLE_EQ(generic.getCurrentPitch(), (-1 - 5) / K);
  // The Talos attitude counts the other way round and goes first.
  TalosAttitudeMessage& attitude = offer(talos<TalosAttitudeMessage>(1));
  // Set after the offer, which works because the store holds this same object. Talos angles are
  // already in radians and keep their sign, so only the offset is divided by K.
  attitude.roll = 0.1f;
  attitude.pitch = 0;
  derive();
  EXPECT_DOUBLE_EQ(generic.getCurrentRoll(), 0.1f + 2 / K);
  EXPECT_DOUBLE_EQ(generic.getCurrentPitch(), -1 / K);
}

TEST_F(GDL90DerivationTest, AMagneticHeadingAloneIsMaybeWrongAndATrackMakesItGood) {
  offer(stratux(0, 0));
  offer(foreFlightHeading(80, false));
  derive();
  EXPECT_EQ(records->getWarning(ISensorData::ATTITUDE), ISensor::MAYBE_WRONG);
  EXPECT_EQ(records->getWarning(ISensorData::HEADING), ISensor::MAYBE_WRONG);
  EXPECT_EQ(record<Heading_Data>(ISensorData::HEADING).heading, 80);
  EXPECT_TRUE(std::isnan(record<ExtendedHeading_Data>(ISensorData::TRUE_AND_MAGNETIC_HEADING).trueHeading));

  // The true track of 95 now replaces the magnetic 80, although the ForeFlight heading is just as
  // fresh.
  offer(ownship(11, 48, 1, 95));  // true track
  derive();
  EXPECT_EQ(records->getWarning(ISensorData::ATTITUDE), ISensor::GOOD);
  EXPECT_EQ(records->getWarning(ISensorData::HEADING), ISensor::GOOD);
  EXPECT_EQ(record<Heading_Data>(ISensorData::HEADING).heading, 95);
  EXPECT_DOUBLE_EQ(generic.getCurrentYaw(), 95 / K);

  // Without roll and pitch the attitude is wrong whatever the heading.
  now += 1.5;
  // At 1.5 s the Stratux roll and pitch have run out, while an ownship track lasts longer.
  derive();
  EXPECT_EQ(records->getWarning(ISensorData::ATTITUDE), ISensor::WRONG);
}

// A source that stops arriving leaves the heading once its time-out passed; the next source takes
// over.
// A device may send any angle of a turn either way: the record holds it in [0, 360), in single
// precision too.
TEST_F(GDL90DerivationTest, TrueAndMagneticHeadingsAreHeldOnTheCompass) {
  // -80 is the same direction as 280, the value expected in the record.
  offer(foreFlightHeading(-80, false));
  offer(stratux(0, 0));
  derive();
  const auto& both = record<ExtendedHeading_Data>(ISensorData::TRUE_AND_MAGNETIC_HEADING);
  EXPECT_EQ(both.magneticHeading, 280);
  // Adding 360 in double precision gives just under 360, but the nearest float is 360 itself,
  // which lies outside the range. The record must therefore show 0.
  offer(foreFlightHeading(-1e-9, true));
  derive();
  EXPECT_EQ(both.trueHeading, 0);
}

TEST_F(GDL90DerivationTest, ATrackThatStopsArrivingIsClearedAfterItsTimeOut) {
  offer(ownship(11, 48, 1, 45));
  const auto trueHeading = [this](double heading) {
    StratuxAHRSMessage* message = stratux(0, 0);
    message->heading = heading;
    message->headingValid = true;
    offer(message);
  };
  trueHeading(90);
  derive();
  EXPECT_EQ(record<Heading_Data>(ISensorData::HEADING).heading, 45);
  // The ownship report is not repeated, so it is 1, 2 and 3 s old here and its track still wins
  // over the Stratux heading of 90, which is offered afresh at each step.
  for (double t : {101.0, 102.0, 103.0}) {
    now = t;
    trueHeading(90);
    derive();
    EXPECT_EQ(record<Heading_Data>(ISensorData::HEADING).heading, 45) << t;
  }
  now = 103.5;  // 3.25 s after the last ownship report
  trueHeading(90);
  derive();
  EXPECT_EQ(record<Heading_Data>(ISensorData::HEADING).heading, 90);
  EXPECT_EQ(records->getWarning(ISensorData::HEADING), ISensor::GOOD);
  // When nothing gives a heading any more, there is none.
  now = 105;
  // The Stratux heading offered at 103.5 is now 1.5 s old and has run out as well.
  derive();
  EXPECT_FALSE(records->refreshed(ISensorData::HEADING));
  EXPECT_EQ(records->getWarning(ISensorData::HEADING), ISensor::WRONG);
  EXPECT_EQ(records->getWarning(ISensorData::TRUE_AND_MAGNETIC_HEADING), ISensor::MAYBE_WRONG);
}

TEST_F(GDL90DerivationTest, TurnRateFollowsTheHeadingTheShortWayRound) {
  offer(foreFlightHeading(350, true));
  derive();
  // The first heading only starts the count.
  EXPECT_FALSE(records->refreshed(ISensorData::TURN_RATE));
  now += 2;
  offer(foreFlightHeading(10, true));
  derive();
  EXPECT_TRUE(records->refreshed(ISensorData::TURN_RATE));
  // From 350 to 10 is +20 degrees in 2 s, hence 10 per second. The plain difference of -340 would
  // give -170.
  EXPECT_DOUBLE_EQ(record<TurnRate_Data>(ISensorData::TURN_RATE).turnRate, 10);
  // A yaw rate of the device goes first.
  now += 0.5;
  StratuxAHRSMessage* rate = stratux(0, 0);
  rate->yawRate = -3;
  rate->yawRateValid = true;
  offer(rate);
  // The heading stays at 10, so its change alone would give a rate of 0; the expected -3 can only
  // come from the device.
  offer(foreFlightHeading(10, true));
  derive();
  EXPECT_DOUBLE_EQ(record<TurnRate_Data>(ISensorData::TURN_RATE).turnRate, -3);
}

TEST_F(GDL90DerivationTest, TalosPressureGivesVerticalSpeedFromItsSecondChange) {
  const auto pressure = [this](float hPa) {
    TalosPressureMessage* message = talos<TalosPressureMessage>(now);
    message->staticPressure = hPa;
    message->airspeed = 10;
    offer(message);
    derive();
  };
  pressure(1000);
  EXPECT_FALSE(records->refreshed(ISensorData::VERTICAL_SPEED));
  EXPECT_EQ(record<Pressure_Data>(ISensorData::OUTSIDE_PRESSURE).pressure, 1000);
  // The Talos airspeed is in metres per second and the record in knots: 10 becomes about 19.44.
  EXPECT_DOUBLE_EQ(record<AirSpeed_Data>(ISensorData::AIR_SPEED).airSpeed, 10 / 0.514444444);
  now += 1;
  pressure(1000);
  // An unchanged pressure gives no rate and does not restart the time count either.
  EXPECT_FALSE(records->refreshed(ISensorData::VERTICAL_SPEED));
  now += 1;
  pressure(999);
  // Talos values are blended with the kept one.
  const float blended = static_cast<float>(0.3 * 999 + 0.7 * 1000);
  EXPECT_EQ(record<Pressure_Data>(ISensorData::OUTSIDE_PRESSURE).pressure, blended);
  EXPECT_TRUE(records->refreshed(ISensorData::VERTICAL_SPEED));
  // The blended pressure is 999.7. The climb from 1000 is divided by 2 s, the time since the 1000
  // first arrived, not by the 1 s since it was repeated.
  EXPECT_NEAR(record<VerticalSpeed_Data>(ISensorData::VERTICAL_SPEED).verticalSpeed,
              (calcAltitudeFromPressure(blended, 1013.25) - calcAltitudeFromPressure(1000, 1013.25)) / 2, 1e-9);
  // Another pressure within no time at all gives no rate.
  store = GDL90MessageStore();
  // The test time has not moved since the last pressure, so the rate would have to be divided by
  // zero seconds.
  pressure(990);
  EXPECT_FALSE(records->refreshed(ISensorData::VERTICAL_SPEED));
}

TEST_F(GDL90DerivationTest, GeometricAltitudeAsTheSettingsAndTheDeviceSayIt) {
  offer(ownship(11.5, 47.25));
  OwnShipGeoAltGDL90Message altitude;
  altitude.altitude = 1000;
  offer(new OwnShipGeoAltGDL90Message(altitude));
  const double converted = calcMSLFromWGS84Ellipsoid(1000, 11.5, 47.25);
  // Were the two altitudes nearly equal here, the cases below could not tell a converted altitude
  // from an unconverted one.
  ASSERT_GT(std::fabs(converted - 1000), 1);
  FFIdMessage identity;
  identity.isOwnShipMSLAltitude = true;
  const struct {
    int interpretation;
    bool identified;
    double expected;
  } cases[] = {{GDL90Calibration::MSL, false, 1000},
               {GDL90Calibration::WGS84_ELLIPSOID, true, converted},
               {GDL90Calibration::AUTO, false, converted},
               {GDL90Calibration::AUTO, true, 1000}};
  // A fixed setting wins over the device: with WGS84_ELLIPSOID the altitude is converted even
  // though the identity message says MSL. Only AUTO listens to that message, and without one it
  // converts.
  for (const auto& c : cases) {
    if (c.identified) offer(new FFIdMessage(identity));
    calibration.altitudeInterpretation = c.interpretation;
    derive();
    EXPECT_DOUBLE_EQ(record<Altitude_Data>(ISensorData::ALTITUDE).altitude, c.expected) << c.interpretation;
    // The identity offered for one case must be gone before the next, or the AUTO case without
    // identification would find it. Position and altitude run out too and are offered again.
    now += 25;  // past every time-out
    offer(ownship(11.5, 47.25));
    offer(new OwnShipGeoAltGDL90Message(altitude));
  }

  // A Levil device without a fix sends 6240.78 m, which is not taken.
  GDL90RecordDerivation levil(false, true);
  calibration.altitudeInterpretation = GDL90Calibration::MSL;
  // The first two values leave the record at the 1000 of the loop's last case. 6240.9 is far
  // enough off to be taken, and has to come last because it overwrites that 1000.
  for (double metres : {6240.78, 6240.7, 6240.9}) {
    auto* noFix = new OwnShipGeoAltGDL90Message();
    noFix->altitude = metres;
    offer(noFix);
    derive(levil);
    EXPECT_EQ(record<Altitude_Data>(ISensorData::ALTITUDE).altitude, metres == 6240.9 ? 6240.9 : 1000) << metres;
  }
}

TEST_F(GDL90DerivationTest, AngleOfAttackAndItsStallLimit) {
  // A negative limit counts as not given: 15 and 12 give 12, a single limit is used as it is, and
  // with neither the limit is 17 degrees.
  const struct {
    float clean, dirty, limit;
  } limits[] = {{15, 12, 12}, {-1, 12, 12}, {15, -1, 15}, {-1, -1, 17}};
  for (const auto& l : limits) {
    store = GDL90MessageStore();  // no smoothing with the previous case
    TalosAoAMessage* aoa = talos<TalosAoAMessage>(now);
    aoa->AoA = 4;
    aoa->cleanAoA = l.clean;
    aoa->dirtyAoA = l.dirty;
    offer(aoa);
    derive();
    const auto& angle = record<AngleOfAttack_Data>(ISensorData::ANGLE_OF_ATTACK);
    EXPECT_EQ(angle.unit, AngleOfAttack_Data::DEGREES);
    EXPECT_FLOAT_EQ(angle.maxAngle, l.limit) << l.clean << " " << l.dirty;
    now += 1;
  }
  auto* levil = new LevilAoAMessage();
  levil->aoa = 0.4f;
  levil->aoaValid = true;
  offer(levil);
  derive();
  const auto& ratio = record<AngleOfAttack_Data>(ISensorData::ANGLE_OF_ATTACK);
  // The same record changes its unit with the source: Talos gives degrees, Levil a share of a
  // maximum of 1. Readers must look at the unit before using the angle.
  EXPECT_EQ(ratio.unit, AngleOfAttack_Data::PARTS);
  EXPECT_FLOAT_EQ(ratio.angle, 0.4f);
  EXPECT_FLOAT_EQ(ratio.maxAngle, 1);
  now += 10;
  derive();
  EXPECT_EQ(records->getWarning(ISensorData::ANGLE_OF_ATTACK), ISensor::MAYBE_WRONG);
}

TEST_F(GDL90DerivationTest, LevilTemperatureOnlyWithItsFlag) {
  auto* air = new LevilAoAMessage();
  air->outsideTemp = 205;  // what the unavailable byte would give
  offer(air);
  derive();
  EXPECT_FALSE(records->refreshed(ISensorData::OUTSIDE_TEMPERATURE));
  // A new object is needed, as the first one now belongs to the store.
  air = new LevilAoAMessage();
  air->outsideTemp = 212;
  air->outsideTempValid = true;
  offer(air);
  derive();
  // The message is in Fahrenheit and the record in Celsius: (212 - 32) * 5 / 9 = 100.
  EXPECT_DOUBLE_EQ(record<Temperature_Data>(ISensorData::OUTSIDE_TEMPERATURE).temperature, 100);
}

TEST_F(GDL90DerivationTest, OwnshipOnTheEquatorOrThePrimeMeridianSetsThePosition) {
  // A coordinate of 0 is a real place, so it must not be read as a missing position.
  for (const auto& place : {std::pair<double, double>{-10, 0}, {0, 47}, {0, 0}}) {
    offer(ownship(place.first, place.second));
    derive();
    EXPECT_TRUE(records->refreshed(ISensorData::POSITION)) << place.first << " " << place.second;
    // The position record counts longitude from 0 to 360, so -10 is held as 350.
    EXPECT_EQ(record<Position_Data>(ISensorData::POSITION).longitude, wrap360(place.first));
    EXPECT_EQ(record<Position_Data>(ISensorData::POSITION).latitude, place.second);
    now += 1;
  }
  // The Talos flavour takes its position from its own fix only.
  GDL90RecordDerivation talosDerivation(true, false);
  // This report is fresh and would move the generic derivation's position, yet here the record
  // must stay unrefreshed.
  offer(ownship(5, 5));
  derive(talosDerivation);
  EXPECT_FALSE(records->refreshed(ISensorData::POSITION));
  EXPECT_EQ(records->getWarning(ISensorData::POSITION), ISensor::MAYBE_WRONG);
}

TEST_F(GDL90DerivationTest, SatelliteRecordsFromTheTalosFixAndTheLevilStatus) {
  TalosGPSMessage* fix = talos<TalosGPSMessage>(now);
  fix->hasFix = true;
  fix->numberOfSatellites = 9;
  fix->latitude = 47.5f;
  // This and the latitude are exact in single precision, so the position can be compared for
  // equality below.
  fix->longitude = -11.25f;
  fix->altitude = 500;
  fix->groundspeed = 51.4444444f;
  fix->groundtrack = 270;
  fix->hours = 12;
  fix->timeKnown = true;
  offer(fix);
  GDL90RecordDerivation talosDerivation(true, false);
  derive(talosDerivation);
  const GPS_Data& gps = record<GPS_Data>(ISensorData::GPS);
  EXPECT_EQ(gps.fixQuality, 1);
  EXPECT_EQ(gps.satelliteCount, 9);
  EXPECT_FLOAT_EQ(static_cast<float>(gps.longitude), -11.25f);
  // 51.4444444 m/s divided by 0.514444444 is 100 knots.
  EXPECT_NEAR(gps.groundSpeed, 100, 1e-4);
  EXPECT_TRUE(gps.positionAvailable);
  EXPECT_TRUE(gps.timeAvailable);
  // The two records hold the same longitude differently: signed, -11.25, in the GPS record and
  // 348.75 in the position record.
  EXPECT_EQ(record<Position_Data>(ISensorData::POSITION).longitude, 360 - 11.25);
  EXPECT_EQ(record<Heading_Data>(ISensorData::HEADING).heading, 270);
  // The device sends angles from -360 to 360 and latitudes a rounding past the poles: the fix holds
  // them on the globe and the compass.
  fix->longitude = 348.75f;
  // The message is changed in place inside the store, without a new offer. Longitude 348.75 comes
  // out as -11.25, the latitude is cut to 90 and the track of -90 becomes 270.
  fix->latitude = 90.00005f;
  fix->groundtrack = -90;
  derive(talosDerivation);
  EXPECT_FLOAT_EQ(static_cast<float>(gps.longitude), -11.25f);
  EXPECT_EQ(gps.latitude, 90);
  EXPECT_EQ(record<Position_Data>(ISensorData::POSITION).latitude, 90);
  EXPECT_EQ(gps.groundTrack, 270);

  // Ages the Talos message, so that the values below come from the Levil status, for the satellite
  // count, and from the ownship report, for position and track.
  now += 10;
  GDL90RecordDerivation levil(false, true);
  offer(ownship(8, 46, 1, 30));
  offer(new LevilGPSStatus()).numSats = 7;
  derive(levil);
  EXPECT_EQ(gps.satelliteCount, 7);
  EXPECT_EQ(gps.longitude, 8);
  EXPECT_EQ(gps.groundTrack, 30);
  EXPECT_EQ(gps.fixQuality, 1);
  // A track past the compass rose in the report still gives one on it.
  now += 10;
  offer(ownship(8, 46, 1, 390));
  offer(new LevilGPSStatus()).numSats = 7;
  derive(levil);
  EXPECT_EQ(gps.groundTrack, 30);
}

TEST_F(GDL90DerivationTest, AccelerationAndAirspeedFromTheirFirstSource) {
  // With an empty store the record shows plain gravity on y, with a warning and without being
  // marked as refreshed.
  derive();
  const Acceleration_Data& acceleration = record<Acceleration_Data>(ISensorData::ACCELERATION);
  EXPECT_EQ(acceleration.y, -9.81);
  EXPECT_EQ(records->getWarning(ISensorData::ACCELERATION), ISensor::MAYBE_WRONG);
  EXPECT_FALSE(records->refreshed(ISensorData::ACCELERATION));
  TalosAccMessage* talosAcc = talos<TalosAccMessage>(now);
  talosAcc->accX = 1;
  talosAcc->accY = 2;
  talosAcc->accZ = 3;
  offer(talosAcc);
  StratuxAHRSMessage* air = stratux(0, 0);
  air->indicatedAirspeed = 90;
  air->indicatedAirspeedValid = true;
  offer(air);
  auto* foreFlight = new FFAHRSMessage();
  foreFlight->trueAirspeed = 100;
  foreFlight->trueAirspeedValid = true;
  offer(foreFlight);
  derive();
  // The axes are swapped: x is minus accY, y is accZ and z is minus accX. The distinct inputs 1, 2
  // and 3 would show any mix-up of axis or sign.
  EXPECT_EQ(acceleration.x, -2);
  EXPECT_EQ(acceleration.y, 3);
  EXPECT_EQ(acceleration.z, -1);
  EXPECT_EQ(records->getWarning(ISensorData::ACCELERATION), ISensor::GOOD);
  // The Stratux indicated airspeed goes before the ForeFlight true airspeed of 100.
  EXPECT_EQ(record<AirSpeed_Data>(ISensorData::AIR_SPEED).airSpeed, 90);
  now += 1.5;  // the Stratux report is stale, the ForeFlight one too: the airspeed stays
  derive();
  EXPECT_FALSE(records->refreshed(ISensorData::AIR_SPEED));
  // The pointer is still good because the store holds that message, and the copy is made before
  // the offer can replace it.
  offer(new FFAHRSMessage(*foreFlight));
  derive();
  EXPECT_EQ(record<AirSpeed_Data>(ISensorData::AIR_SPEED).airSpeed, 100);
}
