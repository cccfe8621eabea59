#ifndef VANTREL_TEST_HOMEPATHS_H
#define VANTREL_TEST_HOMEPATHS_H

#include "IPathResolver.h"

#include <string>

// Resolves every relative path under one home folder, as the program does for its media.
class HomePaths : public IPathResolver {
 public:
  explicit HomePaths(std::string homeFolder) : home(std::move(homeFolder)) {}
  std::string getAbsolutePath(std::string path) const override {
    if (!path.empty() && path[0] == '/') return path;
    return home + "/" + path;
  }

 private:
  std::string home;
};

#endif
