/*
 * Receives simulator datagrams on a UDP port and spreads the newest one over twelve sensor
 * records. Update drains the socket once per call and hands the last datagram to apply, which
 * fills the records, derives the turn rate from the heading history, and finally stamps every
 * supported type. The history outlives a single call, so the turn rate depends on earlier
 * datagrams as well.
 */
#include "FlightGearSensor.h"

#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "Attitude_Data.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "Position_Data.h"
#include "Pressure_Data.h"
#include "Temperature_Data.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"
#include "matrix.h"
#include "mathUtils.h"
#include "timing.h"

namespace {

const wchar_t* const IN_USE_NOTICE =
    L"FlightGear Sensor Interface is in use.\nThe visualizations do NOT represent the actual situation.";

// The pointer is dereferenced without a test, so it may be used only for types the set holds; the
// types used below are all in supportedTypes.
template <typename Record>
Record& recordOf(const SensorRecordSet& records, ISensorData::Type type) {
  return *records.get<Record>(type);
}

void fillGPS(GPS_Data& gps, const FlightGearData& d, uint32_t t) {
  gps.timeStamp = t;
  gps.utcHour = d.utcHour;
  gps.utcMinute = d.utcMinute;
  gps.utcSecond = d.utcSecond;
  // The simulator sends whole seconds; the milliseconds follow the program's clock.
  gps.utcMillisecond = static_cast<int32_t>(t % 1000);
  gps.latitude = d.latitude;
  gps.longitude = d.longitude;
  gps.fixQuality = 1;
  // The simulator sends no satellite count: none is shown rather than an invented one.
  gps.satelliteCount = -1;
  gps.altitude = d.altitude;
  gps.fixType = 3;
  gps.pdop = gps.hdop = gps.vdop = 1.0;
  gps.pvtStatus = 1;
  gps.day = d.date1;
  gps.month = d.date2;
  gps.year = d.date3;
  // The simulator already sends knots, so this is copied without conversion.
  gps.groundSpeed = d.groundSpeed;
  gps.groundTrack = wrap360(d.groundTrack);
  gps.timeAvailable = gps.positionAvailable = gps.altitudeAvailable = gps.dopAvailable = 1;
  gps.dateAvailable = gps.speedAvailable = gps.groundTrackAvailable = 1;
  // The datagram has no magnetic variation, so the flag marks it as absent.
  gps.magneticVariationAvailable = 0;
}

}  // namespace

// The same list is handed to the base class and drives the stamping in apply. A type added here
// also needs its record filled there, or it would be stamped GOOD without data.
const std::vector<ISensorData::Type> FlightGearSensor::supportedTypes = {
    ISensorData::GPS,       ISensorData::ATTITUDE,  ISensorData::HEADING,          ISensorData::ACCELERATION,
    ISensorData::POSITION,  ISensorData::ALTITUDE,  ISensorData::GROUND_SPEED,     ISensorData::VERTICAL_SPEED,
    ISensorData::TURN_RATE, ISensorData::AIR_SPEED, ISensorData::OUTSIDE_PRESSURE, ISensorData::OUTSIDE_TEMPERATURE};

FlightGearSensor::FlightGearSensor(const SensorDriverServices& hub, IUserNotice* notice, int port,
                                   const std::string& senderAddress, std::shared_ptr<TakenPortNotice> taken)
    : ASimulatorSensor(hub, notice, IN_USE_NOTICE, supportedTypes, GOOD, std::move(taken)),
      socket(port, senderAddress),
      // 300 headings at least 0.01 s apart; 3000 rates at least 0.001 s apart, smoothed over 1 s.
      headings(0.0, 0.0, new SampleList<double>(0.0, 0.0, nullptr, 0.001, 1.0), 0.01, 1.0, true) {
  if (socket.isUsable())
    portBound();
  else
    portNotBound(port);
}

bool FlightGearSensor::Update() {
  // The base class starts its update before the socket is read, and so before apply reports new
  // data to it.
  beginUpdate();
  // Both clocks are read once, before the loop, so all records of this update share one time.
  // Milliseconds go into the records and seconds into the heading history.
  const auto t = static_cast<uint32_t>(getMilliSecs());
  const double s = getSecs();
  // Datagrams that queued up while a frame took long all get this one arrival time: only the newest
  // counts, since older headings at the same time would turn the heading's derivative into a spike.
  bool newData = false;
  FlightGearData data;
  FlightGearData newest;
  // The loop runs until the socket has nothing more to give, so a backlog is cleared in one call.
  // If three datagrams are waiting, the first two are dropped.
  while (socket.recv(data)) {
    newest = data;
    newData = true;
  }
  if (newData) apply(newest, t, s);
  return newData;
}

void FlightGearSensor::apply(const FlightGearData& d, uint32_t t, double s) {
  dataArrived(t);
  // Reorders the axes and flips two signs. At rest the third simulator value is about +9.81, which
  // becomes -9.81 in the record's second component.
  recordOf<Acceleration_Data>(records, ISensorData::ACCELERATION) =
      Acceleration_Data(-d.acceleration[1], -d.acceleration[2], d.acceleration[0]);
  // This constructor takes no time, and the assignment replaced the whole record, so the time is
  // set afterwards.
  recordOf<Acceleration_Data>(records, ISensorData::ACCELERATION).timeStamp = t;
  recordOf<AirSpeed_Data>(records, ISensorData::AIR_SPEED) = AirSpeed_Data(d.indicatedAirspeed, t);
  recordOf<Altitude_Data>(records, ISensorData::ALTITUDE) = Altitude_Data(d.altitude, t);
  auto& attitude = recordOf<Attitude_Data>(records, ISensorData::ATTITUDE);
  // Matrix products depend on their order, so yaw, pitch and roll must stay in this sequence. The
  // angles go in as radians, with pitch and roll negated.
  attitude.matrix =
      createYawMatrix(d.rotation[1]) * createPitchMatrix(-d.rotation[0]) * createRollMatrix(-d.rotation[2]);
  attitude.resetMode = Attitude_Data::NO_RESET;
  attitude.timeStamp = t;
  fillGPS(recordOf<GPS_Data>(records, ISensorData::GPS), d, t);
  recordOf<GroundSpeed_Data>(records, ISensorData::GROUND_SPEED) = GroundSpeed_Data(d.groundSpeed, t);
  // The record holds degrees from 0 up to 360, so a heading of -π/2 radians becomes 270.
  const double heading = wrap360(d.rotation[1] * DEGREES_PER_RADIAN);
  recordOf<Heading_Data>(records, ISensorData::HEADING) = Heading_Data(heading, t);
  recordOf<Position_Data>(records, ISensorData::POSITION) = Position_Data(d.longitude, d.latitude, t);
  recordOf<Pressure_Data>(records, ISensorData::OUTSIDE_PRESSURE) = Pressure_Data(d.pressure, false, t);
  recordOf<Temperature_Data>(records, ISensorData::OUTSIDE_TEMPERATURE) = Temperature_Data(d.temperature, false, t);
  // The sample must be added before the derivative is read below, or the turn rate would lag one
  // datagram behind.
  headings.addSample(heading, s);
  recordOf<TurnRate_Data>(records, ISensorData::TURN_RATE) =
      TurnRate_Data(headings.getDerivative()->calcLastValueBlured(), t);
  recordOf<VerticalSpeed_Data>(records, ISensorData::VERTICAL_SPEED) = VerticalSpeed_Data(d.verticalSpeed, t);
  // Stamping comes last, when every supported type has its new values.
  for (ISensorData::Type type : supportedTypes) records.stamp(type, GOOD, t);
}
