#ifndef VANTREL_UNITADSBRING_H
#define VANTREL_UNITADSBRING_H

#include "IRawADSBSource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

// The Mode S frames the sensor unit sent as text, waiting for the ADS-B decoder: a ring of 1000
// frames in which a full ring drops its oldest. Each frame comes out once, in arrival order.
class UnitADSBRing : public IRawADSBSource {
 public:
  static constexpr uint32_t CAPACITY = 1000;
  static constexpr size_t FRAME_BYTES = 15;

  void push(const std::array<uint8_t, FRAME_BYTES>& frame);

  void lock() override { mutex.lock(); }
  const unsigned char* getNextPackage() override;
  void unlock() override { mutex.unlock(); }

 private:
  std::mutex mutex;
  std::array<std::array<uint8_t, FRAME_BYTES>, CAPACITY> frames{};
  uint32_t readIndex = 0;
  uint32_t writeIndex = 0;
};

#endif
