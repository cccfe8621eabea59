/*
 * Turns NMEA bytes into flight data. Each accepted sentence refreshes the whole set of records
 * from the parser's current fix and feeds altitude and track into two sample series, whose
 * derivatives supply vertical speed and turn rate. The warning level is worked out on request from
 * the last fix and its age.
 */
#include "ComGPSReceiver.h"

namespace {

constexpr double RATE_MIN_TIME_STEP = 0.025;
constexpr double GOOD_SPEED_KNOTS = 10;

// A rate series of a quantity: first sample 0 at time 0, no chained series.
SampleList<double>* rateSeries(double blurWidth) {
  return new SampleList<double>(0.0, 0.0, nullptr, nullptr, RATE_MIN_TIME_STEP, blurWidth, true, blurWidth);
}

// What a type demands of the fix: `usable` or the type is WRONG, `good` as well for GOOD.
struct Demands {
  bool usable;
  bool good;
};

// Good is judged without regard to usable, so the caller has to test usable first. With 5
// satellites, a fixType of 3, a speed of 8 and everything available, GROUND_SPEED is GOOD but GPS
// only MAYBE_WRONG, because the speed is below 10.
Demands demandsOf(ISensorData::Type type, const GPS_Data& f) {
  const bool valid = f.fixQuality != 0 && f.pvtStatus != 0 && f.positionAvailable;
  const bool fixed = valid && f.fixType != 1;
  // The track comes from the motion itself and gets unreliable when the receiver hardly moves.
  const bool fast = f.groundSpeed >= GOOD_SPEED_KNOTS;
  switch (type) {
    case ISensorData::GPS:
      return {fixed && f.groundTrackAvailable,
              f.satelliteCount > 4 && f.fixType > 2 && fast && f.altitudeAvailable && f.dopAvailable};
    case ISensorData::HEADING:
    case ISensorData::TURN_RATE:
      return {fixed && f.groundTrackAvailable, f.satelliteCount > 4 && fast && f.altitudeAvailable};
    case ISensorData::POSITION:
      return {fixed, f.satelliteCount > 3 && f.fixType > 2 && f.dopAvailable};
    case ISensorData::ALTITUDE:
    case ISensorData::VERTICAL_SPEED:
      // Exactly 4 satellites make the altitude usable but not good, which takes 5.
      return {valid && f.satelliteCount >= 4 && f.fixType > 2 && f.altitudeAvailable,
              f.satelliteCount > 4 && fast && f.groundTrackAvailable && f.dopAvailable};
    case ISensorData::GROUND_SPEED:
      return {fixed && f.speedAvailable, f.satelliteCount > 3 && f.fixType > 2 && f.dopAvailable};
    default:
      return {false, false};
  }
}

}  // namespace

// A new type needs an entry here, in getData and in demandsOf: the list and isDataTypeSupported
// draw on different places, and a type without demands stays WRONG.
const std::vector<ISensorData::Type> ComGPSReceiver::supportedTypes = {
    ISensorData::GPS,          ISensorData::HEADING,   ISensorData::ALTITUDE,      ISensorData::POSITION,
    ISensorData::GROUND_SPEED, ISensorData::TURN_RATE, ISensorData::VERTICAL_SPEED};

ComGPSReceiver::ComGPSReceiver(std::string devicePath, int bufferSize, int timeoutMs, int baudRate,
                               double blurWidth, double minTimeStep)
    : ASerialSensor(std::move(devicePath), bufferSize, timeoutMs, baudRate),
      altitudeSeries(0.0, 0.0, nullptr, rateSeries(blurWidth), minTimeStep, blurWidth, false, blurWidth),
      trackSeries(0.0, 0.0, nullptr, rateSeries(blurWidth), minTimeStep, blurWidth, true, blurWidth) {}

bool ComGPSReceiver::takeBytes(const char* bytes, int count) {
  // Read once, so all sentences of one batch share the same receive time.
  const uint64_t receivedMs = getNowMs();
  bool made = false;
  // The loop has no step of its own; parse has to move bytes forward, also when it returns false.
  for (const char* end = bytes + count; bytes < end;) {
    if (!nmeaParser.parse(bytes, end, receivedMs)) continue;
    // Only an accepted sentence counts as a sign of life, so noise on the line does not keep the
    // data fresh.
    markAlive();
    publishFix();
    made = true;
  }
  return made;
}

void ComGPSReceiver::publishFix() {
  // Several sentences in one batch overwrite these records in turn, leaving the last fix for
  // getData, while the series take in each of them.
  gpsData = nmeaParser.getGPSData();
  const uint32_t stamp = gpsData.timeStamp;
  altitudeData = Altitude_Data(gpsData.altitude, stamp);
  headingData = Heading_Data(gpsData.groundTrack, stamp);
  positionData = Position_Data(gpsData.longitude, gpsData.latitude, stamp);
  groundSpeedData = GroundSpeed_Data(gpsData.groundSpeed, stamp);
  // The series run in seconds and the records in milliseconds: a stamp of 12500 becomes 12.5 here,
  // and the rates' times are multiplied back below.
  const double t = stamp / 1000.0;
  altitudeSeries.addSample(gpsData.altitude, t);
  trackSeries.addSample(gpsData.groundTrack, t);
  const auto& turn = trackSeries.getDerivative()->newest();
  const auto& climb = altitudeSeries.getDerivative()->newest();
  // A rate carries the time of its own newest sample, not the stamp of the fix.
  turnRateData = TurnRate_Data(turn.value, static_cast<uint32_t>(1000.0 * turn.time));
  verticalSpeedData = VerticalSpeed_Data(climb.value, static_cast<uint32_t>(1000.0 * climb.time));
}

// The pointers lead to members, so they stay the same over updates while the contents change.
ISensorData* ComGPSReceiver::getData(ISensorData::Type type) {
  switch (type) {
    case ISensorData::GPS: return &gpsData;
    case ISensorData::HEADING: return &headingData;
    case ISensorData::POSITION: return &positionData;
    case ISensorData::ALTITUDE: return &altitudeData;
    case ISensorData::GROUND_SPEED: return &groundSpeedData;
    case ISensorData::VERTICAL_SPEED: return &verticalSpeedData;
    case ISensorData::TURN_RATE: return &turnRateData;
    default: return nullptr;
  }
}

bool ComGPSReceiver::isDataTypeSupported(ISensorData::Type type) { return getData(type) != nullptr; }

ISensor::WarningLevel ComGPSReceiver::getWarning(ISensorData::Type type) {
  // Age is tested first because gpsData keeps the last fix after the receiver falls silent.
  if (!isConnected()) return WRONG;
  const Demands demands = demandsOf(type, gpsData);
  if (!demands.usable) return WRONG;
  return demands.good ? GOOD : MAYBE_WRONG;
}
