#ifndef VANTREL_IPATHRESOLVER_H
#define VANTREL_IPATHRESOLVER_H

#include <string>

// Turns a path relative to the program's home or storage directories into an absolute one, for
// code below the application shell (the skin, fonts, dialogs) that must find program files.
class IPathResolver {
 public:
  virtual ~IPathResolver() = default;
  virtual std::string getAbsolutePath(std::string path) const = 0;
};

#endif
