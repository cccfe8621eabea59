#ifndef VANTREL_TEST_RECORDINGBYTES_H
#define VANTREL_TEST_RECORDINGBYTES_H

#include "ISensorData.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds and inspects the bytes of flight recordings, so tests can state time stamps exactly and
// damage files on purpose.
namespace recordingbytes {

inline void putU32(std::string& out, uint32_t value) { out.append(reinterpret_cast<const char*>(&value), 4); }

inline uint32_t u32At(const std::string& bytes, size_t offset) {
  uint32_t value = 0;
  if (offset + 4 <= bytes.size()) std::memcpy(&value, bytes.data() + offset, 4);
  return value;
}

// The header the recorder writes: version 1, no index, the 25 types.
inline std::string header(uint32_t version = 1) {
  std::string out;
  putU32(out, version);
  putU32(out, 0);
  putU32(out, 25);
  for (uint32_t t = 0; t < 25; ++t) putU32(out, t);
  return out;
}

inline void appendRecord(std::string& out, uint32_t timeStamp, ISensorData& record) {
  int size = 0;
  const void* payload = record.serialize(&size);
  putU32(out, timeStamp);
  putU32(out, static_cast<uint32_t>(record.getType()));
  putU32(out, static_cast<uint32_t>(size));
  out.append(static_cast<const char*>(payload), static_cast<size_t>(size));
}

// The index a file's bytes end with, read back from its header's index offset.
struct Index {
  std::vector<uint32_t> times;
  std::vector<uint32_t> offsets;
  std::vector<uint32_t> resets;
};

inline Index readIndex(const std::string& bytes) {
  Index index;
  size_t at = u32At(bytes, 4);
  const uint32_t count = u32At(bytes, at);
  at += 4;
  for (uint32_t i = 0; i < count; ++i, at += 8) {
    index.times.push_back(u32At(bytes, at));
    index.offsets.push_back(u32At(bytes, at + 4));
  }
  const uint32_t resetCount = u32At(bytes, at);
  at += 4;
  for (uint32_t i = 0; i < resetCount; ++i, at += 4) index.resets.push_back(u32At(bytes, at));
  return index;
}

}  // namespace recordingbytes

#endif
