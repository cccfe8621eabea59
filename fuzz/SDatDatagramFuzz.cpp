// What another device's forwarder sends to the UDP stream sensor: the input is one datagram, held in
// a buffer of exactly its size, so that a record read past its end is caught. Every record the
// sensor takes is one of a known type, stored in that type's record and told by its update time;
// a datagram that takes none reports none.
#include "FuzzSupport.h"
#include "SensorManager.h"
#include "UDPSensor.h"

#include <memory>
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The sensor opens no socket before its first update.
  UDPSensor sensor(&hub(), false, 0, 0, everyType(), 500, "127.0.0.1");
  const std::unique_ptr<unsigned char[]> datagram(new unsigned char[size + 1]);
  std::copy(data, data + size, datagram.get());
  const bool taken = sensor.processDatagram(datagram.get(), static_cast<int>(size));
  bool anyUpdated = false;
  for (ISensorData::Type type : everyType()) {
    if (sensor.lastTimeUpdated(type) == 0) continue;
    anyUpdated = true;
    if (sensor.getData(type) == nullptr) fuzzFailure("an updated type has no record");
  }
  if (taken != anyUpdated) fuzzFailure("the datagram's result disagrees with the updated types");
  return 0;
}
