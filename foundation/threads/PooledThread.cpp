#include "PooledThread.h"

#include "PoolRegistry.h"
#include "Thread.h"

PooledThread::PooledThread() : thread(0), jobFunction(nullptr), jobArgument(nullptr), exitRequested(false) {}

bool PooledThread::startIdle(const std::shared_ptr<PoolRegistry>& owner) {
  pool = owner;
  return createThread(thread, &PooledThread::run, this, false, -1);
}

// Both wake the thread while holding its lock: once told to end, the thread deletes itself, so
// nothing of it may be touched after the lock is given up.
bool PooledThread::startThreadedFunction(Job function, void* argument) {
  std::lock_guard<std::mutex> lock(mutex);
  if (jobFunction) return false;
  jobFunction = function;
  jobArgument = argument;
  wake.notify_one();
  return true;
}

void PooledThread::exit() {
  std::lock_guard<std::mutex> lock(mutex);
  exitRequested = true;
  wake.notify_one();
}

bool PooledThread::waitForJob(Job& function, void*& argument) {
  std::unique_lock<std::mutex> lock(mutex);
  wake.wait(lock, [this] { return exitRequested || jobFunction != nullptr; });
  // A stored job is not started once the pool has asked the thread to end.
  if (exitRequested) return false;
  function = jobFunction;
  argument = jobArgument;
  return true;
}

bool PooledThread::finishJob() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    jobFunction = nullptr;
    jobArgument = nullptr;
    if (exitRequested) return false;
  }
  return pool->returnThread(this);
}

void PooledThread::loop() {
  Job function;
  void* argument;
  while (waitForJob(function, argument)) {
    function(argument);
    if (!finishJob()) return;
  }
}

void* PooledThread::run(void* self) {
  PooledThread* pooled = static_cast<PooledThread*>(self);
  pooled->loop();
  delete pooled;
  return nullptr;
}
