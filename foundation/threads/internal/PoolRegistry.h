#ifndef VANTREL_POOLREGISTRY_H
#define VANTREL_POOLREGISTRY_H

#include <list>
#include <mutex>
#include <set>

class PooledThread;

// The bookkeeping of a ThreadPool. Its threads share it with the pool, so a thread whose job ends
// while the pool is being destroyed still finds it, learns that the pool is closed and ends.
class PoolRegistry {
 public:
  // Moves the thread from running to idle; false once the pool is closed (the thread must end).
  bool returnThread(PooledThread* thread);
  bool hasIdleThreads();
  bool hasRunningThreads();
  // Asks every thread to end; later returning threads are told to end too.
  void close();

  std::mutex mutex;
  // The most recently returned thread is at the back: threads are reused last-in, first-out.
  std::list<PooledThread*> idle;
  std::set<PooledThread*> running;

 private:
  bool closed = false;
};

#endif
