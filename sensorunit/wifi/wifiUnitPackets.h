#ifndef VANTREL_WIFIUNITPACKETS_H
#define VANTREL_WIFIUNITPACKETS_H

// The contents of the data packets the first-generation sensor unit sends, read from whole frames
// (as FusionProtocolParser hands them out). Every reader checks the frame's length before it takes
// a field and answers false for a packet that does not hold what it promises.

#include "wifiUnitFrames.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace wifipacket {

// The fusion's status: calibration state and the warning level per data type.
struct FusionStatus {
  bool manualGyroCalibrationDone = false;
  uint8_t calibrationVersion = 0;
  double installation[3] = {0.0, 0.0, 0.0};
  std::vector<std::pair<uint8_t, uint8_t>> warnings;  // data type, warning level
};
bool readFusionStatus(const FrameBytes& frame, FusionStatus& status);

// A sensor record: its data type (at most 24) and its body inside the frame.
struct Record {
  uint8_t radio = 0;  // of the radio service only
  uint8_t dataType = 0;
  const uint8_t* body = nullptr;
  size_t size = 0;
};
// The fusion service's record: type at offset 5, body from 6.
bool readFusionRecord(const FrameBytes& frame, Record& record);
// The radio service's record: radio at 5, type at 6, body from 7.
bool readRadioRecord(const FrameBytes& frame, Record& record);

// The unit's details text (length at offset 5).
bool readDetails(const FrameBytes& frame, std::string& text);

// A message for the pilot.
struct Message {
  bool warning = false;
  int32_t milliseconds = 0;
  std::string text;
};
bool readMessage(const FrameBytes& frame, Message& message);

// The radio service's status: per radio what it can do, what it does, on which frequency.
struct RadioStatus {
  std::vector<uint64_t> capabilities;
  std::vector<uint8_t> usedCapabilities;
  std::vector<uint64_t> frequencies;
};
bool readRadioStatus(const FrameBytes& frame, RadioStatus& status);

}  // namespace wifipacket

#endif
