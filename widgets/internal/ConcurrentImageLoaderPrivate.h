#ifndef VANTREL_CONCURRENTIMAGELOADERPRIVATE_H
#define VANTREL_CONCURRENTIMAGELOADERPRIVATE_H

#include "ConcurrentImageLoader.h"

#include <condition_variable>
#include <list>
#include <mutex>
#include <string>

namespace irr {
namespace io {
class IFileSystem;
}
namespace video {
class IVideoDriver;
}
}  // namespace irr

// The loader's state. The mutex guards the two lists and the exit flag; a request is in exactly
// one place: the waiting list, the worker's own list while it is decoded, the finished list, or
// the main thread's list while its callback runs. Lists change hands by splicing, so the lock is
// never held while decoding or calling back.
class ConcurrentImageLoaderPrivate {
 public:
  struct LoadInfo {
    std::string path;
    ConcurrentImageLoader::ImageCallback callback;
    irr::video::IImage* image = nullptr;
  };
  using Requests = std::list<LoadInfo>;

  explicit ConcurrentImageLoaderPrivate(irr::IrrlichtDevice* device);
  // Stops the worker and drops what is left.
  ~ConcurrentImageLoaderPrivate();
  ConcurrentImageLoaderPrivate(const ConcurrentImageLoaderPrivate&) = delete;
  ConcurrentImageLoaderPrivate& operator=(const ConcurrentImageLoaderPrivate&) = delete;

  void request(LoadInfo info);
  void deliver();
  irr::video::IVideoDriver* getDriver() const { return driver; }
  irr::io::IFileSystem* getFileSystem() const { return fileSystem; }

 private:
  static void* runWorker(void* self);
  void work();
  // Hands the previous batch over and sleeps until requests wait, then takes them; false once
  // asked to stop.
  bool swapBatch(Requests& batch);
  void decode(Requests& batch) const;
  static void discard(Requests& requests);

  irr::video::IVideoDriver* driver;
  irr::io::IFileSystem* fileSystem;
  unsigned long thread = 0;
  bool threadRunning = false;
  std::mutex mutex;
  // Wakes the worker when a request arrives or the loader ends.
  std::condition_variable wake;
  bool exitRequested = false;
  Requests waiting;
  Requests finished;
};

#endif
