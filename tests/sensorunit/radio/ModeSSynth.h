#ifndef VANTREL_TEST_MODESSYNTH_H
#define VANTREL_TEST_MODESSYNTH_H

// Mode S test signals: frames from hex text or with their parity made, and 2 Msps I/Q bytes of
// pulse-position-modulated frames with a random carrier phase and Gaussian noise.

#include "modeSParity.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace synth {

inline std::vector<uint8_t> fromHex(const std::string& hex) {
  std::vector<uint8_t> bytes;
  for (size_t k = 0; k + 1 < hex.size(); k += 2) bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(k, 2), nullptr, 16)));
  return bytes;
}

inline std::string toHex(const uint8_t* bytes, int count) {
  static const char* digits = "0123456789abcdef";
  std::string text;
  for (int k = 0; k < count; ++k) text += {digits[bytes[k] >> 4], digits[bytes[k] & 15]};
  return text;
}

// Appends the parity to the data bytes (11 of a long frame, 4 of a short one), XORed with `overlay`
// (the address of replies that carry it in their parity).
inline std::vector<uint8_t> withParity(std::vector<uint8_t> data, uint32_t overlay = 0) {
  const int bits = static_cast<int>(data.size() + 3) * 8;
  data.resize(data.size() + 3, 0);
  const uint32_t parity = modes::checksum(data.data(), bits) ^ overlay;
  data[data.size() - 3] = static_cast<uint8_t>(parity >> 16);
  data[data.size() - 2] = static_cast<uint8_t>(parity >> 8);
  data[data.size() - 1] = static_cast<uint8_t>(parity);
  return data;
}

inline void flipBit(std::vector<uint8_t>& frame, int bit) { frame[bit / 8] ^= static_cast<uint8_t>(1u << (7 - bit % 8)); }

// I/Q bytes at 2 Msps: noise everywhere, frames placed at chosen samples.
class Signal {
 public:
  Signal(size_t samples, double noise, unsigned seed) : i(samples, 0.0), q(samples, 0.0), rng(seed), noise(noise) {}

  // The preamble's pulses at 0, 1, 3.5 and 4.5 µs, then one pulse per bit in the first half of the
  // microsecond for a 1, the second half for a 0.
  void addFrame(size_t at, const std::vector<uint8_t>& frame, double amplitude) {
    std::uniform_real_distribution<double> phases(0.0, 2.0 * M_PI);
    const double phase = phases(rng);
    for (size_t pulse : {0, 2, 7, 9}) addPulse(at + pulse, amplitude, phase);
    for (size_t k = 0; k < frame.size() * 8; ++k) {
      const bool one = (frame[k / 8] >> (7 - k % 8)) & 1;
      addPulse(at + 16 + 2 * k + (one ? 0 : 1), amplitude, phase);
    }
  }

  std::vector<uint8_t> bytes() {
    std::normal_distribution<double> gauss(0.0, noise);
    std::vector<uint8_t> iq;
    iq.reserve(2 * i.size());
    for (size_t k = 0; k < i.size(); ++k) {
      iq.push_back(level(i[k] + gauss(rng)));
      iq.push_back(level(q[k] + gauss(rng)));
    }
    return iq;
  }

  // Samples a whole frame with its preamble takes, with a margin.
  static constexpr size_t FRAME_SPAN = 260;

 private:
  void addPulse(size_t at, double amplitude, double phase) {
    i[at] += amplitude * std::cos(phase);
    q[at] += amplitude * std::sin(phase);
  }
  static uint8_t level(double v) { return static_cast<uint8_t>(std::clamp(std::lround(127.5 + v), 0L, 255L)); }

  std::vector<double> i, q;
  std::mt19937 rng;
  double noise;
};

}  // namespace synth

#endif
