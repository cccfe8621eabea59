// What the X-Plane flight simulator sends: datagrams, each a two-byte little-endian length and that
// many bytes, taken by the sensor a tenth of a second apart. A datagram counts exactly when it is a
// data datagram of whole records; the traffic targets are numbered from 0 and each has its number
// as its address.
#include "FuzzSupport.h"
#include "SensorManager.h"
#include "TrafficElement.h"
#include "Traffic_Data.h"
#include "XPlaneSensor.h"
#include "XPlaneSensorFactory.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

SensorManager& hub() {
  static SensorManager shared{SensorHubServices()};
  return shared;
}

FuzzSetUp standardRecords([] { hub().addStandardDataFactories(); });

bool isDataDatagram(const unsigned char* bytes, size_t length) {
  return length > 5 && (length - 5) % 36 == 0 && std::memcmp(bytes, "DATA", 4) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Port 0: a port of the system's choice, which no simulator sends to.
  XPlaneSensor sensor(XPlaneSensorFactory::supportedTypes, &hub(), nullptr, ISensor::GOOD, 0,
                      XPlaneSensorFactory::RECEIVE_BUFFER_SIZE, "127.0.0.1");
  uint32_t now = 1000;
  for (size_t at = 0; at + 2 <= size;) {
    const size_t length = std::min<size_t>(data[at] | data[at + 1] << 8, size - at - 2);
    const std::unique_ptr<unsigned char[]> datagram(new unsigned char[length + 1]);
    std::copy(data + at + 2, data + at + 2 + length, datagram.get());
    at += 2 + length;
    now += 100;
    if (sensor.processDatagram(datagram.get(), static_cast<int>(length), now, now / 1000.0) !=
        isDataDatagram(datagram.get(), length))
      fuzzFailure("a datagram counted against the length and header rule");
  }
  const auto* traffic = static_cast<Traffic_Data*>(sensor.getData(ISensorData::TRAFFIC));
  uint32_t expected = 0;
  for (const auto& target : traffic->traffic) {
    if (target.first != expected++ || !target.second || target.second->icaoAddress != target.first)
      fuzzFailure("traffic targets are not numbered 0, 1, ... by their address");
  }
  if (traffic->traffic.size() > XPlaneSensor::TRAFFIC_TARGETS) fuzzFailure("more targets than the simulator has");
  return 0;
}
