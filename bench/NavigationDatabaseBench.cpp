// The navigation database's hot paths: building the area tree, loading a data set of 100,000
// records, fetching elements cold (from the record file) and warm (from the cache), finding the
// airports within a radius and searching a name.

#include "AreaTable.h"
#include "ChartDataHome.h"
#include "ExtendedChart.h"
#include "IniFile.h"
#include "SubChart.h"
#include "Trie.h"
#include "areaSummaries.h"
#include "areaTree.h"
#include "diagnostics.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int RECORDS = 100000;

ChartPosition positionOf(int record) {
  std::mt19937 random(static_cast<unsigned int>(record));
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  return {5.0 + 10.0 * unit(random), 45.0 + 10.0 * unit(random)};
}

// One installed data set of RECORDS records (ICAO-like names, every fifth record an airport, spread
// over 10 by 10 degrees of central Europe) and a database opened over it once, so that its
// summaries exist; shared by every benchmark.
struct Installation {
  Installation() : services(home.getServices()) {
    setDiagnosticsSink([](const std::string&) {});
    home.install("Bench", "europe", RECORDS, positionOf);
    ExtendedChart(true, nullptr, 100000, services);
  }

  std::unique_ptr<SubChart> openDataSet(IChart* chart) {
    IniFile description(home.getFolder() + "/ChartData/europe.sci");
    return std::make_unique<SubChart>(chart, &description, 0, home.getAbsolutePath("ChartData/"));
  }

  ChartDataHome home;
  const ChartServices& services;
};

Installation& installation() {
  static Installation instance;
  return instance;
}

void BM_BuildAreaTree(benchmark::State& state) {
  for (auto _ : state) {
    auto table = std::make_unique<AreaTable>();
    benchmark::DoNotOptimize(table.get());
    state.PauseTiming();
    table.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildAreaTree)->Unit(benchmark::kMillisecond);

// The per-data-set part of a load: offsets, names, leaf lists and their summaries into a built tree.
void BM_LoadDataSet(benchmark::State& state) {
  Installation& home = installation();
  ExtendedChart chart(false, nullptr, 100000, home.services);
  auto areas = std::make_unique<AreaTable>();
  for (auto _ : state) {
    std::unique_ptr<SubChart> set = home.openDataSet(&chart);
    Trie names;
    names.mergeLoad(set->getTriePath(), set.get());
    mergeAreaLeafes(set->getAreaLeafesPath(), 0, *areas);
    mergeAreaStaticData(set.get(), 0, *areas, nullptr, false);
    state.PauseTiming();
    areas = std::make_unique<AreaTable>();
    state.ResumeTiming();
  }
  state.counters["records"] = RECORDS;
}
BENCHMARK(BM_LoadDataSet)->Unit(benchmark::kMillisecond);

// The whole database: area tree, data set, name search and summary check.
void BM_OpenDatabase(benchmark::State& state) {
  Installation& home = installation();
  for (auto _ : state) {
    ExtendedChart chart(false, nullptr, 100000, home.services);
    benchmark::DoNotOptimize(chart.getStaticElementCount());
  }
}
BENCHMARK(BM_OpenDatabase)->Unit(benchmark::kMillisecond);

// Every request misses a cache of one element and reads its record.
void BM_ColdElementFetch(benchmark::State& state) {
  Installation& home = installation();
  ExtendedChart chart(false, nullptr, 1, home.services);
  int index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(chart.getChartElement(index));
    index = (index + 7919) % RECORDS;
  }
}
BENCHMARK(BM_ColdElementFetch);

// Requests in random order over a cache that holds every record.
void BM_WarmElementFetch(benchmark::State& state) {
  Installation& home = installation();
  ExtendedChart chart(false, nullptr, 100000, home.services);
  for (int i = 0; i < RECORDS; ++i) chart.getChartElement(i);
  std::vector<int> order(RECORDS);
  for (int i = 0; i < RECORDS; ++i) order[i] = (i * 7919) % RECORDS;
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(chart.getChartElement(order[next]));
    next = next + 1 == order.size() ? 0 : next + 1;
  }
}
BENCHMARK(BM_WarmElementFetch);

void BM_WarmElementFetchSameIndex(benchmark::State& state) {
  Installation& home = installation();
  ExtendedChart chart(false, nullptr, 100000, home.services);
  chart.getChartElement(4711);
  for (auto _ : state) benchmark::DoNotOptimize(chart.getChartElement(4711));
}
BENCHMARK(BM_WarmElementFetchSameIndex);

// The nearest airports within 20 NM, sorted, with the elements cached.
void BM_AirportsInRadius(benchmark::State& state) {
  Installation& home = installation();
  ExtendedChart chart(false, nullptr, 100000, home.services);
  size_t found = 0;
  for (auto _ : state) found = chart.findChartElementsInVicinity({10.0, 50.0}, 20, true, true).size();
  state.counters["airports"] = static_cast<double>(found);
}
BENCHMARK(BM_AirportsInRadius)->Unit(benchmark::kMicrosecond);

void BM_NameSearch(benchmark::State& state) {
  Installation& home = installation();
  ExtendedChart chart(false, nullptr, 100000, home.services);
  const std::string query = benchIdentifier(static_cast<int>(state.range(0))).substr(0, static_cast<size_t>(state.range(1)));
  for (auto _ : state) benchmark::DoNotOptimize(chart.getMatchingChartElements(query, 10));
}
BENCHMARK(BM_NameSearch)->Args({4711, 5})->Args({4711, 3});

}  // namespace

BENCHMARK_MAIN();
