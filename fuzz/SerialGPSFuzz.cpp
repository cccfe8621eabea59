// The byte stream of a GPS receiver on a serial port, in blocks whose size the first byte sets,
// taken by the receiver as its updates take them while the time advances. Whatever arrives, the
// rates derived from the fixes are finite numbers.
#include "ComGPSReceiver.h"
#include "FuzzSupport.h"
#include "timing.h"

#include <algorithm>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t block = 1 + data[0] % 64;
  // No device: the receiver only takes what it is handed.
  ComGPSReceiver receiver("", 256, 1100, 4800, 1.0, 0.001);
  for (size_t i = 1; i < size; i += block) {
    receiver.takeBytes(reinterpret_cast<const char*>(data + i), static_cast<int>(std::min(block, size - i)));
    const double turnRate = static_cast<TurnRate_Data*>(receiver.getData(ISensorData::TURN_RATE))->turnRate;
    const double climb = static_cast<VerticalSpeed_Data*>(receiver.getData(ISensorData::VERTICAL_SPEED))->verticalSpeed;
    if (!std::isfinite(turnRate) || !std::isfinite(climb)) fuzzFailure("a rate that is not a finite number");
  }
  return 0;
}
