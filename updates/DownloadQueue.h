#ifndef VANTREL_DOWNLOADQUEUE_H
#define VANTREL_DOWNLOADQUEUE_H

#include "IniFile.h"

#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What the update manager and its download worker share, all under the one mutex: the packages
// still to download (front first), what the worker finished, and how it fares. The worker sleeps on
// `wake` until it has work or must end; whoever changes the queue, the pause or the exit notifies it.
struct DownloadQueue {
  enum State { TRANSFERRING = 0, IDLE = 1, WRITE_FAILED = 2, DOWNLOAD_FAILED = 3 };

  // One package description: the path of data/Packages/<name>.ini and its content. The entry is
  // told apart from a later one of the same path by its description object.
  struct Entry {
    std::string path;
    std::unique_ptr<IniFile> description;
  };

  std::mutex mutex;
  std::condition_variable wake;
  std::list<Entry> toUpgrade;
  bool upPause = true;
  bool mustExit = false;
  int downloadState = IDLE;
  double currentPkgProgress = 0;
  bool isTerrainUpgrading = false;
  // Downloaded files under their temporary names (final name + ".000").
  std::vector<std::string> finishedFile;
  std::list<Entry> finishedPackages;
  std::vector<std::wstring> errorMessages;
  // The dotted address of an announced local mirror the user allowed; empty when none.
  std::string mirrorOverride;
  // Bytes per second of the running package, 0 before the first batch ended.
  double bytesPerSecond = 0;
};

#endif
