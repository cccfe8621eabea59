#include "UATDemodulator.h"

#include "IUATFrameSink.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr uint64_t kUatSyncMask = (1ULL << UATDemodulator::SYNC_BITS) - 1;
// Enough for the long frame: LONG_SKIP of 420 less 36 sync bits leaves 384 bits, or 48 bytes.
constexpr int kUatAdsbDemodBytes = 48;

// The phase of every I/Q pair, indexed by the pair read as a little-endian word (I low, Q high);
// a full turn is 65536.
const std::array<uint16_t, 65536>& uatPhaseTable() {
  static const std::array<uint16_t, 65536> table = [] {
    std::array<uint16_t, 65536> phases{};
    const double pi = 3.14159265358979;
    for (int word = 0; word < 65536; ++word) {
      // Subtracting 127.5 centres the bytes and never gives 0, so atan2 always has a direction.
      // The pair 255, 255 lies at 45 degrees and becomes 40960.
      const double i = (word & 0xff) - 127.5;
      const double q = (word >> 8) - 127.5;
      const long value = std::lround((std::atan2(q, i) + pi) * 32768.0 / pi);
      phases[word] = static_cast<uint16_t>(std::clamp(value, 0L, 65535L));
    }
    return phases;
  }();
  return table;
}

// The phase change from a to b, wrapped into a signed 16-bit value.
inline int16_t uatPhaseStep(uint16_t a, uint16_t b) { return static_cast<int16_t>(static_cast<uint16_t>(b - a)); }

// The register must be masked to 36 bits, or older bits would count as errors.
inline bool uatSyncMatches(uint64_t reg, uint64_t word) {
  return __builtin_popcountll(reg ^ word) <= UATDemodulator::MAX_SYNC_ERRORS;
}

}  // namespace

UATDemodulator::UATDemodulator(IUATFrameSink& sink) : sink(sink), staging(STAGING_SAMPLES) { initPhaseTable(); }

void UATDemodulator::initPhaseTable() { uatPhaseTable(); }

void UATDemodulator::process(const unsigned char* samples, unsigned length) {
  const auto& table = uatPhaseTable();
  unsigned at = 0;
  // A block of odd length leaves an I byte whose Q comes with the next block.
  if (halfSample && length > 0) {
    staging[fill++] = table[pendingI | samples[0] << 8];
    halfSample = false;
    at = 1;
  }
  while (length - at >= 2) {
    const int room = STAGING_SAMPLES - fill;
    const int count = static_cast<int>(std::min<unsigned>((length - at) / 2, static_cast<unsigned>(room)));
    for (int k = 0; k < count; ++k, at += 2) staging[fill + k] = table[samples[at] | samples[at + 1] << 8];
    fill += count;
    // One scan of a full buffer of 65536 samples uses up at least 56560 of them, so the loop gets
    // room again.
    const int used = scan(staging.data(), fill);
    std::memmove(staging.data(), staging.data() + used, static_cast<size_t>(fill - used) * sizeof(uint16_t));
    fill -= used;
  }
  if (length - at == 1) {
    pendingI = samples[at];
    halfSample = true;
  }
}

int UATDemodulator::scan(const uint16_t* phase, int count) {
  // Every position scanned leaves room for a whole uplink frame behind it.
  const int limit = count / 2 - UPLINK_SKIP;
  // Below 8978 samples nothing is used up; going on could make the returned count negative.
  if (limit <= SYNC_BITS) return 0;
  uint64_t aligned = 0, shifted = 0;
  int b = 0;
  while (b < limit) {
    aligned = ((aligned << 1) | (uatPhaseStep(phase[2 * b], phase[2 * b + 1]) > 0)) & kUatSyncMask;
    shifted = ((shifted << 1) | (uatPhaseStep(phase[2 * b + 1], phase[2 * b + 2]) > 0)) & kUatSyncMask;
    // On a continued stream, position 0 was already tested or skipped by the scan before, so
    // testing starts with the word at position 1.
    if (b >= SYNC_BITS) {
      int shift = -1;
      bool uplink = false;
      // The two sync words are bitwise complements, so with 4 errors allowed a single register
      // cannot match both.
      if (uatSyncMatches(aligned, ADSB_SYNC)) {
        shift = 0;
      } else if (uatSyncMatches(shifted, ADSB_SYNC)) {
        shift = 1;
      } else if (uatSyncMatches(aligned, UPLINK_SYNC)) {
        shift = 0, uplink = true;
      } else if (uatSyncMatches(shifted, UPLINK_SYNC)) {
        shift = 1, uplink = true;
      }
      if (shift >= 0) {
        // b is the last bit of the sync word: with b = 100 the word starts at bit 65. If no frame
        // is taken, the search goes on at the next bit.
        const int start = b - (SYNC_BITS - 1);
        const int skip = takeFrame(phase, 2 * start + shift, uplink);
        if (skip > 0) {
          b = start + skip + 1;
          continue;
        }
      }
    }
    ++b;
  }
  // Keep the last 36 positions, so that a sync word reaching past the scanned range is found next time.
  return 2 * (b - SYNC_BITS);
}

