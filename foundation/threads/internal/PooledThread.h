#ifndef VANTREL_POOLEDTHREAD_H
#define VANTREL_POOLEDTHREAD_H

#include <condition_variable>
#include <memory>
#include <mutex>

class PoolRegistry;

// A detached worker of a ThreadPool that sleeps until it is given a job or asked to end (an idle
// worker costs no processor time). It deletes itself when its loop ends; nobody else deletes a
// started PooledThread.
class PooledThread {
 public:
  using Job = void* (*)(void*);

  PooledThread();
  PooledThread(const PooledThread&) = delete;
  PooledThread& operator=(const PooledThread&) = delete;

  // Starts the detached loop for the pool; true on success.
  bool startIdle(const std::shared_ptr<PoolRegistry>& pool);
  // Stores the job when none is stored; true when stored.
  bool startThreadedFunction(Job function, void* argument);
  void exit();
  // The thread body; its argument is the PooledThread. Always null.
  static void* run(void* self);

 private:
  // Reads the next job and the exit request; false when the loop should end.
  bool waitForJob(Job& function, void*& argument);
  // Clears the finished job; false when the loop should end.
  bool finishJob();
  void loop();

  unsigned long thread;
  std::mutex mutex;
  std::condition_variable wake;
  Job jobFunction;
  void* jobArgument;
  bool exitRequested;
  std::shared_ptr<PoolRegistry> pool;
};

#endif
