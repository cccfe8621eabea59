#ifndef VANTREL_SYSTEMMANAGER_H
#define VANTREL_SYSTEMMANAGER_H

#include "IPathResolver.h"

#include <string>

// The program's places on disk: its home directory (program media) and the storage directories
// of downloaded and recorded data.
class SystemManager : public IPathResolver {
 public:
  struct StorageDirectories {
    std::string images;
    std::string terrain;
    std::string chartData;
    std::string logs;
  };

  // An empty storage directory stands for the folder of the same name under the home directory.
  SystemManager(std::string homePath, StorageDirectories storage);

  // Absolute paths stay as they are; "Images/", "Terrain/", "ChartData/" and "Logs/" paths go
  // to their storage directory; every other relative path is taken from the home directory.
  std::string getAbsolutePath(std::string path) const override;

 private:
  std::string homePath;
  StorageDirectories storage;
};

#endif
