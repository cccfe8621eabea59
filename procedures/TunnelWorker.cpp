#include "TunnelWorker.h"

#include "mathUtils.h"

#include <chrono>

namespace {

// Tolerances of the tunnel's rectangles, metres across and up.
constexpr float TUNNEL_TOLERANCE_M = 33.0f;

}  // namespace

TunnelWorker::TunnelWorker(TunnelMeshPart ring, bool startThread, std::chrono::milliseconds wakePeriod)
    : wakePeriod(wakePeriod),
      builder(std::move(ring)),
      active(std::make_unique<TunnelMesh>()),
      buffer(std::make_unique<TunnelMesh>()),
      loading(std::make_unique<TunnelMesh>()) {
  if (startThread) thread = std::thread(&TunnelWorker::run, this);
}

TunnelWorker::~TunnelWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    exitRequest = true;
  }
  woken.notify_all();
  if (thread.joinable()) thread.join();
}

void TunnelWorker::run() {
  std::unique_lock<std::mutex> lock(mutex);
  auto nextWake = std::chrono::steady_clock::now();
  for (;;) {
    // Asleep until a hand-over gives it something to build from: a still screen without a flown
    // procedure gives nothing.
    woken.wait(lock, [this] { return exitRequest || workHanded; });
    // Then no sooner than a period after the last wake.
    if (woken.wait_until(lock, nextWake, [this] { return exitRequest; })) return;
    workHanded = false;
    nextWake = std::chrono::steady_clock::now() + wakePeriod;
    lock.unlock();
    wake();
    lock.lock();
  }
}

bool TunnelWorker::handOver(bool aircraftKnown, const ChartPosition& at, double height, const CourseList* newList) {
  std::lock_guard<std::mutex> lock(mutex);
  if (newList) {
    course = *newList;
    newCourse = true;
  }
  available = aircraftKnown;
  position = at;
  altitude = height;
  handedOver = true;
  // Only a known aircraft or a new course can make a build due.
  if (aircraftKnown || newList) {
    workHanded = true;
    woken.notify_one();
  }
  if (!meshWaiting) return false;
  meshWaiting = false;
  loading.swap(buffer);
  return true;
}

void TunnelWorker::wake() {
  bool known = false;
  bool stepRan = false;
  ChartPosition at{0, 0};
  double height = 0.0;
  {
    std::lock_guard<std::mutex> lock(mutex);
    known = available;
    at = position;
    height = altitude;
    stepRan = handedOver;
    handedOver = false;
    if (newCourse) {
      ownCourse.swap(course);
      course.clear();
      newCourse = false;
      courseNotBuilt = true;
    }
    // A finished mesh not yet taken: loading may be swapped into view at any moment.
    if (meshWaiting) return;
  }
  if (!known) return;
  const bool due = courseNotBuilt || (stepRan && (lastLength < 0 || calcDistance2(lastBuiltAt, at) > lastLength * 0.5));
  if (!due || !builder.build(ownCourse, at, height, TUNNEL_TOLERANCE_M, TUNNEL_TOLERANCE_M, *loading)) return;
  courseNotBuilt = false;
  lastLength = builder.length();
  lastBuiltAt = at;
  std::lock_guard<std::mutex> lock(mutex);
  meshWaiting = true;
  ++builds;
}

unsigned int TunnelWorker::getBuildCount() const {
  std::lock_guard<std::mutex> lock(mutex);
  return builds;
}
