#ifndef VANTREL_FUZZPROGRAMHOME_H
#define VANTREL_FUZZPROGRAMHOME_H

// The program's media from the source tree (VANTREL_SOURCE_DIR), every other file in a fresh home
// under /tmp that goes with the fuzzing process; the folders given are made in it.

#include "IPathResolver.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

class FuzzProgramHome : public IPathResolver {
 public:
  FuzzProgramHome(const char* name, std::initializer_list<const char*> folders) {
    std::string pattern = std::string("/tmp/vantrel-") + name + "-XXXXXX";
    if (mkdtemp(pattern.data())) home = pattern;
    for (const char* folder : folders) std::filesystem::create_directories(home + "/" + folder);
  }
  ~FuzzProgramHome() override {
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
  }
  FuzzProgramHome(const FuzzProgramHome&) = delete;
  FuzzProgramHome& operator=(const FuzzProgramHome&) = delete;

  std::string getAbsolutePath(std::string path) const override {
    if (!path.empty() && path[0] == '/') return path;
    return (path.compare(0, 6, "media/") == 0 ? VANTREL_SOURCE_DIR : home) + "/" + path;
  }

  std::string home;
};

#endif
