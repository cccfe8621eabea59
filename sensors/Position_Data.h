#ifndef VANTREL_POSITIONDATA_H
#define VANTREL_POSITIONDATA_H

#include "ISensorData.h"

#include <cstdint>

// A position in degrees, longitude first like ChartPosition. Starts at (-10, -10), not (0, 0).
class Position_Data : public ISensorData {
 public:
  static constexpr int BODY_SIZE = 20;

  Position_Data() = default;
  Position_Data(double longitude, double latitude, uint32_t timeStamp)
      : longitude(longitude), latitude(latitude), timeStamp(timeStamp) {}

  Type getType() const override { return POSITION; }
  const void* serialize(int* size) override;
  // Takes a body of exactly 20 bytes; any other changes nothing.
  bool deserialize(const void* data, int size) override;
  void print() const override;

  double longitude = -10;
  double latitude = -10;
  uint32_t timeStamp = 0;

 private:
  unsigned char body[BODY_SIZE] = {};
};

#endif
