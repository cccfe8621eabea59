// What the X-Plane flight simulator sends, as DatagramSteps: each datagram is checked against the
// data-datagram rule on a sensor of its own, then sent over the loopback interface to the sensor
// under test, whose frame keeps the promises of SensorFrameCheck. A datagram counts exactly when it
// is a data datagram of whole records; the traffic targets are numbered from 0 and each has its
// number as its address.
#include "DatagramSteps.h"
#include "FuzzClock.h"
#include "FuzzSupport.h"
#include "LoopbackSender.h"
#include "SensorFrameCheck.h"
#include "SensorManager.h"
#include "TrafficElement.h"
#include "Traffic_Data.h"
#include "XPlaneSensor.h"
#include "XPlaneSensorFactory.h"
#include "timing.h"

#include <cstring>

namespace {

SensorManager& hub() {
  static SensorManager shared{SensorHubServices()};
  return shared;
}

FuzzSetUp standardRecords([] { hub().addStandardDataFactories(); });

bool isDataDatagram(const unsigned char* bytes, size_t length) {
  return length > 5 && (length - 5) % 36 == 0 && std::memcmp(bytes, "DATA", 4) == 0;
}

// Port 0: a port of the system's choice, which no datagram reaches.
XPlaneSensor* makeSensor(unsigned short port) {
  return new XPlaneSensor(XPlaneSensorFactory::supportedTypes, hub().driverServices(), nullptr, ISensor::GOOD, port,
                          XPlaneSensorFactory::RECEIVE_BUFFER_SIZE, "127.0.0.1");
}

void checkTraffic(XPlaneSensor& sensor) {
  const auto* traffic = static_cast<Traffic_Data*>(sensor.getData(ISensorData::TRAFFIC));
  uint32_t expected = 0;
  for (const auto& target : traffic->traffic) {
    if (target.first != expected++ || !target.second || target.second->icaoAddress != target.first)
      fuzzFailure("traffic targets are not numbered 0, 1, ... by their address");
  }
  if (traffic->traffic.size() > XPlaneSensor::TRAFFIC_TARGETS) fuzzFailure("more targets than the simulator has");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzClock clock;
  const unsigned short port = LoopbackSender::freePort();
  const std::unique_ptr<XPlaneSensor> sensor(makeSensor(port));
  const std::unique_ptr<XPlaneSensor> rule(makeSensor(0));
  const LoopbackSender simulator;
  SensorFrameCheck frames(*sensor, XPlaneSensor::TIMEOUT_MS);
  DatagramSteps steps(data, size);
  while (steps.next()) {
    const auto now = static_cast<uint32_t>(getMilliSecs());
    if (rule->processDatagram(steps.datagram.get(), static_cast<int>(steps.length), now, now / 1000.0) !=
        isDataDatagram(steps.datagram.get(), steps.length))
      fuzzFailure("a datagram counted against the length and header rule");
    simulator.send(port, steps.datagram.get(), steps.length);
    clock.advanceMs(steps.advanceMs);
    frames.update();
  }
  checkTraffic(*rule);
  checkTraffic(*sensor);
  return 0;
}
