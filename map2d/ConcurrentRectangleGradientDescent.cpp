#include "ConcurrentRectangleGradientDescent.h"

#include "ThreadPool.h"
#include "diagnostics.h"
#include "timing.h"

#include <memory>

namespace {

// How often a run moves overlapping labels elsewhere before it ends as the descent left it.
constexpr int MAX_RELOCATIONS = 8;

// Shared by every map of the program; a start while the last job's thread is still on its way
// back makes the pool grow.
ThreadPool& pool() {
  static ThreadPool instance(1);
  return instance;
}

}  // namespace

ConcurrentRectangleGradientDescent::ConcurrentRectangleGradientDescent(const irr::core::rect<double>& spaceLimit)
    : rgd(spaceLimit) {}

ConcurrentRectangleGradientDescent::~ConcurrentRectangleGradientDescent() { abort(); }

bool ConcurrentRectangleGradientDescent::refreshRunning() {
  std::lock_guard<std::mutex> lock(mutex);
  runningSeen = running;
  return runningSeen;
}

bool ConcurrentRectangleGradientDescent::isRunning() { return runningSeen && refreshRunning(); }

bool ConcurrentRectangleGradientDescent::start(unsigned int maxIterations, double step, double threshold,
                                               bool includeAnchorBoxes, double timeLimit) {
  if (runningSeen && refreshRunning()) return false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    runningSeen = true;
    running = true;
    abortRequested = false;
  }
  auto request = std::make_unique<Request>(Request{this, maxIterations, step, threshold, includeAnchorBoxes, timeLimit});
  if (pool().startThreadedFunction(&ConcurrentRectangleGradientDescent::threadMain, request.get())) {
    request.release();
    return true;
  }
  std::lock_guard<std::mutex> lock(mutex);
  runningSeen = false;
  running = false;
  return false;
}

void ConcurrentRectangleGradientDescent::abort() {
  if (!runningSeen || !refreshRunning()) return;
  std::unique_lock<std::mutex> lock(mutex);
  abortRequested = true;
  ended.wait(lock, [this] { return !running; });
  runningSeen = false;
}

void* ConcurrentRectangleGradientDescent::threadMain(void* argument) {
  const std::unique_ptr<Request> request(static_cast<Request*>(argument));
  request->runner->run(*request);
  return nullptr;
}

void ConcurrentRectangleGradientDescent::run(const Request& request) {
  const double startTime = getSecs();
  rgd.beginDescent();
  int relocations = 0;
  for (unsigned int count = 0; count < request.maxIterations;) {
    // Where the descent ends, the labels it leaves overlapping are moved to free places around
    // their anchors, and it goes on from there.
    if (rgd.iterate(request.step, request.threshold, request.includeAnchorBoxes) ==
            RectangleGradientDescent::Step::SETTLED &&
        (relocations++ == MAX_RELOCATIONS || rgd.relocateOverlapping(request.includeAnchorBoxes) == 0)) {
      break;
    }
    bool goOn;
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (abortRequested) break;
      goOn = request.timeLimit > getSecs() - startTime;
    }
    ++count;
    if (!goOn) break;
  }
  diag("CRGD finished\n");
  std::lock_guard<std::mutex> lock(mutex);
  running = false;
  // Under the lock: the waiter may destroy the runner once it sees the end.
  ended.notify_all();
}
