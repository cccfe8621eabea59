#ifndef VANTREL_RADIOREADERTHREAD_H
#define VANTREL_RADIOREADERTHREAD_H

#include "ISoftwareDefinedRadio.h"

#include <condition_variable>
#include <mutex>
#include <thread>

// The reader thread of one radio: streams its blocks to a callback until stopped.
class RadioReaderThread {
 public:
  RadioReaderThread(ISoftwareDefinedRadio* radio, unsigned radioNumber) : radio(radio), radioNumber(radioNumber) {}
  ~RadioReaderThread() { stop(); }
  RadioReaderThread(const RadioReaderThread&) = delete;
  RadioReaderThread& operator=(const RadioReaderThread&) = delete;

  void start(void* context, ISoftwareDefinedRadio::ReadCallback callback);
  // Cancels the stream until the reader has left it, then joins. Does nothing when not started.
  void stop();

 private:
  ISoftwareDefinedRadio* const radio;
  const unsigned radioNumber;
  std::thread reader;
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
};

#endif
