#ifndef VANTREL_ENGINEDATA_H
#define VANTREL_ENGINEDATA_H

#include "ISensorData.h"

#include <cstdint>

// The engine channels of the sensor unit: analogue inputs, thermocouples and two counters. No time
// stamp.
class Engine_Data : public ISensorData {
 public:
  static constexpr int BODY_SIZE = 63;
  static constexpr uint8_t LAYOUT_VERSION = 1;
  static constexpr int ANALOG_COUNT = 13;
  static constexpr int THERMOCOUPLE_COUNT = 8;
  static constexpr int COUNTER_COUNT = 2;

  struct Counter {
    uint8_t index;
    uint32_t rawValue;  // as the sensor unit reports it
    uint32_t ticks;     // filtered; the gauges turn it into revolutions per minute
  };

  Type getType() const override { return ENGINE_DATA; }
  const void* serialize(int* size) override;
  // Takes a body of exactly 63 bytes; any other length changes nothing. A body of another layout
  // version changes only the version and returns false.
  bool deserialize(const void* data, int size) override;
  void print() const override;

  uint8_t version = LAYOUT_VERSION;
  uint16_t analog[ANALOG_COUNT] = {};             // counts of a 12-bit converter over 3.3 V
  int16_t coldJunctionTemperature = 0;            // tenths of a degree Celsius
  int16_t thermocouple[THERMOCOUPLE_COUNT] = {};  // tenths of a degree Celsius
  Counter counters[COUNTER_COUNT] = {{0, 0, 0}, {1, 0, 0}};

 private:
  unsigned char body[BODY_SIZE] = {};
};

#endif
