#include "ModeSDemodulator.h"

#include "modeSParity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr size_t PREAMBLE_SAMPLES = 16;
constexpr size_t CORRECTED_SAMPLES = 224;
constexpr int NOISE_FLOOR = 2550;

// The magnitude of every pair of I and Q bytes, indexed by I * 256 + Q: one look-up per sample.
const std::vector<uint16_t>& magnitudeTable() {
  static const std::vector<uint16_t> table = [] {
    std::vector<uint16_t> entries(256 * 256);
    for (int iByte = 0; iByte < 256; ++iByte) {
      for (int qByte = 0; qByte < 256; ++qByte) {
        const int i = std::abs(iByte - 127);
        const int q = std::abs(qByte - 127);
        entries[static_cast<size_t>(iByte * 256 + qByte)] = static_cast<uint16_t>(std::lround(std::sqrt(i * i + q * q) * 360));
      }
    }
    return entries;
  }();
  return table;
}

// The preamble's four pulses where they belong. Without branches, so that the test over all
// samples runs in vector steps.
uint16_t hasPreamble(const uint16_t* m) {
  return static_cast<uint16_t>((m[0] > m[1]) & (m[1] < m[2]) & (m[2] > m[3]) & (m[3] < m[0]) & (m[3] < m[2]) &
                               (m[4] < m[0]) & (m[5] < m[0]) & (m[6] < m[0]) & (m[7] > m[8]) & (m[8] < m[9]) &
                               (m[9] > m[6]));
}

// The quiet samples between and after the preamble's pulses lie below the pulses' level.
bool hasQuietGaps(const uint16_t* m) {
  const int high = (m[0] + m[2] + m[7] + m[9]) / 6;
  return m[4] < high && m[5] < high && m[11] < high && m[12] < high && m[13] < high && m[14] < high;
}

// A pulse that spills into its neighbour tells of a message sampled out of phase.
bool looksOutOfPhase(const uint16_t* m) {
  return m[3] > m[2] / 3 || m[10] > m[9] / 3 || m[6] > m[7] / 3 || m[-1] > m[1] / 3;
}

// Whether the preamble's pulses spill more into the samples after them (a message sampled late)
// than into those before them (early). Read once per retried message only.
bool spillsLate(const uint16_t* m) {
  const auto ratio = [](int spill, int pulse) { return static_cast<double>(spill) / std::max(pulse, 1); };
  return ratio(m[3], m[2]) + ratio(m[10], m[9]) >= ratio(m[-1], m[0]) + ratio(m[6], m[7]);
}

// Late: each bit's first sample holds a part of the previous bit's second half, so it is raised
// after a one and lowered after a zero, by Up / Down (constants: a division per sample would cost).
template <int Up, int Down>
void correctLate(uint16_t* m) {
  for (size_t k = 0; k <= CORRECTED_SAMPLES - 4; k += 2) {
    const int value = m[PREAMBLE_SAMPLES + 2 + k];
    const int corrected = m[PREAMBLE_SAMPLES + k] > m[PREAMBLE_SAMPLES + 1 + k] ? value * Up / Down : value * Down / Up;
    m[PREAMBLE_SAMPLES + 2 + k] = static_cast<uint16_t>(std::min(corrected, 65535));
  }
}

// Early: each bit's second sample holds a part of the next bit's first half, so it is lowered
// before a one and raised before a zero; from the last bit back.
template <int Up, int Down>
void correctEarly(uint16_t* m) {
  for (size_t k = CORRECTED_SAMPLES - 4 + 2; k >= 2; k -= 2) {
    const int value = m[PREAMBLE_SAMPLES - 1 + k];
    const int corrected = m[PREAMBLE_SAMPLES + k] > m[PREAMBLE_SAMPLES + 1 + k] ? value * Down / Up : value * Up / Down;
    m[PREAMBLE_SAMPLES - 1 + k] = static_cast<uint16_t>(std::min(corrected, 65535));
  }
}

