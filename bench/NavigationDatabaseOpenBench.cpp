// Opening the navigation database over one world-wide data set of 10,000, 100,000 and 1,000,000
// records, the opening with the first questions after it, and the data set's own part of it (its
// name file parsed), beside reading all the data set's files from the page cache (counter x_read:
// time over reading time); the heap the name index holds per record; and the area tree and the
// opening in a fresh process, where page faults count: the child measures itself (CPU time, growth
// of its peak memory, minor page faults) and the benchmark reports its figures; the opening in a
// fresh process is also set against `cat` of the data set's files and a fresh process reading them.
//
// Run from the release build: build/release/bench/navigationDatabaseOpenBench
// (`--make RECORDS FOLDER` leaves a copy of a data set in FOLDER instead.)

#include "AllocationCounter.h"
#include "AreaTable.h"
#include "ChartDataHome.h"
#include "ExtendedChart.h"
#include "IChartElementSource.h"
#include "IniFile.h"
#include "SubChart.h"
#include "Trie.h"
#include "areaSummaries.h"
#include "areaTree.h"
#include "diagnostics.h"
#include "launchProgram.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int CACHE_SIZE = 1000;

// One data set of that many records spread evenly over the world between 60 south and 75 north,
// opened once so that its summaries exist. Made on first use.
struct WorldSet {
  explicit WorldSet(int records) : records(records) {
    std::mt19937 random(static_cast<unsigned int>(records));
    std::uniform_real_distribution<double> longitude(-180.0, 180.0);
    std::uniform_real_distribution<double> latitude(-60.0, 75.0);
    home.install("World", "world", records, [&](int) { return ChartPosition{longitude(random), latitude(random)}; });
    ExtendedChart(true, nullptr, CACHE_SIZE, home.getServices());
    files.push_back(home.getFolder() + "/ChartData/world.sci");
    for (const auto& entry : std::filesystem::directory_iterator(home.getFolder() + "/ChartData/world")) {
      files.push_back(entry.path().string());
      bytes += entry.file_size();
    }
  }

  ChartDataHome home;
  int records;
  std::vector<std::string> files;
  uint64_t bytes = 0;
};

WorldSet& worldSet(int records) {
  static std::map<int, std::unique_ptr<WorldSet>> sets;
  std::unique_ptr<WorldSet>& set = sets[records];
  if (!set) {
    setDiagnosticsSink([](const std::string&) {});
    set = std::make_unique<WorldSet>(records);
  }
  return *set;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads every file whole, as a program that only wanted the bytes would.
void readFiles(const WorldSet& set, std::vector<char>& buffer) {
  for (const std::string& path : set.files) {
    std::ifstream in(path, std::ios::binary);
    buffer.resize(static_cast<size_t>(std::filesystem::file_size(path)));
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    benchmark::DoNotOptimize(buffer.data());
  }
}

// The fastest of a few reads: the page cache's speed without the noise.
double readSeconds(const WorldSet& set) {
  std::vector<char> buffer;
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto start = std::chrono::steady_clock::now();
    readFiles(set, buffer);
    best = std::min(best, secondsSince(start));
  }
  return best;
}

