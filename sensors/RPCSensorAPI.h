#ifndef VANTREL_RPCSENSORAPI_H
#define VANTREL_RPCSENSORAPI_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What a network peer pushes beside its sensor data: named values for the text and bar
// instruments, and what it overrides of the hub (battery levels, warning lamps, range ring).
namespace RPCSensorAPI {

// Warning levels are those of ISensor::WarningLevel; 2 (WRONG) unless the peer says otherwise.
struct ValueWithLevel {
  std::string value;
  int32_t warningLevel = 2;
};

struct ValueWithFill {
  float fill = 0;  // the filled fraction of a bar
  std::string value;
  int32_t warningLevel = 2;
};

struct GenericValues {
  std::map<std::string, ValueWithLevel> singleValues;
  std::map<std::string, std::vector<ValueWithFill>> multiValues;
};

struct OverrideValues {
  std::vector<float> batteryLevels{0.0f};
  std::vector<int32_t> batteryWarningLevels;
  std::vector<int32_t> warningLevels{2};
  uint8_t rangeType = 0;  // 1: a range ring of `radius` metres
  double radius = 0;
};

}  // namespace RPCSensorAPI

#endif
