// The text lines of a Levil AHRS on a serial port, in blocks whose size the first byte sets. Whatever
// arrives, the parser's values stay bounded, a valid "$RPYL" line after the stream is still read, and
// its heading reaches the record.
#include "FuzzSupport.h"
#include "LevilSensor.h"

#include <algorithm>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t block = 1 + data[0] % 64;
  // No device: the sensor only takes what it is handed.
  LevilSensor sensor("", 256, 1100, 4800);
  for (size_t i = 1; i < size; i += block)
    sensor.takeBytes(reinterpret_cast<const char*>(data + i), static_cast<int>(std::min(block, size - i)));
  const std::string line = ",\n$RPYL,100,-50,900,0,30,1000,0,\r\n";
  if (!sensor.takeBytes(line.data(), static_cast<int>(line.size()))) fuzzFailure("a valid line after the stream was not read");
  if (static_cast<Heading_Data*>(sensor.getData(ISensorData::HEADING))->heading != 90)
    fuzzFailure("the valid line's heading did not reach the record");
  return 0;
}
