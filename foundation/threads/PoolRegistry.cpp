/*
 * Tracks idle and running pool threads under one mutex until closing tells them all to end.
 */
#include "PoolRegistry.h"

#include "PooledThread.h"

bool PoolRegistry::returnThread(PooledThread* thread) {
  std::lock_guard<std::mutex> lock(mutex);
  // False makes the thread leave its loop and delete itself.
  if (closed) return false;
  running.erase(thread);
  idle.push_back(thread);
  return true;
}

bool PoolRegistry::hasIdleThreads() {
  std::lock_guard<std::mutex> lock(mutex);
  return !idle.empty();
}

bool PoolRegistry::hasRunningThreads() {
  std::lock_guard<std::mutex> lock(mutex);
  return !running.empty();
}

void PoolRegistry::close() {
  std::lock_guard<std::mutex> lock(mutex);
  closed = true;
  // exit takes the thread's own lock inside this one; finishJob gives that lock up before calling
  // returnThread, as the reverse nesting could deadlock.
  for (PooledThread* thread : idle) thread->exit();
  for (PooledThread* thread : running) thread->exit();
  idle.clear();
  running.clear();
}
