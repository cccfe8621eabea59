#ifndef VANTREL_TUNNELWORKER_H
#define VANTREL_TUNNELWORKER_H

#include "TunnelBuilder.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Builds the tunnel of the current procedure's course on a thread of its own, at most once a second
// (after a hand-over of a known aircraft or a new course; it sleeps otherwise) when the course
// changed or the aircraft flew half the tunnel's length since the last build. The main
// thread hands it the aircraft and a new course and collects finished meshes: three meshes rotate,
// the worker filling "loading", a finished one waiting in "buffer" until the views let go of the
// "active" one. The worker does not start a build while a finished mesh waits to be collected, so
// it never writes a mesh the main thread may take.
class TunnelWorker {
 public:
  // startThread false: nothing wakes the worker but wake() (for tests). wakePeriod: the shortest
  // time between two wakes of the thread.
  explicit TunnelWorker(TunnelMeshPart ring, bool startThread = true,
                        std::chrono::milliseconds wakePeriod = std::chrono::milliseconds(1000));
  ~TunnelWorker();
  TunnelWorker(const TunnelWorker&) = delete;
  TunnelWorker& operator=(const TunnelWorker&) = delete;

  // Main thread: the aircraft (available: a procedure is flown and position and altitude are
  // known) and, when not null, the new course. True when a finished mesh was taken: activate() makes
  // it the active one once the views let go of theirs.
  bool handOver(bool available, const ChartPosition& position, double altitude, const CourseList* newCourse);
  // Main thread: the mesh taken by handOver becomes the active one.
  void activate() { active.swap(buffer); }
  // Main thread: the mesh to draw (empty before the first build).
  const TunnelMesh& getActiveMesh() const { return *active; }

  // One wake of the worker: takes what was handed over and builds when due.
  void wake();
  // Builds finished since construction (worker side).
  unsigned int getBuildCount() const;

 private:
  void run();

  const std::chrono::milliseconds wakePeriod;
  const TunnelBuilder builder;
  mutable std::mutex mutex;
  std::condition_variable woken;
  // Handed over under the mutex.
  bool exitRequest = false;
  bool workHanded = false;
  bool available = false;
  ChartPosition position{0, 0};
  double altitude = 0.0;
  CourseList course;
  bool newCourse = false;
  bool handedOver = false;
  bool meshWaiting = false;
  unsigned int builds = 0;
  // The worker's own.
  CourseList ownCourse;
  bool courseNotBuilt = false;
  float lastLength = -1.0f;
  ChartPosition lastBuiltAt{0, 0};
  // The rotating meshes: loading is the worker's while no mesh waits; buffer and active the main thread's.
  std::unique_ptr<TunnelMesh> active;
  std::unique_ptr<TunnelMesh> buffer;
  std::unique_ptr<TunnelMesh> loading;
  std::thread thread;
};

#endif
