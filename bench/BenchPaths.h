#ifndef VANTREL_BENCHPATHS_H
#define VANTREL_BENCHPATHS_H

#include "IPathResolver.h"

#include <string>
#include <utility>

// Media from the source tree (VANTREL_SOURCE_DIR), everything else from a scratch home.
class BenchPaths : public IPathResolver {
 public:
  explicit BenchPaths(std::string home) : home(std::move(home)) {}
  std::string getAbsolutePath(std::string path) const override {
    if (path.empty() || path[0] == '/') return path;
    return (path.compare(0, 6, "media/") == 0 ? std::string(VANTREL_SOURCE_DIR) : home) + "/" + path;
  }

 private:
  std::string home;
};

#endif
