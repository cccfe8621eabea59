// What another device's forwarder sends to the UDP stream sensor, as DatagramSteps sent over the
// loopback interface. Every frame keeps the promises of SensorFrameCheck (a datagram that takes no
// record changes none), and every record the sensor takes is one of a known type, stored in that
// type's record and told by its update time.
#include "DatagramSteps.h"
#include "FuzzClock.h"
#include "FuzzSupport.h"
#include "LoopbackSender.h"
#include "SensorFrameCheck.h"
#include "SensorManager.h"
#include "UDPSensor.h"

#include <vector>

namespace {

std::vector<ISensorData::Type> everyType() {
  std::vector<ISensorData::Type> types;
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) types.push_back(static_cast<ISensorData::Type>(t));
  return types;
}

SensorManager& hub() {
  static SensorManager shared{SensorHubServices()};
  return shared;
}

FuzzSetUp standardRecords([] { hub().addStandardDataFactories(); });

constexpr int TIME_OUT_MS = 500;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzClock clock;
  const unsigned short port = LoopbackSender::freePort();
  UDPSensor sensor(hub().driverServices(), false, port, 0, everyType(), TIME_OUT_MS, "127.0.0.1");
  // The first update opens the socket.
  sensor.Update();
  const LoopbackSender forwarder;
  SensorFrameCheck frames(sensor, TIME_OUT_MS);
  DatagramSteps steps(data, size);
  while (steps.next()) {
    forwarder.send(port, steps.datagram.get(), steps.length);
    clock.advanceMs(steps.advanceMs);
    if (!frames.update()) continue;
    bool anyUpdated = false;
    for (ISensorData::Type type : everyType()) {
      if (sensor.lastTimeUpdated(type) == 0) continue;
      anyUpdated = true;
      if (sensor.getData(type) == nullptr) fuzzFailure("an updated type has no record");
    }
    if (!anyUpdated) fuzzFailure("a frame that took a record updated no type");
  }
  return 0;
}
