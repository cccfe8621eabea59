/*
 * Accumulates the reported sizes and the entry count of a walk.
 */
#include "FileSizeCounter.h"

void FileSizeCounter::OnFileRead(const std::string&, const std::string&, uint64_t size, bool) {
  totalSize += size;
  ++count;
}
