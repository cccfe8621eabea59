#ifndef VANTREL_UATDEMODULATOR_H
#define VANTREL_UATDEMODULATOR_H

#include "uatFec.h"

#include <cstdint>
#include <vector>

class IUATFrameSink;

// Turns a stream of 8-bit I/Q samples at 2083334 samples per second (two per bit) into corrected
// UAT frames. A bit is the sign of the phase change across it, so no gain information is needed:
// each sample becomes a 16-bit phase by one table look-up, the 36-bit sync words are searched in
// both sample alignments with at most 4 wrong bits, and the frame behind is sliced at the threshold
// the sync word shows and corrected. Samples not yet scanned to the end stay for the next block.
class UATDemodulator {
 public:
  static constexpr int SAMPLE_RATE = 2083334;
  static constexpr int FREQUENCY = 978000000;
  static constexpr uint64_t ADSB_SYNC = 0xEACDDA4E2ULL;
  static constexpr uint64_t UPLINK_SYNC = 0x153225B1DULL;
  static constexpr int SYNC_BITS = 36;
  static constexpr int MAX_SYNC_ERRORS = 4;
  static constexpr int STAGING_SAMPLES = 65536;
  // Bits skipped after a frame (sync plus frame).
  static constexpr int BASIC_SKIP = 276;
  static constexpr int LONG_SKIP = 420;
  static constexpr int UPLINK_SKIP = 4452;

  explicit UATDemodulator(IUATFrameSink& sink);

  // Builds the shared phase table now (before any reader thread starts); later calls do nothing.
  static void initPhaseTable();

  // Takes one block of interleaved I and Q bytes.
  void process(const unsigned char* samples, unsigned length);

  // Scans `count` phase samples and returns how many from the front are used up; what follows is
  // to be scanned again with the next samples behind it. Exposed for the tests.
  int scan(const uint16_t* phase, int count);
  // Whether the 36 bits from `phase` match the word within MAX_SYNC_ERRORS, with the slicing
  // threshold they show.
  static bool checkSyncWord(const uint16_t* phase, uint64_t pattern, int16_t* center);

 private:
  struct Attempt {
    unsigned char bytes[uatfec::UPLINK_OUTPUT_BYTES] = {};
    int length = 0;
    int corrected = uatfec::FAILED;
  };

  static void sliceBytes(const uint16_t* phase, unsigned char* out, int bytes, int16_t center);
  // Bits to skip on success, 0 on failure.
  static int demodAdsb(const uint16_t* phase, Attempt& attempt);
  static int demodUplink(const uint16_t* phase, Attempt& attempt);
  // Bits to skip when a frame of the kind was taken at sample `at` or `at + 1`, else 0.
  int takeFrame(const uint16_t* phase, int at, bool uplink);

  IUATFrameSink& sink;
  std::vector<uint16_t> staging;
  int fill = 0;  // samples in the staging buffer
  bool halfSample = false;
  unsigned char pendingI = 0;
  Attempt first, second;
};

#endif
