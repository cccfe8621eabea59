// The terrain's hot paths over synthetic hills (a relief that compresses as measured terrain does),
// each beside its yardstick: decoding one tile file against bare zlib inflation of the same stream,
// one rebuild of the active mesh around the aircraft (the finest, 181 by 181), a warm height lookup,
// and the memory the tile cache holds while the lookups wander over many more tiles than it keeps.
#include "ITerrainTreeOwner.h"
#include "MMData.h"
#include "MMTerrainNode.h"
#include "SyntheticTiles.h"
#include "TerrainMeshBuilder.h"
#include "TerrainTileCache.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "terrainStream.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A terrain folder in a scratch directory, and the tree over it with a cache of 22 tiles.
class BenchTerrain : public ITerrainTreeOwner {
 public:
  BenchTerrain() : cache(22) {
    char pattern[] = "/tmp/terrainbenchXXXXXX";
    folder = std::string(mkdtemp(pattern)) + "/";
    int counter = 0;
    root = std::make_unique<MMTerrainNode>(this, ChartPosition{0, 100}, ChartPosition{400, -100},
                                           std::vector<int>{5, 5, 2, 2, 2, 2}, std::vector<int>{5, 5, 2, 2, 2, 1},
                                           &counter, nullptr);
  }
  ~BenchTerrain() override { std::system(("rm -rf '" + folder + "'").c_str()); }
  ITerrainData* requestCachedTerrainData(ITerrainNode* node) override { return cache.request(node, folder); }
  const std::string& getTerrainPath() override { return folder; }
  ITerrainNode* getTerrainTree() override { return root.get(); }
  void showState(const wchar_t*) override {}

  std::string folder;
  TerrainTileCache cache;
  std::unique_ptr<MMTerrainNode> root;
};

// Hills on the nine tiles around 8.5 E 47.5 N, with the levels computed from them.
BenchTerrain& alps() {
  static BenchTerrain* terrain = [] {
    auto* made = new BenchTerrain();
    unsigned int seed = 1;
    for (int longitude = 7; longitude <= 9; ++longitude) {
      for (int latitude = 46; latitude <= 48; ++latitude) {
        terraintiles::writeTile(made->folder, terraintiles::leafId(longitude, latitude),
                                terraintiles::hills(1200, 900, seed++));
      }
    }
    const DiagnosticsSink sink = setDiagnosticsSink([](const std::string&) {});
    made->root->OnUpdate(made->folder, nullptr, 8UL << 30, 4);
    setDiagnosticsSink(sink);
    return made;
  }();
  return *terrain;
}

std::string tileFile() { return alps().folder + std::to_string(terraintiles::leafId(8, 47)) + ".terr"; }

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Bare zlib: the stream already in memory, inflated in one call into the heights.
void BM_BareInflate(benchmark::State& state) {
  const std::string file = fileBytes(tileFile());
  std::vector<char> heights(TILE_BYTES);
  for (auto _ : state) {
    uLongf length = TILE_BYTES;
    uncompress(reinterpret_cast<Bytef*>(heights.data()), &length, reinterpret_cast<const Bytef*>(file.data()) + 4,
               file.size() - 4);
    benchmark::DoNotOptimize(heights.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * TILE_BYTES);
}
BENCHMARK(BM_BareInflate)->Unit(benchmark::kMillisecond);

// The tile reader: opening the file (in the page cache), reading it in chunks and inflating.
void BM_DecodeTile(benchmark::State& state) {
  const std::string path = tileFile();
  std::vector<char> heights(TILE_BYTES);
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    int length = 0;
    benchmark::DoNotOptimize(compressedFileToBuffer(file, length, heights.data()));
    std::fclose(file);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * TILE_BYTES);
}
BENCHMARK(BM_DecodeTile)->Unit(benchmark::kMillisecond);

// One rebuild of the active mesh as the terrain thread makes it after the aircraft moved 301 m:
// a fresh mesh of 181 by 181 vertices, each a height lookup at its own density, then the normals.
void BM_RebuildActiveMesh(benchmark::State& state) {
  BenchTerrain& terrain = alps();
  TerrainMeshBuilder builder(terrain.root.get(), 181, 0.4f);
  ChartPosition position{8.5, 47.5};
  builder.buildActiveMesh(*builder.newActiveMesh(), position, 2000, 926);
  for (auto _ : state) {
    position = Vector3df642ChartPosition(position, {0, 0, 301});
    std::unique_ptr<TerrainMesh> mesh = builder.newActiveMesh();
    benchmark::DoNotOptimize(builder.buildActiveMesh(*mesh, position, 2000, 926));
  }
}
BENCHMARK(BM_RebuildActiveMesh)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A height lookup of the one-degree tile, warm: its tile is cached.
void BM_HeightLookupWarm(benchmark::State& state) {
  BenchTerrain& terrain = alps();
  std::mt19937 random(7);
  std::uniform_real_distribution<double> within(0.01, 0.99);
  std::vector<ChartPosition> places(4096);
  for (ChartPosition& place : places) place = {8 + within(random), 47 + within(random)};
  terrain.root->getHeight(places[0], 1000, true, false);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(terrain.root->getHeight(places[i++ & 4095], 1000, true, false));
  }
}
BENCHMARK(BM_HeightLookupWarm);

long residentBytes() {
  long pages = 0, resident = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm && std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  if (statm) std::fclose(statm);
  return resident * sysconf(_SC_PAGESIZE);
}

// Lookups over 100 one-degree tiles, as a long flight makes them: the cache keeps at most 22, so
// the memory the tiles take stays at 22 tiles of 2,884,802 bytes however many were read.
void BM_TileCacheMemory(benchmark::State& state) {
  BenchTerrain terrain;
  const std::string bytes = terraintiles::fileBytes(terraintiles::hills(800, 500, 3));
  for (int i = 0; i < 100; ++i) {
    std::ofstream(terrain.folder + std::to_string(terraintiles::leafId(i, 45)) + ".terr", std::ios::binary) << bytes;
  }
  const long before = residentBytes();
  long peak = before;
  for (auto _ : state) {
    for (int i = 0; i < 100; ++i) {
      terrain.root->getHeight({i + 0.5, 45.5}, 1000, true, false);
      peak = std::max(peak, residentBytes());
    }
  }
  state.counters["tilesHeld"] = terrain.cache.size();
  state.counters["peakGrowthMB"] = static_cast<double>(peak - before) / 1e6;
  state.counters["cacheBoundMB"] = 22.0 * TILE_BYTES / 1e6;
}
BENCHMARK(BM_TileCacheMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
