#ifndef VANTREL_THREADEDJPEGDECODER_H
#define VANTREL_THREADEDJPEGDECODER_H

#include "IConcurrentJPEGDecoder.h"
#include "JPEGMemoryDecoder.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// One decode thread that sleeps until a frame is queued. The queued bytes are copied, so the
// decoder never reads memory a receiver may be writing; three frames circulate (the thread's, the
// finished one, the one handed to the callback), so no thread writes a frame another reads.
class ThreadedJPEGDecoder : public IConcurrentJPEGDecoder {
 public:
  ThreadedJPEGDecoder();
  ~ThreadedJPEGDecoder() override;
  ThreadedJPEGDecoder(const ThreadedJPEGDecoder&) = delete;
  ThreadedJPEGDecoder& operator=(const ThreadedJPEGDecoder&) = delete;

  void startDecoding(const unsigned char* bytes, uint32_t length, FrameCallback callback) override;
  void update() override;

 private:
  void run();

  FrameCallback callback;
  std::mutex mutex;
  std::condition_variable wake;
  std::vector<unsigned char> pending;
  bool hasPending = false;
  bool exit = false;
  bool done = false;
  bool ok = false;
  RgbFrame finished;
  // Thread only.
  std::vector<unsigned char> working;
  RgbFrame back;
  JPEGMemoryDecoder decoder;
  // Caller's thread only.
  RgbFrame delivered;
  std::thread thread;
};

#endif
