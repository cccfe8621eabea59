/*
 * Turns the datagrams of the simulator into flight data records. Update empties the socket,
 * processDatagram checks each datagram and cuts it into records, and decodeRecord hands the eight
 * floats to a take method chosen by the group index. The take methods write only to records that
 * exist and then stamp them. Several groups fill the one GPS record between them. The turn rate
 * series and the traffic positions and headings persist between datagrams, so a result can depend
 * on earlier ones.
 */
#include "XPlaneSensor.h"

#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "Attitude_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "LocGs_Data.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "SenderCheckedUDPSocket.h"
#include "Temperature_Data.h"
#include "TrafficElement.h"
#include "Traffic_Data.h"
#include "TurnRate_Data.h"
#include "units.h"
#include "VerticalSpeed_Data.h"
#include "mathUtils.h"
#include "matrix.h"
#include "timing.h"

#include <cmath>
#include <cstring>

namespace {

// The simulator gives pressures in inches of mercury, scaled to the standard pressure.
constexpr double HPA_PER_INCH_OF_MERCURY = units::STANDARD_PRESSURE_HECTOPASCAL / units::STANDARD_PRESSURE_INCHES_OF_MERCURY;
const wchar_t* const XPLANE_IN_USE_NOTICE =
    L"XPlane Sensor Interface is in use.\nThe visualizations do NOT represent the actual situation.";

// Series of the simulator's values: first sample 0 at 0 s, at least 1 ms apart, blurred over 2 s.
std::unique_ptr<SampleList<double>> newSeries() {
  return std::make_unique<SampleList<double>>(0.0, 0.0, nullptr, 0.001, 2.0, true);
}

// The bytes are widened before the shift: as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit.
uint32_t readLittleEndian(const unsigned char* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 | static_cast<uint32_t>(at[2]) << 16 |
         static_cast<uint32_t>(at[3]) << 24;
}

// Copying the bits avoids reading an integer through a float pointer, which the language does not
// allow. The bytes 00 00 80 3F become 0x3F800000, which is 1.0.
float readFloat(const unsigned char* at) {
  const uint32_t bits = readLittleEndian(at);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The caller must name the class that belongs to the type. The result can be null, so test it
// before writing.
template <typename Record>
Record* xplaneRecordOf(const SensorRecordSet& records, ISensorData::Type type) {
  return records.get<Record>(type);
}

// The 90 Hz and 150 Hz amplitudes of a deflection of -2.5 to 2.5 dots.
void setDeflection(LocGs_Data& record, float deflection) {
  // Maps the range to 0 to 1. No deflection gives y = 0.5 and amplitudes of 0.62 and 0.5; 1.25
  // dots give y = 0.75 and amplitudes of 0.93 and 0.25.
  const double y = (deflection + 2.5) / 5.0;
  if (y < 0) {
    record.amplitude90Hz = 0;
    record.amplitude150Hz = 1.0f;
  } else if (y > 1) {
    record.amplitude90Hz = 1.24f;
    record.amplitude150Hz = 0;
  } else {
    // The divisor is 1 / 1.24, so the amplitude reaches 1.24 at y = 1 and meets the limit of the
    // branch above without a step.
    record.amplitude90Hz = static_cast<float>(y / 0.8064516129032259);
    record.amplitude150Hz = static_cast<float>(1 - y);
  }
}

// Sets once what no group delivers; the take methods leave these fields alone.
void presetGPS(GPS_Data& gps) {
  gps.fixQuality = 1;
  // The simulator sends no satellite count: none is shown rather than an invented one.
  gps.satelliteCount = -1;
  gps.fixType = 3;
  // The root of the sum of the squares of hdop and vdop, both 1.
  gps.pdop = std::sqrt(2.0);
  gps.hdop = gps.vdop = 1.0;
  gps.pvtStatus = 1;
  gps.day = gps.month = 1;
  gps.year = 2099;
  gps.timeAvailable = 0;
  gps.positionAvailable = gps.altitudeAvailable = gps.dopAvailable = gps.dateAvailable = 1;
  gps.speedAvailable = gps.groundTrackAvailable = gps.magneticVariationAvailable = 1;
}

// The target count a traffic group asks for: up to the first empty value among the first seven,
// that one included; eight when none is empty.
size_t wantedTargets(const float x[8]) {
  // Three aircraft leave x[3] at 0 and give a count of 4. The count is never below the number of
  // values before the first zero, which takeTraffic relies on.
  for (size_t k = 0; k < 7; ++k)
    if (x[k] == 0) return k + 1;
  return 8;
}

void reallocTraffic(Traffic_Data* traffic, const float x[8]) {
  const size_t wanted = wantedTargets(x);
  // With an unchanged count the targets stay, and with them the fields the other two traffic
  // groups wrote. A changed count replaces every target by a blank one.
  if (traffic->traffic.size() == wanted) return;
  traffic->deleteTraffic();
  for (uint32_t i = 0; i < wanted; ++i) {
    auto target = std::make_unique<TrafficElement>();
    // The place in the group serves as both key and address, since a traffic group brings no
    // address of its own.
    target->icaoAddress = i;
    traffic->traffic[i] = std::move(target);
  }
}

}  // namespace

XPlaneSensor::XPlaneSensor(const std::vector<ISensorData::Type>& types, const SensorDriverServices& hub,
                           IUserNotice* notice, WarningLevel level, int port, int bufferSize, const std::string& senderAddress,
                           std::shared_ptr<TakenPortNotice> taken)
    : ASimulatorSensor(hub, notice, XPLANE_IN_USE_NOTICE, types, level, std::move(taken)),
      receiveBuffer(static_cast<size_t>(bufferSize > 0 ? bufferSize : 0)),
      socket(std::make_unique<SenderCheckedUDPSocket>(static_cast<unsigned short>(port),
                                                      PeerAddressFilter(senderAddress),
                                                      SenderCheckedUDPSocket::IPV4_ONLY, false)),
      turnRateSeries(0.0, 0.0, nullptr, 0.001, 2.0, true) {
  if (socket->isBound()) {
    portBound();
    // Sized from the largest datagram and the highest rate: 512 bytes and 100 a second with the
    // factory's values.
    socket->reserveReceiveBuffer(SenderCheckedUDPSocket::oneSecondOf(
        static_cast<unsigned>(receiveBuffer.size()), MOST_DATAGRAMS_PER_SECOND));
  } else {
    portNotBound(port);
  }
  if (auto* gps = xplaneRecordOf<GPS_Data>(records, ISensorData::GPS)) presetGPS(*gps);
  // One series for each place in a traffic group, matching trafficPositions by index.
  // hlp_calcTrafficHeading uses them without a null check.
  for (int i = 0; i < TRAFFIC_TARGETS; ++i) trafficHeadings.push_back(newSeries());
}

// Defined here because the header only forward-declares the socket class, and unique_ptr needs the
// complete type to delete it.
XPlaneSensor::~XPlaneSensor() = default;

void XPlaneSensor::addInputHandles(std::vector<int>& handles) { socket->addHandleTo(handles); }

bool XPlaneSensor::Update() {
  beginUpdate();
  // The clocks are read once, so all datagrams of one update carry the same time.
  const auto now = static_cast<uint32_t>(getMilliSecs());
  const double nowSecs = getSecs();
  bool data = false;
  int length;
  char* buffer = reinterpret_cast<char*>(receiveBuffer.data());
  // Runs until recv returns 0 or less. A refused datagram neither ends the loop nor undoes the
  // success of another one.
  while ((length = socket->recv(buffer, static_cast<unsigned>(receiveBuffer.size()))) > 0)
    if (processDatagram(receiveBuffer.data(), length, now, nowSecs)) data = true;
  // Called once however many datagrams came, and not at all when every one was refused.
  if (data) dataArrived(now);
  return data;
}

bool XPlaneSensor::processDatagram(const unsigned char* data, int length, uint32_t now, double nowSecs) {
  // The length is tested first, so memcmp has its four bytes to read. One record makes 5 + 36 = 41
  // bytes and two make 77; a bare header is refused. The fifth header byte is not compared.
  if (length <= HEADER_SIZE || (length - HEADER_SIZE) % RECORD_SIZE != 0 || std::memcmp(data, "DATA", 4) != 0) {
    refused.refuse("a datagram of %d bytes that is no DATA message", length);
    return false;
  }
  for (int at = HEADER_SIZE; at < length; at += RECORD_SIZE) {
    float x[8];
    // The group index fills the first 4 bytes, so x[7] starts at 4 + 28 = 32 and ends with the
    // record at 36.
    for (int i = 0; i < 8; ++i) x[i] = readFloat(data + at + 4 + 4 * i);
    decodeRecord(static_cast<int32_t>(readLittleEndian(data + at)), x, now, nowSecs);
  }
  // Also true when no group in the datagram was one that decodeRecord knows.
  return true;
}

void XPlaneSensor::decodeRecord(int32_t group, const float x[8], uint32_t now, double nowSecs) {
  // Groups without a case are passed over, so the simulator may send more than is used here.
  switch (group) {
    case 1: return takeTime(x[5], now);
    case 3: return takeSpeeds(x, now);
    case 6: return takeAirData(x, now);
    case 16: return takeYawRate(x[2], now, nowSecs);
    case 17: return takeAttitude(x, now);
    case 18: return takeSideslip(x[7], now);
    case 20: return takePosition(x, now);
    case 21:
      if (auto* vario = xplaneRecordOf<VerticalSpeed_Data>(records, ISensorData::VERTICAL_SPEED)) {
        *vario = VerticalSpeed_Data(x[4], now);
        stamp(ISensorData::VERTICAL_SPEED, now);
      }
      return;
    case 22:
    case 23:
    case 24: return takeTraffic(group, x, now, nowSecs);
    case 99: return takeNavigationRadios(x, now);
    default: return;
  }
}

void XPlaneSensor::takeTime(float hours, uint32_t now) {
  auto* gps = xplaneRecordOf<GPS_Data>(records, ISensorData::GPS);
  // A time of day outside the day (or no number) has no hours to take.
  if (gps == nullptr || !(hours >= 0.0f && hours < 24.0f)) return;
  // Each step takes the whole part and scales up the remainder: 13.5078125 gives 13 h, then
  // 30.46875 min, 28.125 s and 125 ms. Late in the day neighbouring floats lie about 7 ms apart,
  // so the milliseconds are approximate.
  float rest = hours;
  gps->utcHour = static_cast<int32_t>(rest);
  rest = (rest - static_cast<float>(gps->utcHour)) * 60.0f;
  gps->utcMinute = static_cast<int32_t>(rest);
  rest = (rest - static_cast<float>(gps->utcMinute)) * 60.0f;
  gps->utcSecond = static_cast<int32_t>(rest);
  rest = (rest - static_cast<float>(gps->utcSecond)) * 1000.0f;
  gps->utcMillisecond = static_cast<int32_t>(rest);
  gps->timeStamp = now;
  stamp(ISensorData::GPS, now);
}

void XPlaneSensor::takeSpeeds(const float x[8], uint32_t now) {
  if (auto* airspeed = xplaneRecordOf<AirSpeed_Data>(records, ISensorData::AIR_SPEED)) {
    *airspeed = AirSpeed_Data(x[0], now);
    stamp(ISensorData::AIR_SPEED, now);
  }
  // The same ground speed goes to the GPS record and to the record of its own below, which keeps
  // the two in step.
  if (auto* gps = xplaneRecordOf<GPS_Data>(records, ISensorData::GPS)) {
    gps->groundSpeed = x[3];
    gps->timeStamp = now;
    stamp(ISensorData::GPS, now);
  }
  if (auto* speed = xplaneRecordOf<GroundSpeed_Data>(records, ISensorData::GROUND_SPEED)) {
    *speed = GroundSpeed_Data(x[3], now);
    stamp(ISensorData::GROUND_SPEED, now);
  }
}

void XPlaneSensor::takeAirData(const float x[8], uint32_t now) {
  const double hPa = x[0] * HPA_PER_INCH_OF_MERCURY;
  // One pressure serves as outside and inside pressure alike, and the temperature below is shared
  // the same way.
  for (ISensorData::Type type : {ISensorData::OUTSIDE_PRESSURE, ISensorData::INSIDE_PRESSURE})
    if (auto* pressure = xplaneRecordOf<Pressure_Data>(records, type)) {
      pressure->pressure = hPa;
      pressure->timeStamp = now;
      stamp(type, now);
    }
  for (ISensorData::Type type : {ISensorData::OUTSIDE_TEMPERATURE, ISensorData::INSIDE_TEMPERATURE})
    if (auto* temperature = xplaneRecordOf<Temperature_Data>(records, type)) {
      temperature->temperature = x[2];
      temperature->timeStamp = now;
      stamp(type, now);
    }
}

void XPlaneSensor::takeYawRate(float radiansPerSecond, uint32_t now, double nowSecs) {
  // Added even when no turn rate record exists, and before the blurred value is read, so that the
  // value includes it. A rate of 0.1 radians per second enters as 5.73 degrees per second.
  turnRateSeries.addSample(radiansPerSecond * DEGREES_PER_RADIAN, nowSecs);
  if (auto* turnRate = xplaneRecordOf<TurnRate_Data>(records, ISensorData::TURN_RATE)) {
    *turnRate = TurnRate_Data(turnRateSeries.calcLastValueBlured(), now);
    stamp(ISensorData::TURN_RATE, now);
  }
}

void XPlaneSensor::takeAttitude(const float x[8], uint32_t now) {
  if (auto* attitude = xplaneRecordOf<Attitude_Data>(records, ISensorData::ATTITUDE)) {
    // Keep the order of the factors: rotations do not commute, so another order gives another
    // attitude as soon as two angles are nonzero. The angles arrive in degrees; pitch and roll
    // change sign.
    attitude->matrix = createYawMatrix(x[2] / DEGREES_PER_RADIAN) * createPitchMatrix(-x[0] / DEGREES_PER_RADIAN) *
                       createRollMatrix(-x[1] / DEGREES_PER_RADIAN);
    attitude->timeStamp = now;
    stamp(ISensorData::ATTITUDE, now);
  }
  if (auto* gps = xplaneRecordOf<GPS_Data>(records, ISensorData::GPS)) {
    // The heading doubles as ground track, so the two do not differ in a crosswind.
    gps->groundTrack = x[2];
    gps->timeStamp = now;
    stamp(ISensorData::GPS, now);
  }
  if (auto* heading = xplaneRecordOf<Heading_Data>(records, ISensorData::HEADING)) {
    *heading = Heading_Data(x[2], now);
    stamp(ISensorData::HEADING, now);
  }
}

void XPlaneSensor::takeSideslip(float degrees, uint32_t now) {
  // The lateral force of the sideslip; the record keeps its time stamp.
  auto* acceleration = xplaneRecordOf<Acceleration_Data>(records, ISensorData::ACCELERATION);
  if (acceleration == nullptr) return;
  // x / y is the tangent of the sideslip, so the vector leans from the y axis by just that angle:
  // 5 degrees give x = -0.86 beside y = -9.81.
  acceleration->x = -9.81 * std::tan(degrees / DEGREES_PER_RADIAN);
  acceleration->y = -9.81;
  acceleration->z = 0;
  stamp(ISensorData::ACCELERATION, now);
}

void XPlaneSensor::takePosition(const float x[8], uint32_t now) {
  // The altitude arrives in feet, and both records below take metres: 1000 feet become 304.8.
  const double metres = x[2] * units::METRES_PER_FOOT;
  if (auto* gps = xplaneRecordOf<GPS_Data>(records, ISensorData::GPS)) {
    gps->latitude = x[0];
    gps->longitude = x[1];
    gps->altitude = metres;
    gps->timeStamp = now;
    stamp(ISensorData::GPS, now);
  }
  // The constructor takes longitude before latitude, the reverse of their order in x.
  if (auto* position = xplaneRecordOf<Position_Data>(records, ISensorData::POSITION)) {
    *position = Position_Data(x[1], x[0], now);
    stamp(ISensorData::POSITION, now);
  }
  if (auto* altitude = xplaneRecordOf<Altitude_Data>(records, ISensorData::ALTITUDE)) {
    *altitude = Altitude_Data(metres, now);
    stamp(ISensorData::ALTITUDE, now);
  }
}

void XPlaneSensor::takeNavigationRadios(const float x[8], uint32_t now) {
  // Both deflections are treated alike and differ only in the float they come from and the record
  // they fill.
  const struct {
    ISensorData::Type type;
    float deflection;
  } radios[] = {{ISensorData::LOCALIZER, x[5]}, {ISensorData::GLIDESLOPE, x[6]}};
  for (const auto& radio : radios)
    if (auto* record = xplaneRecordOf<LocGs_Data>(records, radio.type)) {
      setDeflection(*record, radio.deflection);
      stamp(radio.type, now);
    }
}

void XPlaneSensor::takeTraffic(int32_t group, const float x[8], uint32_t now, double nowSecs) {
  auto* traffic = xplaneRecordOf<Traffic_Data>(records, ISensorData::TRAFFIC);
  if (traffic == nullptr) return;
  // Has to precede the loop, which dereferences a target for each value before the first zero
  // without checking that it exists.
  reallocTraffic(traffic, x);
  // The first zero ends the list; values behind it are not read.
  for (int i = 0; i < TRAFFIC_TARGETS && x[i] != 0; ++i) {
    TrafficElement& target = *traffic->traffic[static_cast<uint32_t>(i)];
    if (group == 22) {
      target.latitude = x[i];
      trafficPositions[i].OnNewLatitude(x[i]);
      // Tried after either coordinate, since latitudes and longitudes come in separate groups and
      // either may complete the position.
      hlp_calcTrafficHeading(i, nowSecs, traffic);
    } else if (group == 23) {
      target.longitude = x[i];
      trafficPositions[i].OnNewLongitude(x[i]);
      hlp_calcTrafficHeading(i, nowSecs, traffic);
    } else {
      // An altitude does not move the position, so no heading follows from it.
      target.altitude = std::round(x[i]);
    }
  }
  // Reached even when x[0] is 0 and no target was written.
  stamp(ISensorData::TRAFFIC, now);
}

void XPlaneSensor::hlp_calcTrafficHeading(int target, double time, Traffic_Data* traffic) {
  double bearing;
  // Until two positions are complete the ground track stays as it is. The first heading takes a
  // latitude, a longitude, a changed latitude and the longitude again. A repeated value afterwards
  // leaves both positions complete, so the same bearing is added once more at the new time.
  if (!trafficPositions[target].calculateHeading(bearing)) return;
  SampleList<double>& headings = *trafficHeadings[target];
  headings.addSample(bearing, time);
  traffic->traffic[static_cast<uint32_t>(target)]->groundTrack = static_cast<float>(headings.calcLastValueBlured());
}
