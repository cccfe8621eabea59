// The byte stream of a GPS receiver on a serial port while the clock runs: the first byte sets the
// block size, then each block is a clock step (tenths of a second, up to 25.5 s) and the block's
// bytes, taken by the receiver as its updates take them. Whatever arrives, the rates derived from
// the fixes are finite numbers and a position it gives lies on the globe; after the stream, once
// the receiver's wait for a lost fix has passed, a no-fix sentence takes its position away.
#include "ComGPSReceiver.h"
#include "FuzzClock.h"
#include "FuzzSupport.h"
#include "nmeaChecksum.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

const GPS_Data& fixOf(ComGPSReceiver& receiver) { return *static_cast<GPS_Data*>(receiver.getData(ISensorData::GPS)); }

void checkRecords(ComGPSReceiver& receiver) {
  const double turnRate = static_cast<TurnRate_Data*>(receiver.getData(ISensorData::TURN_RATE))->turnRate;
  const double climb = static_cast<VerticalSpeed_Data*>(receiver.getData(ISensorData::VERTICAL_SPEED))->verticalSpeed;
  if (!std::isfinite(turnRate) || !std::isfinite(climb)) fuzzFailure("a rate that is not a finite number");
  const GPS_Data& fix = fixOf(receiver);
  if (fix.positionAvailable && !(std::fabs(fix.latitude) <= 90 && std::fabs(fix.longitude) <= 180))
    fuzzFailure("a position off the globe");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  FuzzClock clock;
  const size_t block = 1 + data[0] % 64;
  // No device: the receiver only takes what it is handed.
  ComGPSReceiver receiver("", 256, 1100, 4800, 1.0, 0.001);
  for (size_t i = 1; i + 1 < size; i += 1 + block) {
    clock.advanceMs(100u * data[i]);
    receiver.takeBytes(reinterpret_cast<const char*>(data + i + 1), static_cast<int>(std::min(block, size - i - 1)));
    checkRecords(receiver);
  }
  // A sentence the stream left open ends first: it may be one that keeps the fix.
  receiver.takeBytes("\r\n", 2);
  clock.advanceMs(6000);
  const std::string noFix = "\n" + appendNMEAChecksum("$GPGGA,123520,,,,,0,00,99.9,545.4,M,46.9,M,,*") + "\r\n";
  receiver.takeBytes(noFix.data(), static_cast<int>(noFix.size()));
  checkRecords(receiver);
  if (fixOf(receiver).positionAvailable) fuzzFailure("a lost fix still gives a position");
  return 0;
}
