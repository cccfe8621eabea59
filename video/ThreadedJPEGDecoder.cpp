/*
 * Decodes JPEG bytes on a worker thread and delivers the picture on the caller's thread.
 * startDecoding copies the bytes into pending and wakes run(), which decodes with the mutex
 * released and swaps the picture into finished; a later update() takes it from there and calls the
 * callback.
 */
#include "ThreadedJPEGDecoder.h"

#include "diagnostics.h"
#include "redrawRequest.h"

#include <utility>

// The thread is the last member declared, so the members run() uses are constructed before it
// starts.
ThreadedJPEGDecoder::ThreadedJPEGDecoder() : thread(&ThreadedJPEGDecoder::run, this) {}

ThreadedJPEGDecoder::~ThreadedJPEGDecoder() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    exit = true;
  }
  wake.notify_one();
  thread.join();
}

void ThreadedJPEGDecoder::startDecoding(const unsigned char* bytes, uint32_t length, FrameCallback newCallback) {
  callback = std::move(newCallback);
  {
    std::lock_guard<std::mutex> lock(mutex);
    // A frame still waiting here is overwritten: the thread goes on to the newest one.
    pending.assign(bytes, bytes + length);
    hasPending = true;
  }
  wake.notify_one();
}

void ThreadedJPEGDecoder::update() {
  bool finishedNow = false;
  bool decoded = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    std::swap(finishedNow, done);
    std::swap(decoded, ok);
    if (finishedNow && decoded) std::swap(delivered, finished);
  }
  if (!finishedNow || !callback) return;
  callback(decoded ? &delivered : nullptr);
}

void ThreadedJPEGDecoder::run() {
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    wake.wait(lock, [this] { return exit || hasPending; });
    if (exit) return;
    working.swap(pending);
    hasPending = false;
    lock.unlock();
    const bool decoded = decoder.decode(working.data(), working.size(), back);
    if (!decoded) diagError("decoding failed\n");
    lock.lock();
    if (decoded) std::swap(back, finished);
    done = true;
    ok = decoded;
    // The main loop takes the frame over in its next pass.
    wakeLoop();
  }
}