void BM_ReadDataSetFiles(benchmark::State& state) {
  const WorldSet& set = worldSet(static_cast<int>(state.range(0)));
  std::vector<char> buffer;
  for (auto _ : state) readFiles(set, buffer);
  state.counters["MB"] = static_cast<double>(set.bytes) / 1e6;
}
BENCHMARK(BM_ReadDataSetFiles)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The whole database over the one data set: area tree, records, name index with the IATA codes,
// leaf lists, summaries and their check.
void BM_OpenDataSet(benchmark::State& state) {
  WorldSet& set = worldSet(static_cast<int>(state.range(0)));
  const double read = readSeconds(set);
  double opening = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ExtendedChart chart(false, nullptr, CACHE_SIZE, set.home.getServices());
    benchmark::DoNotOptimize(chart.getStaticElementCount());
    const double seconds = secondsSince(start);
    state.SetIterationTime(seconds);
    opening += seconds;
  }
  state.counters["read_ms"] = read * 1e3;
  state.counters["x_read"] = opening / static_cast<double>(state.iterations()) / read;
}
BENCHMARK(BM_OpenDataSet)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The opening and the first questions after it, which do what the opening leaves until it is
// needed: a name search (the name files merged, the IATA codes filed) and a map view's area
// queries (the leaf lists and summaries applied to the flat table).
void BM_OpenAndFirstQuestions(benchmark::State& state) {
  WorldSet& set = worldSet(static_cast<int>(state.range(0)));
  const double read = readSeconds(set);
  double total = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    ExtendedChart chart(false, nullptr, CACHE_SIZE, set.home.getServices());
    benchmark::DoNotOptimize(chart.getMatchingChartElements(benchIdentifier(1), 10).size());
    benchmark::DoNotOptimize(chart.getBestFittingAreaList({5, 52}, {15, 44}, 0.5).size());
    benchmark::DoNotOptimize(chart.getOverlappingLeafes({5, 52}, {15, 44}).size());
    const double seconds = secondsSince(start);
    state.SetIterationTime(seconds);
    total += seconds;
  }
  state.counters["read_ms"] = read * 1e3;
  state.counters["x_read"] = total / static_cast<double>(state.iterations()) / read;
}
BENCHMARK(BM_OpenAndFirstQuestions)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The data set's own part of the opening, without the fixed costs of the database (the area tree,
// the IATA codes filed in the name index, the background descriptions): its record offsets, name
// file, leaf lists and summaries merged into an empty area tree, and their check. The time is that
// of this part alone.
void BM_LoadDataSet(benchmark::State& state) {
  WorldSet& set = worldSet(static_cast<int>(state.range(0)));
  ExtendedChart chart(false, nullptr, CACHE_SIZE, set.home.getServices());
  IniFile description(set.home.getFolder() + "/ChartData/world.sci");
  const double read = readSeconds(set);
  double loading = 0;
  for (auto _ : state) {
    auto areas = std::make_unique<AreaTable>();
    const auto start = std::chrono::steady_clock::now();
    SubChart subChart(&chart, &description, 0, set.home.getAbsolutePath("ChartData/"));
    Trie names;
    names.mergeLoad(subChart.getTriePath(), &subChart);
    mergeAreaLeafes(subChart.getAreaLeafesPath(), 0, *areas);
    mergeAreaStaticData(&subChart, 0, *areas, nullptr, false);
    benchmark::DoNotOptimize(checkStaticDataSanity(*areas, 0));
    const double seconds = secondsSince(start);
    state.SetIterationTime(seconds);
    loading += seconds;
  }
  state.counters["read_ms"] = read * 1e3;
  state.counters["x_read"] = loading / static_cast<double>(state.iterations()) / read;
}
BENCHMARK(BM_LoadDataSet)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The heap a name index holds after merging the data set's name file, per record.
void BM_NameIndexHeap(benchmark::State& state) {
  WorldSet& set = worldSet(static_cast<int>(state.range(0)));
  const std::string path = set.home.getFolder() + "/ChartData/world/Names.dat";
  long long held = 0;
  for (auto _ : state) {
    startCountingAllocations();
    {
      Trie names;
      names.mergeLoad(path, nullptr);
      held = countedHeapBytes();
    }
    stopCountingAllocations();
  }
  state.counters["B/record"] = static_cast<double>(held) / set.records;
}
BENCHMARK(BM_NameIndexHeap)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The area queries over a bare tree, as a map's first frame asks them.
class TreeSource : public IChartElementSource {
 public:
  IChartElement* getChartElement(int) override { return nullptr; }
  IArea* getArea(int index) override { return areas.get(index); }
  AreaTable areas;
};

long cpuMicros(const rusage& usage) {
  const auto micros = [](const timeval& t) { return t.tv_sec * 1000000L + t.tv_usec; };
  return micros(usage.ru_utime) + micros(usage.ru_stime);
}

// The process's peak resident memory in kB. Not ru_maxrss: a spawned process inherits that from
// its parent.
long peakResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.compare(0, 6, "VmHWM:") == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

// Reads every file of the data set through one small buffer, as `cat` does.
void readAsCatDoes(const std::string& folder) {
  std::vector<char> buffer(128 * 1024);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder + "/ChartData")) {
    if (!entry.is_regular_file()) continue;
    std::FILE* file = std::fopen(entry.path().c_str(), "rb");
    if (!file) continue;
    while (std::fread(buffer.data(), 1, buffer.size(), file) == buffer.size()) {
    }
    std::fclose(file);
  }
}

// What a child process does and measures; the figures go to the result file.
int runProbe(const std::string& what, const std::string& folder, const std::string& resultPath) {
  setDiagnosticsSink([](const std::string&) {});
  std::unique_ptr<ChartDataHome> home(folder.empty() ? nullptr : new ChartDataHome(folder));
  const long peakBefore = peakResidentKilobytes();
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  if (what == "area-tree") {
    TreeSource source;
    benchmark::DoNotOptimize(source.getArea(0));
  } else if (what == "area-tree-and-view") {
    TreeSource source;
    benchmark::DoNotOptimize(source.getBestFittingAreaList({5, 52}, {15, 44}, 0.5).size());
    benchmark::DoNotOptimize(source.getOverlappingLeafes({5, 52}, {15, 44}).size());
  } else if (what == "open") {
    ExtendedChart chart(false, nullptr, CACHE_SIZE, home->getServices());
    benchmark::DoNotOptimize(chart.getStaticElementCount());
  } else if (what == "read") {
    readAsCatDoes(folder);
  }
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  std::ofstream(resultPath) << cpuMicros(after) - cpuMicros(before) << ' ' << peakResidentKilobytes() - peakBefore << ' '
                            << after.ru_minflt - before.ru_minflt << '\n';
  return 0;
}

