/*
 * Hands each job to an idle thread or a new one. The registry is shared with the threads, so one
 * that finishes after the pool is gone can still ask it whether to go on.
 */
#include "ThreadPool.h"

#include "PoolRegistry.h"
#include "PooledThread.h"

ThreadPool::ThreadPool(unsigned int threads) : registry(std::make_shared<PoolRegistry>()) {
  std::lock_guard<std::mutex> lock(registry->mutex);
  for (unsigned int i = 0; i < threads; ++i) {
    PooledThread* thread = startNewThread();
    if (thread) registry->idle.push_back(thread);
  }
}

ThreadPool::~ThreadPool() { registry->close(); }

PooledThread* ThreadPool::startNewThread() {
  PooledThread* thread = new PooledThread();
  if (thread->startIdle(registry)) return thread;
  delete thread;
  return nullptr;
}

PooledThread* ThreadPool::startThreadedFunction(void* (*function)(void*), void* argument) {
  std::lock_guard<std::mutex> lock(registry->mutex);
  PooledThread* thread;
  if (registry->idle.empty()) {
    thread = startNewThread();
    if (!thread) return nullptr;
  } else {
    thread = registry->idle.back();
    registry->idle.pop_back();
  }
  thread->startThreadedFunction(function, argument);
  // With the mutex still held, a job that ends at once waits in returnThread; otherwise its erase
  // could precede this insert and leave the thread both idle and running.
  registry->running.insert(thread);
  return thread;
}

void ThreadPool::returnThread(PooledThread* thread) { registry->returnThread(thread); }

bool ThreadPool::hasIdleThreads() const { return registry->hasIdleThreads(); }

bool ThreadPool::hasRunningThreads() const { return registry->hasRunningThreads(); }
