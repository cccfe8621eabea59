#ifndef VANTREL_RAWDATA_H
#define VANTREL_RAWDATA_H

#include "GPS_Data.h"
#include "ISensorData.h"
#include "matrix.h"

#include <vector3d.h>

#include <string>
#include <vector>

// One step of the raw inputs of the attitude fusion: inertial and magnetic vectors, the fix and
// the NMEA text of the step, and the fusion's rotation and delta rotation. Another device's fusion
// can run on these forwarded samples instead of its own sensors.
class Raw_Data : public ISensorData {
 public:
  static constexpr int INITIAL_CAPACITY = 1024;
  // The body without the GNSS body and the NMEA text.
  static constexpr int FIXED_PART = 244;

  // A copy (or assignment) takes every value; its body buffer is its own, of the source's capacity.

  Type getType() const override { return RAW; }
  // G (the GNSS body length, 128) and the GNSS body, L and the NMEA text, the three vectors, the
  // four flags, m, delta and the two times: 372 + L bytes, built in the record's buffer.
  const void* serialize(int* size) override;
  // Takes a body only when its lengths and its size agree exactly and its flags are 0 or 1; any
  // other changes nothing. A length error of the GNSS part is reported.
  bool deserialize(const void* data, int size) override;
  void print() const override;

  // Replaces the body buffer by one of `size` bytes (none when negative).
  void reAllocate(int size);
  int capacity() const { return static_cast<int>(buffer.bytes.size()); }
  std::string toString() const;

  GPS_Data gps;
  std::string nmea;
  irr::core::vector3d<double> acc{0, 0, 0};
  irr::core::vector3d<double> gyr{0, 0, 0};  // radians per second
  irr::core::vector3d<double> mag{0, 0, 0};
  bool accAvail = false;
  bool gyrAvail = false;
  bool magAvail = false;
  bool gpsAvail = false;
  Matrix3x3 m;
  Matrix3x3 delta;
  double deltaT0 = 0;
  double deltaT1 = 0;

 private:
  // Scratch space of serialize. A copy gets a zeroed buffer of the same size, not the bytes, and
  // never shares the source's.
  struct ScratchBuffer {
    explicit ScratchBuffer(size_t size) : bytes(size) {}
    ScratchBuffer(const ScratchBuffer& other) : bytes(other.bytes.size()) {}
    ScratchBuffer& operator=(const ScratchBuffer& other) {
      if (this != &other) bytes.assign(other.bytes.size(), 0);
      return *this;
    }
    std::vector<unsigned char> bytes;
  };

  ScratchBuffer buffer{INITIAL_CAPACITY};
};

#endif
