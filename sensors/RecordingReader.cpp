/*
 * Checks a recording's header and index on construction and afterwards reads single records by
 * offset. The constructor settles the status, and the header fields it reads set the limits for
 * readFrame and readRecord, which work without an index too. All reads go through one shared
 * stream position, so each reader method seeks first and then takes its numbers in file order.
 */
#include "RecordingReader.h"

#include "RecordingLayout.h"

#include <cstring>

RecordingReader::RecordingReader(std::istream& stream) : stream(stream) {
  stream.clear();
  stream.seekg(0, std::ios::end);
  const std::streamoff end = stream.tellg();
  // A stream that cannot tell its end counts as empty, so the header read fails.
  length = end > 0 ? static_cast<uint64_t>(end) : 0;
  // The status is still its initial BAD_HEADER here.
  if (!readHeader()) return;
  if (version > recording::VERSION) {
    status = UNSUPPORTED_VERSION;
    return;
  }
  if (indexOffset == 0) {
    status = NO_INDEX;
    return;
  }
  status = readIndex() ? OK : BAD_INDEX;
  // A failure can come halfway through the index, so what was already filled in is dropped.
  if (status != OK) {
    entries.clear();
    resets.clear();
  }
}

bool RecordingReader::readU32(uint32_t& value) {
  unsigned char bytes[4];
  if (!stream.read(reinterpret_cast<char*>(bytes), sizeof bytes)) return false;
  std::memcpy(&value, bytes, sizeof value);  // recordings are little-endian, like the host
  return true;
}

// The stream's very end is a valid target, though a read from there fails. The flags are cleared
// because an earlier short read would otherwise block the seek.
bool RecordingReader::seek(uint64_t offset) {
  if (offset > length) return false;
  stream.clear();
  stream.seekg(static_cast<std::streamoff>(offset));
  return static_cast<bool>(stream);
}

bool RecordingReader::readHeader() {
  uint32_t typeCount = 0;
  if (!seek(0) || !readU32(version) || !readU32(indexOffset) || !readU32(typeCount)) return false;
  // The type list of a newer version may be laid out differently, so it is not read; the
  // constructor reports the version.
  if (version > recording::VERSION) return true;
  // A type appears at most once, so a longer list is damage, whatever the file's length.
  if (typeCount > recording::LAST_TYPE + 1) return false;
  // With all 25 types this is 12 + 4 * 25 = 112. The limit above keeps the product small.
  recordsStart = recording::TYPE_LIST_OFFSET + 4 * typeCount;
  if (recordsStart > length) return false;
  for (uint32_t i = 0; i < typeCount; ++i) {
    uint32_t type = 0;
    if (!readU32(type) || type > recording::LAST_TYPE) return false;
    types.push_back(static_cast<ISensorData::Type>(type));
  }
  return true;
}

bool RecordingReader::readIndex() {
  if (indexOffset < recordsStart || !seek(indexOffset)) return false;
  uint32_t count = 0;
  if (!readU32(count)) return false;
  const uint64_t afterCount = indexOffset + 4ULL;
  // The pairs and the reset count must fit before the file ends.
  if (afterCount + 8ULL * count + 4 > length) return false;
  entries.resize(count);
  uint32_t previousTime = 0;
  for (IndexEntry& entry : entries) {
    if (!readU32(entry.relativeTime) || !readU32(entry.offset)) return false;
    // Seeking relies on a time line that never goes back.
    if (entry.relativeTime < previousTime) return false;
    // A whole frame must fit before the index: with the index at 1000, the highest offset accepted
    // is 988.
    if (entry.offset < recordsStart || entry.offset + uint64_t{recording::FRAME_SIZE} > indexOffset) return false;
    previousTime = entry.relativeTime;
  }
  uint32_t resetCount = 0;
  if (!readU32(resetCount)) return false;
  if (afterCount + 8ULL * count + 4 + 4ULL * resetCount > length) return false;
  resets.resize(resetCount);
  for (int& reset : resets) {
    uint32_t number = 0;
    // A reset names an entry by its position, so it must be below the entry count.
    if (!readU32(number) || number >= count) return false;
    reset = static_cast<int>(number);
  }
  return true;
}

bool RecordingReader::readFrame(uint64_t offset, Frame& frame) {
  if (offset < recordsStart || offset + recording::FRAME_SIZE > getRecordsEnd() || !seek(offset)) return false;
  if (!readU32(frame.timeStamp) || !readU32(frame.type) || !readU32(frame.payloadSize)) return false;
  // The size is stored signed; a negative one reads as a huge unsigned value and fails here.
  return offset + recording::FRAME_SIZE + frame.payloadSize <= getRecordsEnd();
}

bool RecordingReader::readRecord(uint64_t offset, Record& record) {
  Frame frame;
  // The type is tested here and not in readFrame, so a caller of readFrame still gets the size of
  // a record of unknown type.
  if (!readFrame(offset, frame) || frame.type > recording::LAST_TYPE) return false;
  record.timeStamp = frame.timeStamp;
  record.type = static_cast<ISensorData::Type>(frame.type);
  record.payload.resize(frame.payloadSize);
  if (frame.payloadSize == 0) return true;
  return static_cast<bool>(stream.read(reinterpret_cast<char*>(record.payload.data()), frame.payloadSize));
}