// The 112 bit values of the message at m (a value 2 marks an unreadable bit), packed into bytes;
// returns the number of unreadable bits among the first 56.
int sliceBits(const uint16_t* m, uint8_t* bytes) {
  std::array<int, ModeSMessage::LONG_BITS> bits{};
  int errors = 0;
  for (int k = 0; k < ModeSMessage::LONG_BITS; ++k) {
    const int low = m[PREAMBLE_SAMPLES + 2 * k];
    const int high = m[PREAMBLE_SAMPLES + 2 * k + 1];
    if (k > 0 && std::abs(low - high) < 256) {
      bits[k] = bits[k - 1];
    } else if (low == high) {
      bits[k] = 2;
      if (k < ModeSMessage::SHORT_BITS) ++errors;
    } else {
      bits[k] = low > high ? 1 : 0;
    }
  }
  std::memset(bytes, 0, ModeSMessage::BYTES);
  for (int k = 0; k < ModeSMessage::LONG_BITS; ++k) bytes[k / 8] |= static_cast<uint8_t>(bits[k] << (7 - k % 8));
  return errors;
}

// The mean pulse contrast of the message's bits (per pair of bits).
int contrastOf(const uint16_t* m, int bits) {
  int sum = 0;
  for (int k = 0; k < bits; ++k) sum += std::abs(m[PREAMBLE_SAMPLES + 2 * k] - m[PREAMBLE_SAMPLES + 2 * k + 1]);
  return sum / (bits / 2);
}

}  // namespace

void ModeSDemodulator::computeMagnitudes(const uint8_t* iq, size_t pairs, uint16_t* magnitudes) {
  const uint16_t* table = magnitudeTable().data();
  for (size_t p = 0; p < pairs; ++p) magnitudes[p] = table[iq[2 * p] * 256u + iq[2 * p + 1]];
}

void ModeSDemodulator::detect(uint16_t* magnitudes, size_t count, uint32_t nowSeconds, const MessageSink& sink) {
  if (count <= MESSAGE_SAMPLES) return;
  const size_t positions = count - MESSAGE_SAMPLES;
  preambles.resize(positions);
  for (size_t j = 0; j < positions; ++j) preambles[j] = hasPreamble(magnitudes + j);
  for (size_t j = 0; j < positions; ++j) {
    const uint16_t* m = magnitudes + j;
    if (!preambles[j] || !hasQuietGaps(m)) continue;
    Attempt attempt = tryMessage(m, m, false, nowSeconds, sink);
    if (attempt.outcome == FAILED && j > 0 && looksOutOfPhase(m)) attempt = retryInPhase(m, nowSeconds, sink);
    if (attempt.outcome == GOOD) j += 2 * (8 + static_cast<size_t>(attempt.bits));
  }
}

ModeSDemodulator::Attempt ModeSDemodulator::retryInPhase(const uint16_t* m, uint32_t nowSeconds,
                                                         const MessageSink& sink) {
  // A corrected copy, towards the side the preamble's pulses spill to: the energy of a message
  // sampled out of phase is split between two samples.
  uint16_t corrected[PREAMBLE_SAMPLES + CORRECTED_SAMPLES];
  std::memcpy(corrected, m, sizeof corrected);
  if (spillsLate(m)) {
    correctLate<3, 2>(corrected);
  } else {
    correctEarly<3, 2>(corrected);
  }
  return tryMessage(corrected, m, true, nowSeconds, sink);
}

ModeSDemodulator::Attempt ModeSDemodulator::tryMessage(const uint16_t* sliced, const uint16_t* received,
                                                       bool corrected, uint32_t nowSeconds, const MessageSink& sink) {
  uint8_t bytes[ModeSMessage::BYTES];
  const int errors = sliceBits(sliced, bytes);
  const int bits = modes::messageBits(bytes[0] >> 3);
  // The noise filter reads the samples as received, whichever copy was sliced.
  if (contrastOf(received, bits) < NOISE_FLOOR) return {NOISE, bits};
  const int tolerated = decoder.getSwitches().twoBitRepair ? 2 : 0;
  if (errors > tolerated) return {FAILED, bits};
  ModeSMessage message = decoder.decode(bytes, nowSeconds);
  message.phaseCorrected = corrected && message.crcOk;
  sink(message);
  return {message.crcOk ? GOOD : FAILED, bits};
}