std::string ownProgram() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

// A probe's figures, or false when it did not run.
struct ProbeFigures {
  long micros = 0;
  long peakKilobytes = 0;
  long minorFaults = 0;
};

bool runProbeProcess(const char* what, const std::string& folder, const char* resultPath, ProbeFigures& figures) {
  pid_t child = 0;
  int status = 0;
  if (spawnProgram({ownProgram(), "--probe", what, folder, resultPath}, child) != 0 ||
      waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return false;
  }
  std::ifstream(resultPath) >> figures.micros >> figures.peakKilobytes >> figures.minorFaults;
  return true;
}

// The CPU time of `cat` reading every file of the data set to /dev/null, its start included; -1
// when it did not run.
long catMicros(const WorldSet& set) {
  std::vector<std::string> arguments{"cat"};
  arguments.insert(arguments.end(), set.files.begin(), set.files.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int failed = posix_spawnp(&child, "cat", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  if (failed != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return -1;
  }
  return cpuMicros(usage);
}

// Each iteration starts the benchmark program itself to run the probe; the time is the child's
// CPU time for the probe alone.
void BM_FreshProcess(benchmark::State& state, const char* what, int records) {
  const std::string folder = records > 0 ? worldSet(records).home.getFolder() : std::string();
  char pattern[] = "/tmp/navdb-probe-XXXXXX";
  const int file = mkstemp(pattern);
  if (file < 0) return state.SkipWithError("no result file");
  close(file);
  double cpu = 0;
  double peak = 0;
  double faults = 0;
  for (auto _ : state) {
    ProbeFigures figures;
    if (!runProbeProcess(what, folder, pattern, figures)) {
      state.SkipWithError("the probe did not run");
      break;
    }
    state.SetIterationTime(static_cast<double>(figures.micros) / 1e6);
    cpu += static_cast<double>(figures.micros) / 1e3;
    peak += static_cast<double>(figures.peakKilobytes) / 1024;
    faults += static_cast<double>(figures.minorFaults);
  }
  unlink(pattern);
  const double n = std::max<double>(1, static_cast<double>(state.iterations()));
  state.counters["cpu_ms"] = cpu / n;
  state.counters["peak_MB"] = peak / n;
  state.counters["faults"] = faults / n;
}
BENCHMARK_CAPTURE(BM_FreshProcess, area_tree, "area-tree", 0)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FreshProcess, area_tree_and_view, "area-tree-and-view", 0)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FreshProcess, open_10k, "open", 10000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FreshProcess, open_100k, "open", 100000)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FreshProcess, open_1M, "open", 1000000)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Opening in a fresh process against reading the data set's files, alternating round by round:
// `cat` as a whole process (x_cat) and the files read through one buffer in a fresh process of
// this program (x_read), each the least CPU time of the rounds (other work on the machine only
// adds to a round).
void BM_FreshOpenAgainstReading(benchmark::State& state) {
  const WorldSet& set = worldSet(static_cast<int>(state.range(0)));
  char pattern[] = "/tmp/navdb-probe-XXXXXX";
  const int file = mkstemp(pattern);
  if (file < 0) return state.SkipWithError("no result file");
  close(file);
  long open = LONG_MAX;
  long read = LONG_MAX;
  long cat = LONG_MAX;
  for (auto _ : state) {
    ProbeFigures opening;
    ProbeFigures reading;
    const long catting = catMicros(set);
    if (!runProbeProcess("open", set.home.getFolder(), pattern, opening) ||
        !runProbeProcess("read", set.home.getFolder(), pattern, reading) || catting < 0) {
      state.SkipWithError("a probe did not run");
      break;
    }
    state.SetIterationTime(static_cast<double>(opening.micros) / 1e6);
    open = std::min(open, opening.micros);
    read = std::min(read, reading.micros);
    cat = std::min(cat, catting);
  }
  unlink(pattern);
  state.counters["open_ms"] = static_cast<double>(open) / 1e3;
  state.counters["read_ms"] = static_cast<double>(read) / 1e3;
  state.counters["cat_ms"] = static_cast<double>(cat) / 1e3;
  state.counters["x_read"] = static_cast<double>(open) / static_cast<double>(std::max(1L, read));
  state.counters["x_cat"] = static_cast<double>(open) / static_cast<double>(std::max(1L, cat));
}
BENCHMARK(BM_FreshOpenAgainstReading)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->UseManualTime()
    ->Iterations(9)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--probe") return runProbe(argv[2], argv[3], argv[4]);
  // Leaves a copy of a data set of that many records in a folder, to time other programs reading it.
  if (argc == 4 && std::string(argv[1]) == "--make") {
    WorldSet& set = worldSet(std::atoi(argv[2]));
    std::filesystem::copy(set.home.getFolder(), argv[3], std::filesystem::copy_options::recursive);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