int UATDemodulator::takeFrame(const uint16_t* phase, int at, bool uplink) {
  const int skipFirst = uplink ? demodUplink(phase + at, first) : demodAdsb(phase + at, first);
  const int skipSecond = uplink ? demodUplink(phase + at + 1, second) : demodAdsb(phase + at + 1, second);
  // The alignment that needed fewer corrections wins, the earlier one on a tie.
  const Attempt* taken = nullptr;
  int skip = 0;
  // A failed attempt holds uatfec::FAILED as its count, which must compare no lower than a real
  // count for the other attempt to be taken.
  if (skipFirst > 0 && first.corrected <= second.corrected) {
    taken = &first, skip = skipFirst;
  } else if (skipSecond > 0 && second.corrected <= first.corrected) {
    taken = &second, skip = skipSecond;
  }
  if (!taken) return 0;
  // The bytes handed out belong to first or second and are overwritten by later attempts.
  if (uplink) {
    sink.handleUplinkFrame(taken->bytes, taken->corrected);
  } else {
    sink.handleAdsbFrame(taken->bytes, taken->length, taken->corrected);
  }
  return skip;
}

bool UATDemodulator::checkSyncWord(const uint16_t* phase, uint64_t pattern, int16_t* center) {
  int oneTotal = 0, oneCount = 0, zeroTotal = 0, zeroCount = 0;
  int16_t steps[SYNC_BITS];
  for (int k = 0; k < SYNC_BITS; ++k) {
    steps[k] = uatPhaseStep(phase[2 * k], phase[2 * k + 1]);
    if ((pattern >> (SYNC_BITS - 1 - k)) & 1) {
      oneTotal += steps[k], ++oneCount;
    } else {
      zeroTotal += steps[k], ++zeroCount;
    }
  }
  // Halfway between the two averages, which takes out a constant frequency offset: 9000 for ones
  // and -7000 for zeros give 1000. The pattern must contain both ones and zeros, or this divides
  // by zero.
  const int16_t threshold = static_cast<int16_t>((zeroTotal / zeroCount + oneTotal / oneCount) / 2);
  int errors = 0;
  for (int k = 0; k < SYNC_BITS; ++k) {
    const bool one = (pattern >> (SYNC_BITS - 1 - k)) & 1;
    if (one ? steps[k] < threshold : steps[k] >= threshold) ++errors;
  }
  *center = threshold;
  return errors <= MAX_SYNC_ERRORS;
}

void UATDemodulator::sliceBytes(const uint16_t* phase, unsigned char* out, int bytes, int16_t center) {
  for (int byte = 0; byte < bytes; ++byte, phase += 16) {
    unsigned value = 0;
    for (int k = 0; k < 8; ++k) value = (value << 1) | (uatPhaseStep(phase[2 * k], phase[2 * k + 1]) > center);
    out[byte] = static_cast<unsigned char>(value);
  }
}

int UATDemodulator::demodAdsb(const uint16_t* phase, Attempt& attempt) {
  int16_t center = 0;
  // Set before the early return, so a count left from an earlier frame cannot win in takeFrame.
  attempt.corrected = uatfec::FAILED;
  if (!checkSyncWord(phase, ADSB_SYNC, &center)) return 0;
  // The kind is not known yet, so 48 bytes are sliced in either case; for a basic frame the last
  // 18 lie beyond it.
  sliceBytes(phase + 2 * SYNC_BITS, attempt.bytes, kUatAdsbDemodBytes, center);
  switch (uatfec::correctAdsbFrame(attempt.bytes, &attempt.corrected)) {
    case uatfec::ADSB_BASIC:
      attempt.length = uatfec::BASIC_DATA_BYTES;
      return BASIC_SKIP;
    case uatfec::ADSB_LONG:
      attempt.length = uatfec::LONG_DATA_BYTES;
      return LONG_SKIP;
    default:
      return 0;
  }
}

int UATDemodulator::demodUplink(const uint16_t* phase, Attempt& attempt) {
  int16_t center = 0;
  attempt.corrected = uatfec::FAILED;
  if (!checkSyncWord(phase, UPLINK_SYNC, &center)) return 0;
  unsigned char interleaved[uatfec::UPLINK_FRAME_BYTES];
  sliceBytes(phase + 2 * SYNC_BITS, interleaved, uatfec::UPLINK_FRAME_BYTES, center);
  if (!uatfec::correctUplinkFrame(interleaved, attempt.bytes, &attempt.corrected)) return 0;
  attempt.length = uatfec::UPLINK_DATA_BYTES;
  return UPLINK_SKIP;
}
