#ifndef VANTREL_IFILEOPERATOR_H
#define VANTREL_IFILEOPERATOR_H

#include <cstdint>
#include <string>

// What a directory walk (visitFiles) does with the entries it finds.
class IFileOperator {
 public:
  virtual ~IFileOperator() = default;
  // Every entry of a listed directory: its path as listed, its last component, its size in bytes
  // and whether it is a directory.
  virtual void OnFileRead(const std::string& fullName, const std::string& name, uint64_t size, bool isDirectory) = 0;
  // A subdirectory's name before the walk descends into it; ".." when a directory is finished.
  virtual void OnDirChange(const std::string& name) {}
};

#endif
