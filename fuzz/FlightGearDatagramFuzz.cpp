// What the FlightGear flight simulator sends: the input as 168-byte datagrams, decoded and taken by
// the sensor 27 ms apart (the first byte of each also adds up to 255 ms). Each datagram refreshes
// every record the sensor serves.
#include "FlightGearData.h"
#include "FlightGearSensor.h"
#include "FuzzSupport.h"
#include "SensorManager.h"

namespace {

SensorManager& hub() {
  static SensorManager shared{SensorHubServices()};
  return shared;
}

FuzzSetUp standardRecords([] { hub().addStandardDataFactories(); });

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Port 0: a port of the system's choice, which no simulator sends to.
  FlightGearSensor sensor(&hub(), nullptr, 0, "127.0.0.1");
  uint32_t now = 1000;
  for (size_t at = 0; at + FlightGearData::SIZE <= size; at += FlightGearData::SIZE) {
    now += 27 + data[at];
    sensor.apply(FlightGearData::decode(data + at), now, now / 1000.0);
    for (ISensorData::Type type : FlightGearSensor::supportedTypes)
      if (sensor.getData(type) == nullptr || sensor.lastTimeUpdated(type) != now)
        fuzzFailure("a served record was not refreshed by a datagram");
  }
  return 0;
}
