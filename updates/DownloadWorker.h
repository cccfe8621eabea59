#ifndef VANTREL_DOWNLOADWORKER_H
#define VANTREL_DOWNLOADWORKER_H

#include "verifiedTransfer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

struct DownloadQueue;
class IniFile;

// The update manager's worker thread: it takes the package at the front of the queue, checks the
// free space of its folder, chooses one of its mirrors (or the announced local one), and fetches
// its files in batches of up to 20 parallel verified transfers, three attempts per batch. A file
// arrives as <final name>.000 and counts only when its SHA-256 is the description's checksum.
// Downloaded files and completed packages are handed to the main thread through the queue; the
// worker sleeps on the queue's condition while it has nothing to do.
class DownloadWorker {
 public:
  struct Services {
    // The absolute path of a folder below the storage location ("ChartData/..."), ending in '/'.
    std::function<std::string(const std::string&)> storagePath;
    // Free bytes in the folder; below 0 when unknown.
    std::function<int64_t(const std::string&)> freeSpace;
    // Chooses the mirror among the count.
    std::function<unsigned(unsigned)> chooseMirror;
    TransferSecurity security;
  };
  static constexpr unsigned kSlots = 20;
  static constexpr int kAttempts = 3;

  DownloadWorker(DownloadQueue& queue, Services services);
  // Asks the worker to end and waits for it; a running batch is finished first.
  ~DownloadWorker();
  DownloadWorker(const DownloadWorker&) = delete;
  DownloadWorker& operator=(const DownloadWorker&) = delete;

 private:
  struct Slot;
  struct Package;
  void run();
  // False when the worker must end.
  bool takePackage(Package& package);
  void download(Package& package, void* multi, std::vector<Slot>& slots);
  // Drops the taken entry from the queue with a message for the user.
  void refuse(const Package& package, const std::wstring& message);
  bool hasEnoughSpace(const Package& package);
  // One attempt at the files from first on; sets next past the batch. False when it failed.
  bool transferBatch(Package& package, void* multi, std::vector<Slot>& slots, size_t first, size_t& next,
                     bool lastAttempt);
  void finishPackage(const Package& package);

  DownloadQueue& queue;
  const Services services;
  std::thread thread;
};

#endif
