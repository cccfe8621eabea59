#ifndef VANTREL_THREADPOOL_H
#define VANTREL_THREADPOOL_H

#include <memory>

class PoolRegistry;
class PooledThread;

// Detached worker threads that run one job at a time. The pool grows by one thread whenever a job
// arrives and no thread is idle, and never shrinks; its threads end when it is destroyed (a
// running job first completes). Jobs start within about 1 ms.
class ThreadPool {
 public:
  explicit ThreadPool(unsigned int threads);
  virtual ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // Runs the job on the most recently returned idle thread or on a new one; null when a needed
  // new thread cannot be started. Virtual so that tests can hold a job back before it begins.
  virtual PooledThread* startThreadedFunction(void* (*function)(void*), void* argument);
  // Called by a pooled thread after its job: moves it from running to idle.
  void returnThread(PooledThread* thread);
  bool hasIdleThreads() const;
  bool hasRunningThreads() const;

 private:
  PooledThread* startNewThread();

  std::shared_ptr<PoolRegistry> registry;
};

#endif
