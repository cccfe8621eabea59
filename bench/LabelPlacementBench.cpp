// The label placement on the map's worker: labels of a dense airport area, anchors on a jittered
// grid of 44 pixels with room for every label, each preferring a random side. One
// iteration is one run as the map starts it (400 iterations of one degree, threshold 0.01, 15 s),
// timed from the start until the main thread sees it ended. Counters: the overlapping pairs
// before and after, and the main thread's longest call into the runner (start or the poll), which
// is all it spends on the run, and the largest area a pair of labels still shares.

#include "ConcurrentRectangleGradientDescent.h"
#include "diagnostics.h"
#include "timing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace {

constexpr double DEGREE = 0.017453292522222223;

void addAirportArea(RectangleGradientDescent& rgd, int count) {
  std::mt19937 random(35);
  std::uniform_real_distribution<double> jitter(-6, 6), side(0, 2 * 3.14159265358979323846), width(28, 44);
  // As dense at any count: one airport per 44 x 44 pixels, in an area of the screen's proportions.
  const int columns = static_cast<int>(std::ceil(std::sqrt(count * 16.0 / 9.0)));
  const double cellWidth = 44, cellHeight = 44;
  for (int i = 0; i < count; ++i) {
    RectangleGradientDescent::Rectangle r;
    r.position = irr::core::vector2d<double>((i % columns + 0.5) * cellWidth + jitter(random),
                                             (i / columns + 0.5) * cellHeight + jitter(random));
    r.size = irr::core::vector2d<double>(std::min(width(random), cellWidth - 16), 12);
    r.angle = side(random);
    r.anchorWidth = r.anchorHeight = 10;
    rgd.addRectangle(r);
  }
}

// The pairs of boxes that overlap, and the largest area any pair shares: a sweep along x over the
// boxes sorted by their left edges, so that 10,000 labels take milliseconds.
struct Overlaps {
  int pairs = 0;
  double largestArea = 0;
};

Overlaps overlaps(const RectangleGradientDescent& rgd) {
  std::vector<irr::core::rect<double>> boxes;
  for (unsigned int i = 0; i < rgd.getRectangleCount(); ++i) boxes.push_back(rgd.getRectangle(i)->box);
  std::sort(boxes.begin(), boxes.end(), [](const irr::core::rect<double>& a, const irr::core::rect<double>& b) {
    return a.UpperLeftCorner.X < b.UpperLeftCorner.X;
  });
  Overlaps found;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const irr::core::rect<double>& a = boxes[i];
    for (size_t j = i + 1; j < boxes.size() && boxes[j].UpperLeftCorner.X < a.LowerRightCorner.X; ++j) {
      const irr::core::rect<double>& b = boxes[j];
      if (!(a.UpperLeftCorner.Y < b.LowerRightCorner.Y && b.UpperLeftCorner.Y < a.LowerRightCorner.Y)) continue;
      ++found.pairs;
      const double width = std::min(a.LowerRightCorner.X, b.LowerRightCorner.X) - b.UpperLeftCorner.X;
      const double height = std::min(a.LowerRightCorner.Y, b.LowerRightCorner.Y) -
                            std::max(a.UpperLeftCorner.Y, b.UpperLeftCorner.Y);
      found.largestArea = std::max(found.largestArea, width * height);
    }
  }
  return found;
}

void BM_PlacementRun(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Overlaps before, after;
  double longestMainCall = 0;
  for (auto _ : state) {
    ConcurrentRectangleGradientDescent runner(irr::core::rect<double>(-5760, -3240, 5760, 3240));
    addAirportArea(runner.getRectangleGradientDescent(), count);
    before = overlaps(runner.getRectangleGradientDescent());
    const double start = getSecs();
    bool running = runner.start(400, DEGREE, 0.01, false, 15.0);
    longestMainCall = std::max(longestMainCall, getSecs() - start);
    while (running) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      const double poll = getSecs();
      running = runner.isRunning();
      longestMainCall = std::max(longestMainCall, getSecs() - poll);
    }
    state.SetIterationTime(getSecs() - start);
    after = overlaps(runner.getRectangleGradientDescent());
  }
  state.counters["pairsBefore"] = before.pairs;
  state.counters["pairsAfter"] = after.pairs;
  state.counters["largestOverlapAfter_px2"] = after.largestArea;
  state.counters["mainLongestCall_us"] = longestMainCall * 1e6;
}
BENCHMARK(BM_PlacementRun)->Arg(200)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The descent on this thread, iteration by iteration: the time until at most the second argument's
// pairs of labels overlap (or the run's end), the iterations until then and until the run ends.
void BM_DescentUntilPairsLeft(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  double untilClear = 0, clearIteration = -1, iterations = 0, after = 0;
  for (auto _ : state) {
    RectangleGradientDescent rgd(irr::core::rect<double>(-5760, -3240, 5760, 3240));
    addAirportArea(rgd, count);
    clearIteration = -1;
    double spent = 0;
    int i = 0;
    for (; i < 400; ++i) {
      const double before = getSecs();
      const bool settled = rgd.iterate(DEGREE, 0.01, false) == RectangleGradientDescent::Step::SETTLED;
      spent += getSecs() - before;
      if (settled) break;
      state.PauseTiming();
      const bool clear = clearIteration < 0 && overlaps(rgd).pairs <= state.range(1);
      state.ResumeTiming();
      if (clear) {
        clearIteration = i + 1;
        untilClear = spent;
      }
    }
    iterations = i;
    if (clearIteration < 0) untilClear = spent;
    after = overlaps(rgd).pairs;
  }
  state.counters["untilPairsLeft_ms"] = untilClear * 1e3;
  state.counters["iterationsUntilPairsLeft"] = clearIteration;
  state.counters["iterations"] = iterations;
  state.counters["pairsAfter"] = after;
}
BENCHMARK(BM_DescentUntilPairsLeft)
    ->Args({200, 0})
    ->Args({200, 1})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({5000, 0})
    ->Args({10000, 0})
    ->Args({20000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Every run ends with a line of its own; the tables stay readable without them.
  setDiagnosticsSink([](const std::string&) {});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
