// The byte stream of a Flybox box, in blocks whose size the first byte sets, taken by the
// connection as its worker takes them and handed to the sensor's side after every block. Whatever
// arrives, the heading stays in [0, 360) and every record the box's own sentences make holds finite
// numbers, after each block.
#include "Acceleration_Data.h"
#include "FlyBoxConnection.h"
#include "FlyBoxData.h"
#include "FuzzSupport.h"
#include "Heading_Data.h"
#include "Pressure_Data.h"
#include "TurnRate_Data.h"
#include "VerticalSpeed_Data.h"

#include <algorithm>
#include <cmath>

namespace {

void checkRecords(const FlyBoxData& records) {
  const double heading = records.record<Heading_Data>(ISensorData::HEADING).heading;
  if (!(heading >= 0 && heading < 360)) fuzzFailure("a heading outside [0, 360)");
  const auto& a = records.record<Acceleration_Data>(ISensorData::ACCELERATION);
  for (double v : {a.x, a.y, a.z, records.record<TurnRate_Data>(ISensorData::TURN_RATE).turnRate,
                   records.record<VerticalSpeed_Data>(ISensorData::VERTICAL_SPEED).verticalSpeed,
                   records.record<Pressure_Data>(ISensorData::OUTSIDE_PRESSURE).pressure})
    if (!std::isfinite(v)) fuzzFailure("a record that is not a finite number");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t block = 1 + data[0] % 64;
  // No peer to look for: each pass only hands the records over.
  FlyBoxConnection connection(FlyBoxConnection::Peers{{}, 9876});
  FlyBoxData records;
  bool connected = false;
  double seaLevelPressure = 0;
  int64_t now = 1000;
  for (size_t i = 1; i < size; i += block) {
    now += 7;
    const size_t count = std::min(block, size - i);
    connection.takeBytes(reinterpret_cast<const char*>(data + i), static_cast<int>(count), now);
    connection.runPass();
    connection.collect(records, connected, seaLevelPressure);
    checkRecords(records);
  }
  return 0;
}
