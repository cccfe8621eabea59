/*
 * Appends raw blocks to a data file and, for each, a 12-byte entry of offset, time and size to an
 * index file, so that a block can be found again. Opening empties both files.
 */
#include "RawLogger.h"

#include "diagnostics.h"

RawLogger::RawLogger(const std::string& dataPath, const std::string& indexPath)
    : data(dataPath, std::ios::binary | std::ios::trunc), index(indexPath, std::ios::binary | std::ios::trunc) {
  diag("Logging Raw Data: %s %s\n", dataPath.c_str(), indexPath.c_str());
}

void RawLogger::log(const char* bytes, int length, uint32_t time) {
  // A negative length counts as an empty block, which still gets its index entry.
  if (length < 0) length = 0;
  // Taken before the write, so that it marks the start of the block.
  const uint32_t offset = static_cast<uint32_t>(data.tellp());
  data.write(bytes, length);
  const int32_t size = length;
  index.write(reinterpret_cast<const char*>(&offset), sizeof offset);
  index.write(reinterpret_cast<const char*>(&time), sizeof time);
  index.write(reinterpret_cast<const char*>(&size), sizeof size);
  data.flush();
  index.flush();
}
