#ifndef VANTREL_CONCURRENTRECTANGLEGRADIENTDESCENT_H
#define VANTREL_CONCURRENTRECTANGLEGRADIENTDESCENT_H

#include "RectangleGradientDescent.h"

#include <condition_variable>
#include <mutex>

// Runs the placement descent on a pooled worker thread (one pool of one thread for the whole
// program), so that placing labels never holds up a frame. The main thread adds rectangles while
// no run is in progress, starts a run, polls isRunning every frame and reads the moved rectangles
// once it reported false; it may abort a run and wait for its end.
class ConcurrentRectangleGradientDescent {
 public:
  explicit ConcurrentRectangleGradientDescent(const irr::core::rect<double>& spaceLimit);
  // Aborts a run in progress and waits for its end.
  ~ConcurrentRectangleGradientDescent();
  ConcurrentRectangleGradientDescent(const ConcurrentRectangleGradientDescent&) = delete;
  ConcurrentRectangleGradientDescent& operator=(const ConcurrentRectangleGradientDescent&) = delete;

  // The optimiser itself; the worker's alone between a successful start and isRunning reporting
  // false.
  RectangleGradientDescent& getRectangleGradientDescent() { return rgd; }
  // False when a run is still in progress or no thread could be had. A run ends when it settles,
  // after maxIterations, when timeLimit seconds have passed (tested after each iteration) or when
  // aborted.
  bool start(unsigned int maxIterations, double step, double threshold, bool includeAnchorBoxes, double timeLimit);
  // Asks a run to stop after its current iteration and returns when it has ended.
  void abort();
  bool isRunning();

 private:
  struct Request {
    ConcurrentRectangleGradientDescent* runner;
    unsigned int maxIterations;
    double step;
    double threshold;
    bool includeAnchorBoxes;
    double timeLimit;
  };

  static void* threadMain(void* request);
  void run(const Request& request);
  // Refreshes runningSeen under the lock.
  bool refreshRunning();

  std::mutex mutex;
  RectangleGradientDescent rgd;
  bool running = false;
  // Notified when a run ends.
  std::condition_variable ended;
  bool abortRequested = false;
  // The main thread's last reading of running, so that an idle runner is polled without the lock.
  bool runningSeen = false;
};

#endif
