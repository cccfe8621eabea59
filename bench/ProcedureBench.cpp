// The course of a 500 NM direct-to whose target lies behind the aircraft (the straight piece, a
// half turn and the leg), and one frame's guidance along it: the aircraft flown on by a second of
// flight each frame. The guidance must not allocate ("allocs/iter" 0).
#include "AllocationMeter.h"
#include "DirectProcedure.h"
#include "mathUtils.h"
#include "units.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <vector>

namespace {

const ChartPosition start{8.5, 47.0};
// 500 NM due south of the start, while the aircraft heads north.
const ChartPosition target{8.5, 47.0 - 500.0 * units::METRES_PER_NAUTICAL_MILE / METRES_PER_DEGREE};

void DirectToCourseList(benchmark::State& state) {
  DirectProcedure direct(target, nullptr);
  for (auto _ : state) {
    direct.calculateCourseList(start, 1000.0, 0.0);
    benchmark::DoNotOptimize(direct.getCourse().size());
  }
  state.counters["points"] = static_cast<double>(direct.getCourse().size());
}
BENCHMARK(DirectToCourseList)->Unit(benchmark::kMicrosecond);

// Where the aircraft is in successive frames: along the course, 30 m beside it.
std::vector<ChartPosition> framesAlong(const CourseList& course) {
  std::vector<ChartPosition> frames;
  for (auto p = course.begin(); std::next(p) != course.end(); ++p) {
    const double along = calcDistance2(p->position, std::next(p)->position);
    for (double d = 0; d < along; d += 60.0) {
      const double b = p->bearing / DEGREES_PER_RADIAN;
      frames.push_back(Vector3df642ChartPosition(
          p->position, irr::core::vector3d<double>(d * std::sin(b) + 30.0 * std::cos(b), 0, d * std::cos(b))));
    }
  }
  return frames;
}

void GuidanceFrame(benchmark::State& state) {
  DirectProcedure direct(target, nullptr);
  direct.calculateCourseList(start, 1000.0, 0.0);
  const std::vector<ChartPosition> frames = framesAlong(direct.getCourse());
  size_t frame = 0;
  AllocationMeter meter(state);
  for (auto _ : state) {
    direct.updatePosRelated(frames[frame], 1000.0, 115.0, 180.0);
    benchmark::DoNotOptimize(direct.getGuidance().bearing);
    frame = frame + 1 < frames.size() ? frame + 1 : 0;
  }
  state.counters["frames"] = static_cast<double>(frames.size());
}
BENCHMARK(GuidanceFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
