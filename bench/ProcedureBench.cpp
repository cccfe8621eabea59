// The course of a 500 NM direct-to whose target lies behind the aircraft (the straight piece, a
// half turn and the leg), and one frame's guidance along it: the aircraft flown on by a second of
// flight each frame. The guidance must not allocate ("allocs/iter" 0).
#include "AllocationMeter.h"
#include "DirectProcedure.h"
#include "ProcedureManager.h"
#include "aircraftState.h"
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

// A plan of 30 direct-tos to points 20 NM apart along a zigzag northwards.
void fillPlan(FlightPlan& plan) {
  for (int i = 1; i <= 30; ++i) {
    const double east = (i % 2) * 20000.0;
    const double north = i * 37040.0;
    plan.addProcedure(std::make_unique<DirectProcedure>(Vector3df642ChartPosition(start, {east, 0.0, north}), nullptr));
  }
  plan.setCurrentProcedure(0);
}

// Every course of the plan built anew, each from where the one before ends (goal: under 5 ms).
void FlightPlanCourseLists(benchmark::State& state) {
  FlightPlan plan(FlightPlanServices{});
  fillPlan(plan);
  AircraftState aircraft;
  aircraft.position = start;
  aircraft.altitude = 1000.0;
  aircraft.positionKnown = aircraft.altitudeKnown = true;
  for (auto _ : state) benchmark::DoNotOptimize(plan.calculateCourseList(aircraft));
}
BENCHMARK(FlightPlanCourseLists)->Unit(benchmark::kMillisecond);

// One frame of the flight plan's step with 30 procedures planned (goal: under 50 microseconds).
void FlightPlanFrame(benchmark::State& state) {
  ProcedureManager manager(ProcedureManagerServices{});
  fillPlan(manager.plan());
  AircraftState aircraft;
  aircraft.position = start;
  aircraft.altitude = 1000.0;
  aircraft.positionKnown = aircraft.altitudeKnown = true;
  manager.plan().calculateCourseList(aircraft);
  AllocationMeter meter(state);
  for (auto _ : state) manager.Update(true);
}
BENCHMARK(FlightPlanFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
