// The GDL90 sensor's handling of what a device sends: the first byte chooses the flavour, then each
// message is two bytes (the low 8 bits of its length; the 9th bit and a time step of 0 to 12.7 s in
// tenths) and the message, framed with a valid check and handed to the sensor, which keeps traffic,
// uplinks and the newest message of each kind and derives its records after every message. Every
// type the sensor serves keeps its record.
#include "FuzzSupport.h"
#include "Context.h"
#include "GDL90Helpers.h"
#include "GDL90Parser.h"
#include "GDL90Sensor.h"
#include "GDL90SensorFactory.h"
#include "SensorHubAutopilotHost.h"
#include "SensorManager.h"
#include "Traffic_Data.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

struct Harness {
  Harness() : context(nullptr), hub(SensorHubServices()), factory(&context, &hub, nullptr) { hub.addStandardDataFactories(); }
  Context context;
  SensorManager hub;
  GDL90SensorFactory factory;
};

Harness& harness() {
  static Harness shared;
  return shared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Harness& h = harness();
  GDL90Sensor::Source source;
  source.useSerial = true;  // no device: the sensor opens no socket
  const auto flavor = static_cast<GDL90Sensor::Flavor>(data[0] % 5);
  SensorHubAutopilotHost autopilot(&h.hub);
  GDL90Sensor sensor(source, flavor, &h.factory, &h.hub, &autopilot, nullptr);
  GDL90Parser parser;
  double now = 1000;
  for (size_t at = 1; at + 2 <= size;) {
    const size_t wanted = data[at] | (data[at + 1] & 0x80 ? 256u : 0u);
    const size_t length = std::min<size_t>(wanted, size - at - 2);
    now += (data[at + 1] & 0x7F) / 10.0;
    const uint8_t* message = data + at + 2;
    at += 2 + length;
    for (unsigned char byte : createGDL90Message(message, static_cast<unsigned>(length)))
      if (parser.parse(byte)) sensor.processReceivedGDL90Message(parser.createParsedMessage(), now);
    sensor.updateDataExceptTrafficAndUAT(now);
  }
  for (ISensorData::Type type : sensor.getSupportedDataTypes())
    if (sensor.getData(type) == nullptr) fuzzFailure("a served type has no record");
  return 0;
}
