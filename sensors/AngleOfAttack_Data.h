#ifndef VANTREL_ANGLEOFATTACKDATA_H
#define VANTREL_ANGLEOFATTACKDATA_H

#include "ISensorData.h"

#include <cstdint>

// The wing's angle of attack with the end of the instrument's scale, both in one unit.
class AngleOfAttack_Data : public ISensorData {
 public:
  enum Unit : uint8_t { DEGREES = 0, PARTS = 1 };
  static constexpr int BODY_SIZE = 13;

  AngleOfAttack_Data() = default;
  AngleOfAttack_Data(float angle, float maxAngle, Unit unit, uint32_t timeStamp)
      : angle(angle), maxAngle(maxAngle), timeStamp(timeStamp), unit(unit) {}

  Type getType() const override { return ANGLE_OF_ATTACK; }
  // angle, maxAngle, the time stamp and the unit byte.
  const void* serialize(int* size) override;
  // Takes a body of exactly 13 bytes whose unit byte is 0 or 1; any other changes nothing.
  bool deserialize(const void* data, int size) override;
  void print() const override;

  float angle = 0;
  float maxAngle = 1;
  uint32_t timeStamp = 0;
  Unit unit = PARTS;

 private:
  unsigned char body[BODY_SIZE] = {};
};

#endif
