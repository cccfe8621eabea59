#ifndef VANTREL_LOCGSDATA_H
#define VANTREL_LOCGSDATA_H

#include "ISensorData.h"

// The modulation amplitudes of an ILS localizer or glideslope receiver. The kind is not in the
// body: a reader makes the record for the type it received. No time stamp.
class LocGs_Data : public ISensorData {
 public:
  static constexpr int BODY_SIZE = 8;

  explicit LocGs_Data(bool localizer) : type(localizer ? LOCALIZER : GLIDESLOPE) {}

  Type getType() const override { return type; }
  const void* serialize(int* size) override;
  // Takes a body of exactly 8 bytes; any other changes nothing.
  bool deserialize(const void* data, int size) override;
  void print() const override;

  Type type;
  float amplitude90Hz = 0;
  float amplitude150Hz = 0;

 private:
  unsigned char body[BODY_SIZE] = {};
};

#endif
