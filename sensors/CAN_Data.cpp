/*
 * Keeps CAN frames by identifier and converts them to and from a byte body whose length varies
 * with the frames. serialize() sizes its buffer first and then fills it in map order;
 * deserialize() reads until the body is used up and stores a frame only once it is complete.
 */
#include "CAN_Data.h"

#include "RecordBody.h"
#include "diagnostics.h"

#include <algorithm>
#include <sstream>

namespace {

// The bytes of a frame that count; a length beyond the frame's room is cut to it.
uint8_t usedLength(const CAN_Data::Data& frame) { return std::min(frame.length, CAN_Data::MAX_LENGTH); }

// Looks the entry up with find(), as operator[] would create one for an identifier never received
// whole.
void abandonFrame(std::map<uint32_t, CAN_Data::Data>& frames, uint32_t identifier) {
  const auto entry = frames.find(identifier);
  if (entry == frames.end()) return;
  entry->second.length = 0;
  entry->second.timeStamp = 0;
}

}  // namespace

const void* CAN_Data::serialize(int* size) {
  // 4 bytes of time stamp, then per frame 9 besides its data: identifier 4, length 1, time 4.
  // Frames of 8 and 2 bytes give 4 + 17 + 11 = 32.
  size_t length = 4;
  for (const auto& frame : frames) length += 9 + usedLength(frame.second);
  buffer.resize(length);
  BodyWriter writer(buffer.data());
  writer.put(timeStamp);
  for (const auto& frame : frames) {
    const uint8_t frameLength = usedLength(frame.second);
    writer.put(frame.first);
    writer.put(frameLength);
    writer.putBytes(frame.second.data, frameLength);
    writer.put(frame.second.timeStamp);
  }
  *size = static_cast<int>(length);
  // Points into buffer, so the next serialize() may invalidate it.
  return buffer.data();
}

bool CAN_Data::deserialize(const void* data, int size) {
  BodyReader reader(data, size);
  uint32_t stamp = 0;
  reader.read(stamp);
  if (!reader.ok()) return false;
  timeStamp = stamp;
  while (reader.remaining() > 0) {
    uint32_t identifier = 0;
    uint8_t length = 0;
    reader.read(identifier);
    reader.read(length);
    if (!reader.ok()) return false;
    // A length above 8 yields no bytes, which keeps the copy below within the frame's array.
    const unsigned char* bytes = length <= MAX_LENGTH ? reader.take(length) : nullptr;
    uint32_t frameTime = 0;
    reader.read(frameTime);
    if (bytes == nullptr || !reader.ok()) {
      abandonFrame(frames, identifier);
      return false;
    }
    Data& frame = frames[identifier];
    frame.length = length;
    std::copy(bytes, bytes + length, frame.data);
    frame.timeStamp = frameTime;
  }
  return true;
}

void CAN_Data::print() const {
  std::ostringstream text;
  text << "CAN Frames:";
  for (const auto& frame : frames) text << " ," << frame.first;
  text << '\n';
  diagText(text.str());
}
