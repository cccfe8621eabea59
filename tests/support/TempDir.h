#ifndef VANTREL_TEST_TEMPDIR_H
#define VANTREL_TEST_TEMPDIR_H

#include <gtest/gtest.h>

#include <string>

// A fresh directory under the system's temporary folder, removed with everything in it at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Absolute path of a file or folder inside the directory.
  std::string file(const std::string& name) const;
  // Writes the bytes to the named file (creating parent folders) and returns its path.
  std::string write(const std::string& name, const std::string& bytes) const;
  // Whole content of a file; empty when it cannot be read.
  static std::string read(const std::string& path);

 private:
  std::string path_;
};

// Test fixture that gives every test its own TempDir.
class TempDirTest : public ::testing::Test {
 protected:
  TempDir tmp;
};

// The process's working directory; empty when it cannot be read.
std::string workingDirectory();
// Root of the source tree (for media files and fixtures).
std::string sourceDir();
// The folder in the build tree where tests leave pictures for people to look at; created on demand.
std::string artefactDir();

#endif
