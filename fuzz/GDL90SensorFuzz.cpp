// What a GDL90 device sends, through the sensor's own socket and frames: the first byte chooses
// the flavour, then each message is two bytes (the low 8 bits of its length; the 9th bit and a time
// step of 0 to 12.7 s in tenths) and the message, framed with a valid check and sent as a datagram
// over the loopback interface, one frame each. Every frame keeps the promises of SensorFrameCheck
// (traffic and uplinks change with the time alone), and the records hold finite numbers, headings
// in [0, 360), positions on the globe and at most the bounded number of traffic targets.
#include "AirSpeed_Data.h"
#include "Altitude_Data.h"
#include "AngleOfAttack_Data.h"
#include "Attitude_Data.h"
#include "ExtendedHeading_Data.h"
#include "FuzzClock.h"
#include "FuzzSupport.h"
#include "GDL90Helpers.h"
#include "GDL90Sensor.h"
#include "GDL90SensorFactory.h"
#include "GPS_Data.h"
#include "GroundSpeed_Data.h"
#include "Heading_Data.h"
#include "LoopbackSender.h"
#include "Pressure_Data.h"
#include "SensorFrameCheck.h"
#include "SensorHubAutopilotHost.h"
#include "SensorManager.h"
#include "Temperature_Data.h"
#include "TrafficElement.h"
#include "Traffic_Data.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

struct Harness {
  Harness() : hub(SensorHubServices()), factory(hub.driverServices(), nullptr, nullptr) { hub.addStandardDataFactories(); }
  SensorManager hub;
  GDL90SensorFactory factory;
};

Harness& harness() {
  static Harness shared;
  return shared;
}

FuzzSetUp shared([] { harness(); });

bool isHeading(double degrees) { return degrees >= 0 && degrees < 360; }

template <typename Record>
const Record* recordOf(GDL90Sensor& sensor, ISensorData::Type type) {
  return static_cast<const Record*>(sensor.getData(type));
}

void checkFinite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) fuzzFailure("a record that is not a finite number");
}

// The sensor writes east longitudes from 0 to 360; other sensors from -180 to 180.
void checkPosition(double latitude, double longitude) {
  if (!(std::fabs(latitude) <= 90 && longitude >= -180 && longitude <= 360)) fuzzFailure("a position off the globe");
}

void checkTraffic(GDL90Sensor& sensor) {
  const auto* traffic = recordOf<Traffic_Data>(sensor, ISensorData::TRAFFIC);
  if (traffic->traffic.size() > GDL90Sensor::MAX_TRAFFIC_TARGETS) fuzzFailure("an unbounded traffic picture");
  for (const auto& target : traffic->traffic) {
    const TrafficElement& t = *target.second;
    if (t.hasPosition()) checkPosition(t.latitude, t.longitude);
    checkFinite({t.latitude, t.longitude, t.altitude, static_cast<double>(t.groundTrack)});
  }
}

void checkRecords(GDL90Sensor& sensor) {
  const auto* gps = recordOf<GPS_Data>(sensor, ISensorData::GPS);
  checkFinite({gps->latitude, gps->longitude, gps->altitude, gps->groundSpeed, gps->groundTrack});
  if (gps->positionAvailable) checkPosition(gps->latitude, gps->longitude);
  if (gps->groundTrackAvailable && !isHeading(gps->groundTrack)) fuzzFailure("a track outside [0, 360)");
  const Matrix3x3& m = recordOf<Attitude_Data>(sensor, ISensorData::ATTITUDE)->matrix;
  checkFinite({m.m00, m.m01, m.m02, m.m10, m.m11, m.m12, m.m20, m.m21, m.m22});
  const double heading = recordOf<Heading_Data>(sensor, ISensorData::HEADING)->heading;
  if (!isHeading(heading)) fuzzFailure("a heading outside [0, 360)");
  const auto* both = recordOf<ExtendedHeading_Data>(sensor, ISensorData::TRUE_AND_MAGNETIC_HEADING);
  for (const float h : {both->trueHeading, both->magneticHeading})
    if (!std::isnan(h) && !isHeading(h)) fuzzFailure("a true or magnetic heading outside [0, 360)");
  const auto* aoa = recordOf<AngleOfAttack_Data>(sensor, ISensorData::ANGLE_OF_ATTACK);
  checkFinite({recordOf<Altitude_Data>(sensor, ISensorData::ALTITUDE)->altitude,
               recordOf<GroundSpeed_Data>(sensor, ISensorData::GROUND_SPEED)->groundSpeed,
               recordOf<VerticalSpeed_Data>(sensor, ISensorData::VERTICAL_SPEED)->verticalSpeed,
               recordOf<TurnRate_Data>(sensor, ISensorData::TURN_RATE)->turnRate,
               recordOf<AirSpeed_Data>(sensor, ISensorData::AIR_SPEED)->airSpeed,
               recordOf<Pressure_Data>(sensor, ISensorData::INSIDE_PRESSURE)->pressure,
               recordOf<Pressure_Data>(sensor, ISensorData::OUTSIDE_PRESSURE)->pressure,
               recordOf<Temperature_Data>(sensor, ISensorData::OUTSIDE_TEMPERATURE)->temperature, aoa->angle,
               aoa->maxAngle});
  checkTraffic(sensor);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Harness& h = harness();
  FuzzClock clock;
  GDL90Sensor::Source source;
  source.port = LoopbackSender::freePort();
  // Every port of the system's choice, and the autopilot frames of the Levil flavour to this machine.
  source.talosUdpPort = 0;
  source.talosTcpPort = 0;
  source.levilAddress = "127.0.0.1";
  source.levilPort = LoopbackSender::freePort();
  const auto flavor = static_cast<GDL90Sensor::Flavor>(data[0] % 5);
  SensorHubAutopilotHost autopilot(&h.hub.getAutopilotSource());
  GDL90Sensor sensor(source, flavor, &h.factory, h.hub.driverServices(), &autopilot, nullptr);
  const LoopbackSender device;
  SensorFrameCheck frames(sensor, static_cast<uint32_t>(GDL90Sensor::CONNECTION_TIMEOUT * 1000),
                          {ISensorData::TRAFFIC, ISensorData::UAT_UPLINK});
  for (size_t at = 1; at + 2 <= size;) {
    const size_t wanted = data[at] | (data[at + 1] & 0x80 ? 256u : 0u);
    const size_t length = std::min<size_t>(wanted, size - at - 2);
    clock.advanceMs(100u * (data[at + 1] & 0x7F));
    const std::vector<unsigned char> framed = createGDL90Message(data + at + 2, static_cast<unsigned>(length));
    at += 2 + length;
    device.send(source.port, framed.data(), framed.size());
    frames.update();
    checkRecords(sensor);
  }
  return 0;
}
