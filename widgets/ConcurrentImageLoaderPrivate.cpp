/*
 * Moves each request through a chain of lists: waiting, the worker's own batch, finished, and a
 * local list from which the callbacks run. The mutex guards the shared lists and the exit flag
 * while the worker runs, but is held for neither decoding nor callbacks. Without a worker,
 * deliver() decodes what is waiting itself.
 */
#include "ConcurrentImageLoaderPrivate.h"

#include "Thread.h"
#include "diagnostics.h"
#include "redrawRequest.h"

#include <IFileSystem.h>
#include <IImage.h>
#include <IReadFile.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <pthread.h>

using namespace irr;

ConcurrentImageLoaderPrivate::ConcurrentImageLoaderPrivate(IrrlichtDevice* device)
    : driver(device->getVideoDriver()), fileSystem(device->getFileSystem()) {
  threadRunning = createThread(thread, &ConcurrentImageLoaderPrivate::runWorker, this, true, -1);
  if (!threadRunning) diag("Image loader: no worker thread, images are decoded on the main thread\n");
}

ConcurrentImageLoaderPrivate::~ConcurrentImageLoaderPrivate() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Set under the mutex so that the worker cannot test the flag, miss the notification and then
    // sleep for good.
    exitRequested = true;
  }
  wake.notify_one();
  // The join comes before the lists are emptied: the worker finishes its current batch and moves
  // it to finished before it sees the flag, so those images are dropped below too.
  if (threadRunning) pthread_join(static_cast<pthread_t>(thread), nullptr);
  discard(waiting);
  discard(finished);
}

void ConcurrentImageLoaderPrivate::request(LoadInfo info) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    waiting.push_back(std::move(info));
  }
  wake.notify_one();
}

void ConcurrentImageLoaderPrivate::deliver() {
  Requests ready;
  if (!threadRunning) {
    ready.splice(ready.end(), waiting);
    decode(ready);
  } else {
    std::lock_guard<std::mutex> lock(mutex);
    // Splicing empties the shared list in one step and frees the lock before the callbacks, which
    // may call request() and lock the same non-recursive mutex.
    ready.splice(ready.end(), finished);
  }
  // A delivered image usually shows somewhere.
  if (!ready.empty()) requestRedraw();
  for (LoadInfo& info : ready) {
    if (info.callback) {
      info.callback(info.image);
    } else if (info.image) {
      // With no callback to own it, the image is dropped here.
      info.image->drop();
    }
  }
}

void* ConcurrentImageLoaderPrivate::runWorker(void* self) {
  static_cast<ConcurrentImageLoaderPrivate*>(self)->work();
  return nullptr;
}

void ConcurrentImageLoaderPrivate::work() {
  Requests batch;
  while (swapBatch(batch)) decode(batch);
}

bool ConcurrentImageLoaderPrivate::swapBatch(Requests& batch) {
  std::unique_lock<std::mutex> lock(mutex);
  // Empty on the first call; afterwards it holds the decoded requests, which must leave before new
  // ones are spliced in.
  if (!batch.empty()) {
    finished.splice(finished.end(), batch);
    // The main thread takes the images without being asked: it is woken for them.
    wakeLoop();
  }
  wake.wait(lock, [this] { return exitRequested || !waiting.empty(); });
  if (exitRequested) return false;
  batch.splice(batch.end(), waiting);
  return true;
}

void ConcurrentImageLoaderPrivate::decode(Requests& batch) const {
  for (LoadInfo& info : batch) {
    // The file is opened here rather than by the driver, which would report a missing file
    // through the engine's log, and so through the program's event receiver, from this thread.
    io::IReadFile* file = fileSystem->createAndOpenFile(info.path.c_str());
    // The image stays null, which tells the callback that the file could not be read.
    if (!file) continue;
    info.image = driver->createImageFromFile(file);
    file->drop();
  }
}

void ConcurrentImageLoaderPrivate::discard(Requests& requests) {
  for (LoadInfo& info : requests) {
    if (info.image) info.image->drop();
  }
  requests.clear();
}
