#ifndef VANTREL_CANDATA_H
#define VANTREL_CANDATA_H

#include "ISensorData.h"

#include <cstdint>
#include <map>
#include <vector>

// The latest frame of every identifier seen on the CAN bus.
class CAN_Data : public ISensorData {
 public:
  static constexpr uint8_t MAX_LENGTH = 8;

  struct Data {
    uint8_t length = 0;  // 0 to 8: the bytes of `data` that count
    uint8_t data[MAX_LENGTH] = {};
    uint32_t timeStamp = 0;  // the frame's last update
  };

  Type getType() const override { return CAN_DATA; }
  // The time stamp, then per frame in ascending order of identifier: the identifier, the length,
  // that many data bytes and the frame's time stamp.
  const void* serialize(int* size) override;
  // Merges the frames of the body into the map, keeping identifiers the body does not carry. A
  // frame longer than 8 bytes or running past the end zeroes the length and time of that
  // identifier's entry, if it has one, and ends the reading with false; frames before it stay.
  bool deserialize(const void* data, int size) override;
  void print() const override;

  std::map<uint32_t, Data> frames;
  uint32_t timeStamp = 0;  // arrival of the last batch of frames

 private:
  std::vector<unsigned char> buffer;
};

#endif
