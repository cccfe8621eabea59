/*
 * Turns whole frames into plain values by reading fields at fixed offsets from the frame's first
 * byte, so the payload starts at offset 5. The readers check a field's place against the end of
 * the payload, then copy numbers, flags and texts out. Records are the exception: their body
 * points into the frame, which has to outlive the record unchanged. Markers and sum are not
 * compared here.
 */
#include "wifiUnitPackets.h"

#include "ISensorData.h"

namespace wifipacket {

namespace {

// Frame bytes around the payload: "PREA" and kind before, sum and "POST" after.
constexpr size_t FRAMING = wififrame::MIN_LENGTH;
// The three doubles from offset 11 fill the bytes up to 34, so the warning pairs begin here.
constexpr size_t STATUS_WARNINGS_OFFSET = 35;

// Index of the sum, one past the payload. Below five bytes the subtraction would wrap round, so a
// length check or a successful read has to come first.
size_t payloadEnd(const FrameBytes& frame) { return frame.size() - 5; }

// The text of the length at `offset`, which follows the length; false when the frame is shorter.
bool readCountedText(const FrameBytes& frame, size_t offset, std::string& text) {
  uint32_t length = 0;
  if (!wififrame::read(frame, offset, length)) return false;
  const size_t start = offset + sizeof length;
  // Comparing the remainder avoids start + length, which a huge declared length could overflow on
  // a 32-bit size_t.
  if (start > payloadEnd(frame) || payloadEnd(frame) - start < length) return false;
  text.assign(frame.begin() + static_cast<std::ptrdiff_t>(start),
              frame.begin() + static_cast<std::ptrdiff_t>(start + length));
  return true;
}

// Whether the payload holds the byte at the offset (the sum and "POST" follow it).
bool inPayload(const FrameBytes& frame, size_t offset) { return frame.size() >= FRAMING && offset < payloadEnd(frame); }

uint64_t u64At(const FrameBytes& frame, size_t offset) {
  uint64_t value = 0;
  wififrame::read(frame, offset, value);
  return value;
}

bool readRecordAt(const FrameBytes& frame, size_t typeOffset, Record& record) {
  if (!inPayload(frame, typeOffset)) return false;
  record.dataType = frame[typeOffset];
  if (record.dataType >= ISensorData::TYPE_COUNT) return false;
  record.body = frame.data() + typeOffset + 1;
  record.size = payloadEnd(frame) - (typeOffset + 1);
  return true;
}

}  // namespace

bool readFusionStatus(const FrameBytes& frame, FusionStatus& status) {
  if (frame.size() < FRAMING || payloadEnd(frame) < STATUS_WARNINGS_OFFSET) return false;
  status.manualGyroCalibrationDone = frame[5] != 0;
  status.calibrationVersion = frame[6];
  for (size_t i = 0; i < 3; ++i) wififrame::read(frame, 11 + 8 * i, status.installation[i]);
  status.warnings.clear();
  // A lone last byte is ignored: with a payload end of 40 the pairs at 35 and 37 are taken, byte
  // 39 is not.
  for (size_t at = STATUS_WARNINGS_OFFSET; at + 1 < payloadEnd(frame); at += 2)
    status.warnings.emplace_back(frame[at], frame[at + 1]);
  return true;
}

bool readFusionRecord(const FrameBytes& frame, Record& record) { return readRecordAt(frame, 5, record); }

bool readRadioRecord(const FrameBytes& frame, Record& record) {
  if (!inPayload(frame, 5)) return false;
  record.radio = frame[5];
  return readRecordAt(frame, 6, record);
}

bool readDetails(const FrameBytes& frame, std::string& text) { return readCountedText(frame, 5, text); }

bool readMessage(const FrameBytes& frame, Message& message) {
  uint8_t flag = 0;
  if (!wififrame::read(frame, 5, flag) || !wififrame::read(frame, 6, message.milliseconds)) return false;
  message.warning = flag != 0;
  return readCountedText(frame, 10, message.text);
}

bool readRadioStatus(const FrameBytes& frame, RadioStatus& status) {
  if (!inPayload(frame, 5)) return false;
  const size_t count = frame[5];
  // Each radio takes 17 payload bytes: capability values, used capability, frequency.
  if (payloadEnd(frame) < 6 + 17 * count) return false;
  // Reset after the length check, so a rejected packet leaves the old status.
  status = RadioStatus();
  // With two radios the capabilities fill 6 to 21, the used ones 22 and 23, the frequencies 24 to
  // 39.
  const size_t used = 6 + 8 * count, frequencies = used + count;
  for (size_t i = 0; i < count; ++i) {
    status.capabilities.push_back(u64At(frame, 6 + 8 * i));
    status.usedCapabilities.push_back(frame[used + i]);
    status.frequencies.push_back(u64At(frame, frequencies + 8 * i));
  }
  return true;
}

}  // namespace wifipacket
