#ifndef VANTREL_FILECOPIER_H
#define VANTREL_FILECOPIER_H

#include "IFileOperator.h"

#include <string>
#include <utility>
#include <vector>

// Collects the files of a walk with their places in a target tree of the same shape, creating the
// target directories on the way; the bytes are copied afterwards (copyFiles).
class FileCopier : public IFileOperator {
 public:
  explicit FileCopier(std::string targetDir) : currentTarget(std::move(targetDir)) {}

  void OnFileRead(const std::string& fullName, const std::string& name, uint64_t size, bool isDirectory) override;
  void OnDirChange(const std::string& name) override;

  const std::vector<std::pair<std::string, std::string>>& getFiles() const { return files; }
  const std::string& getCurrentTarget() const { return currentTarget; }

 private:
  std::string currentTarget;
  std::vector<std::pair<std::string, std::string>> files;
};

#endif
