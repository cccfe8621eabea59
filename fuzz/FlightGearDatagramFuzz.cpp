// What the FlightGear flight simulator sends, through the sensor's own socket and frames: each step
// of the input is a control byte and a datagram, sent over the loopback interface. The control
// byte's low six bits advance the clock by 40 ms each (up to 2.5 s, past the one-second time-out);
// bit 7 makes the datagram one of another size (its length the next byte) instead of the next 168
// bytes; bit 6 leaves the frame for the next step, so that several datagrams wait for one update.
// Every frame keeps the promises of SensorFrameCheck, and the records of a frame that took data
// hold a flight: finite numbers, a position on the globe, headings and tracks in [0, 360).
#include "Acceleration_Data.h"
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "FlightGearData.h"
#include "FlightGearSensor.h"
#include "FuzzClock.h"
#include "FuzzSupport.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "LoopbackSender.h"
#include "Position_Data.h"
#include "SensorFrameCheck.h"
#include "SensorManager.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"

#include <cmath>
#include <vector>

namespace {

SensorManager& hub() {
  static SensorManager shared{SensorHubServices()};
  return shared;
}

FuzzSetUp standardRecords([] { hub().addStandardDataFactories(); });

template <typename Record>
const Record& recordOf(FlightGearSensor& sensor, ISensorData::Type type) {
  return *static_cast<const Record*>(sensor.getData(type));
}

bool isAngle(double degrees) { return degrees >= 0 && degrees < 360; }

void checkFlight(FlightGearSensor& sensor) {
  const auto& gps = recordOf<GPS_Data>(sensor, ISensorData::GPS);
  const auto& position = recordOf<Position_Data>(sensor, ISensorData::POSITION);
  const auto& a = recordOf<Acceleration_Data>(sensor, ISensorData::ACCELERATION);
  for (double v : {gps.altitude, gps.groundSpeed, a.x, a.y, a.z,
                   recordOf<Altitude_Data>(sensor, ISensorData::ALTITUDE).altitude,
                   recordOf<AirSpeed_Data>(sensor, ISensorData::AIR_SPEED).airSpeed,
                   recordOf<GroundSpeed_Data>(sensor, ISensorData::GROUND_SPEED).groundSpeed,
                   recordOf<VerticalSpeed_Data>(sensor, ISensorData::VERTICAL_SPEED).verticalSpeed,
                   recordOf<TurnRate_Data>(sensor, ISensorData::TURN_RATE).turnRate})
    if (!std::isfinite(v)) fuzzFailure("a record that is not a finite number");
  if (!(std::fabs(position.latitude) <= 90 && std::fabs(position.longitude) <= 180) ||
      !(std::fabs(gps.latitude) <= 90 && std::fabs(gps.longitude) <= 180))
    fuzzFailure("a position off the globe");
  if (!isAngle(recordOf<Heading_Data>(sensor, ISensorData::HEADING).heading) || !isAngle(gps.groundTrack))
    fuzzFailure("a heading or track outside [0, 360)");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzClock clock;
  const unsigned short port = LoopbackSender::freePort();
  FlightGearSensor sensor(hub().driverServices(), nullptr, port, "127.0.0.1");
  if (!sensor.isUsable()) return 0;
  const LoopbackSender simulator;
  SensorFrameCheck frames(sensor, FlightGearSensor::TIMEOUT_MS);
  for (size_t at = 0; at < size;) {
    const uint8_t control = data[at++];
    size_t length = FlightGearData::SIZE;
    if (control & 0x80) {
      if (at == size) break;
      length = data[at++];
      if (length == FlightGearData::SIZE) ++length;
    }
    if (size - at < length) break;
    std::vector<unsigned char> datagram(data + at, data + at + length);
    at += length;
    simulator.send(port, datagram.data(), datagram.size());
    clock.advanceMs(40u * (control & 0x3F));
    if (control & 0x40) continue;
    if (frames.update()) checkFlight(sensor);
  }
  return 0;
}
