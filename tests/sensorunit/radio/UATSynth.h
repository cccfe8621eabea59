#ifndef VANTREL_TEST_UATSYNTH_H
#define VANTREL_TEST_UATSYNTH_H

// UAT test signals: Reed-Solomon parity made here by plain polynomial division (independent of the
// decoder's tables), uplink interleaving, and continuous-phase FSK at two samples a bit as 8-bit I/Q
// with a carrier offset and Gaussian noise.

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace uatsynth {

inline uint8_t gfMultiply(uint8_t a, uint8_t b) {
  unsigned product = 0, x = a;
  for (; b; b >>= 1, x <<= 1) {
    if (x & 0x100) x ^= 0x187;
    if (b & 1) product ^= x;
  }
  return static_cast<uint8_t>(product);
}

inline uint8_t gfPower(int exponent) {
  uint8_t value = 1;
  for (int k = 0; k < exponent; ++k) value = gfMultiply(value, 2);
  return value;
}

// The data followed by `roots` parity bytes of the UAT code (first root α^120).
inline std::vector<uint8_t> withParity(std::vector<uint8_t> data, int roots) {
  // Generator: the product of (x + α^(120+i)), highest coefficient first.
  std::vector<uint8_t> generator{1};
  for (int i = 0; i < roots; ++i) {
    const uint8_t root = gfPower(120 + i);
    std::vector<uint8_t> next(generator.size() + 1, 0);
    for (size_t k = 0; k < generator.size(); ++k) {
      next[k] ^= generator[k];
      next[k + 1] ^= gfMultiply(generator[k], root);
    }
    generator = next;
  }
  std::vector<uint8_t> remainder(data);
  remainder.resize(data.size() + roots, 0);
  for (size_t k = 0; k < data.size(); ++k) {
    const uint8_t factor = remainder[k];
    if (factor == 0) continue;
    for (size_t j = 0; j < generator.size(); ++j) remainder[k + j] ^= gfMultiply(generator[j], factor);
  }
  data.insert(data.end(), remainder.begin() + static_cast<long>(data.size()), remainder.end());
  return data;
}

// Six uplink blocks of 72 data bytes each, parity made, interleaved into 552 bytes.
inline std::vector<uint8_t> uplinkFrame(const std::vector<uint8_t>& data432) {
  std::vector<uint8_t> frame(552);
  for (int block = 0; block < 6; ++block) {
    const std::vector<uint8_t> word = withParity(
        std::vector<uint8_t>(data432.begin() + 72 * block, data432.begin() + 72 * (block + 1)), 20);
    for (int j = 0; j < 92; ++j) frame[6 * j + block] = word[j];
  }
  return frame;
}

inline std::vector<uint8_t> randomBytes(std::mt19937& random, size_t count) {
  std::vector<uint8_t> bytes(count);
  for (auto& byte : bytes) byte = static_cast<uint8_t>(random() & 0xff);
  return bytes;
}

// Continuous-phase FSK, two samples a bit, deviation ±0.3π a sample (modulation index 0.6).
class UatSignal {
 public:
  static constexpr uint64_t ADSB_SYNC = 0xEACDDA4E2ULL;
  static constexpr uint64_t UPLINK_SYNC = 0x153225B1DULL;

  explicit UatSignal(unsigned seed = 1, double noise = 4.0, double offsetPerSample = 0.02)
      : random(seed), gauss(0.0, noise), offset(offsetPerSample) {}

  // Unmodulated carrier.
  void idle(int bits) {
    for (int k = 0; k < 2 * bits; ++k) sample(0.0);
  }
  void bit(bool one) {
    for (int k = 0; k < 2; ++k) sample(one ? deviation : -deviation);
  }
  void syncWord(uint64_t word) {
    for (int k = 35; k >= 0; --k) bit((word >> k) & 1);
  }
  void bytes(const std::vector<uint8_t>& data) {
    for (uint8_t byte : data) {
      for (int k = 7; k >= 0; --k) bit((byte >> k) & 1);
    }
  }
  void frame(uint64_t sync, const std::vector<uint8_t>& data) {
    syncWord(sync);
    bytes(data);
  }
  // The sample index the next bit starts at.
  size_t samples() const { return iq.size() / 2; }

  std::vector<uint8_t> iq;

 private:
  void sample(double step) {
    phase += step + offset;
    iq.push_back(level(std::cos(phase)));
    iq.push_back(level(std::sin(phase)));
  }
  uint8_t level(double value) {
    const double v = std::round(127.5 + 100.0 * value + gauss(random));
    return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
  }

  static constexpr double deviation = 0.3 * M_PI;
  std::mt19937 random;
  std::normal_distribution<double> gauss;
  double offset;
  double phase = 0.0;
};

}  // namespace uatsynth

#endif
