#ifndef VANTREL_FILESIZECOUNTER_H
#define VANTREL_FILESIZECOUNTER_H

#include "IFileOperator.h"

// Adds up the sizes of every entry of a walk, directories included, and counts the entries.
class FileSizeCounter : public IFileOperator {
 public:
  void OnFileRead(const std::string& fullName, const std::string& name, uint64_t size, bool isDirectory) override;

  uint64_t getTotalSize() const { return totalSize; }
  uint64_t getCount() const { return count; }

 private:
  uint64_t totalSize = 0;
  uint64_t count = 0;
};

#endif
