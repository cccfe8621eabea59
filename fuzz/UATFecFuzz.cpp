// Bytes as demodulated from the air: the Reed-Solomon correction of ADS-B frames (48 bytes) and of
// uplink frames (552 bytes), then the same bytes as 8-bit I/Q samples through the demodulator, which
// corrects whatever its sync search finds.
#include "IUATFrameSink.h"
#include "UATDemodulator.h"
#include "uatFec.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

class UatFuzzSink : public IUATFrameSink {
 public:
  void handleAdsbFrame(const unsigned char*, int length, int corrected) override {
    if ((length != 18 && length != 34) || corrected < 0 || corrected > 7) __builtin_trap();
  }
  void handleUplinkFrame(const unsigned char*, int corrected) override {
    if (corrected < 0 || corrected > 60) __builtin_trap();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  unsigned char adsb[uatfec::ADSB_FRAME_BYTES] = {};
  std::memcpy(adsb, data, size < sizeof adsb ? size : sizeof adsb);
  int corrected = 0;
  uatfec::correctAdsbFrame(adsb, &corrected);

  unsigned char interleaved[uatfec::UPLINK_FRAME_BYTES] = {};
  std::memcpy(interleaved, data, size < sizeof interleaved ? size : sizeof interleaved);
  unsigned char out[uatfec::UPLINK_OUTPUT_BYTES];
  uatfec::correctUplinkFrame(interleaved, out, &corrected);

  UatFuzzSink sink;
  UATDemodulator demodulator(sink);
  demodulator.process(data, static_cast<unsigned>(size));
  return 0;
}
