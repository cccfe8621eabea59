// Background charts: a texture request that the cache answers (what the moving map does for every
// visible area and tile every frame) and the computation of one level of coarser images above a
// package of 64 leaf images of 512 x 512 pixels.

#include "AreaNode.h"
#include "AreaTable.h"
#include "BackgroundSynthesis.h"
#include "BackgroundTextures.h"
#include "ExtendedChart.h"
#include "IPathResolver.h"
#include "ITextureLoader.h"
#include "OSMTileIndex.h"
#include "backgroundDescription.h"
#include "diagnostics.h"

#include <benchmark/benchmark.h>

#include <irrlicht.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <list>
#include <set>
#include <string>
#include <vector>

namespace {

// Resolves relative paths into a temporary folder that lasts as long as the object; the destructor
// removes it with its contents.
class HomeFolder : public IPathResolver {
 public:
  HomeFolder() {
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/background-bench-XXXXXX";
    home = mkdtemp(folder);
    std::filesystem::create_directories(home + "/data");
    std::filesystem::create_directories(home + "/ChartData");
    std::filesystem::create_directories(home + "/Images/Bench_Backgrounds");
    // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
    // closed before a chart is made.
    std::ofstream(home + "/data/data.ini") << "Vendor = Bench\n";
  }
  ~HomeFolder() override { std::filesystem::remove_all(home); }
  std::string getAbsolutePath(std::string path) const override {
    return !path.empty() && path[0] == '/' ? path : home + "/" + path;
  }
  std::string home;
};

// Delivers every texture at once, as the real loader does for a file the driver already holds.
class ImmediateLoader : public ITextureLoader {
 public:
  explicit ImmediateLoader(irr::video::IVideoDriver* driver) : driver(driver) {}
  void loadTexture(const std::string& path, TextureCallback callback) override {
    // One pixel is enough, as the benchmarks measure the request and not the picture. The callback
    // runs before loadTexture returns, so there is no wait for a texture.
    irr::video::IImage* image = driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(1, 1));
    callback(driver->addTexture(path.c_str(), image));
    // createImage hands its caller a reference, which is given back here once the texture has been
    // made.
    image->drop();
  }
  irr::video::IVideoDriver* driver;
};

// A device without window or rendering, with diagnostics discarded so that their output does not
// enter the timings. The benchmarks declare it first, so it is destroyed last, after the loader,
// textures and chart that use its driver.
struct NullEngine {
  NullEngine() : device(irr::createDevice(irr::video::EDT_NULL)) {
    setDiagnosticsSink([](const std::string&) {});
  }
  ~NullEngine() { device->drop(); }
  irr::IrrlichtDevice* device;
};

// Must stay a power of two: the loops wrap their counter with & (CACHED_AREAS - 1), so 63 is
// followed by 0 again.
constexpr int CACHED_AREAS = 64;

void BM_WarmTextureRequest(benchmark::State& state) {
  NullEngine engine;
  HomeFolder paths;
  std::list<int> areas;
  // Gives the areas 200000, 200007 and so on up to 200441; the timed loop computes the same
  // numbers again.
  for (int i = 0; i < CACHED_AREAS; ++i) areas.push_back(200000 + 7 * i);
  writeBgFile(paths.home + "/Images/Bench.bg", "Bench", IArea::VFR, false, areas);
  ImmediateLoader loader(engine.device->getVideoDriver());
  BackgroundTextures textures(80, &loader, engine.device->getVideoDriver());
  ChartServices services;
  services.textures = &textures;
  services.paths = &paths;
  ExtendedChart chart(false, nullptr, 1000, services);
  // Requests each area once outside the timing, so that the timed loop only repeats earlier
  // requests.
  for (const int area : areas) chart.getTexture(IArea::VFR, area);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(chart.getTexture(IArea::VFR, 200000 + 7 * (i++ & (CACHED_AREAS - 1))));
  }
}
BENCHMARK(BM_WarmTextureRequest);

// The same measurement for tiles: 8600 to 8663 are requested once before the timing and then in
// turn within it.
void BM_WarmTileRequest(benchmark::State& state) {
  NullEngine engine;
  HomeFolder paths;
  ImmediateLoader loader(engine.device->getVideoDriver());
  BackgroundTextures textures(80, &loader, engine.device->getVideoDriver());
  ChartServices services;
  services.textures = &textures;
  services.paths = &paths;
  ExtendedChart chart(false, nullptr, 1000, services);
  for (unsigned int x = 0; x < CACHED_AREAS; ++x) chart.getTileTexture({8600 + x, 5600, 14});
  unsigned int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(chart.getTileTexture({8600 + (i++ & (CACHED_AREAS - 1)), 5600, 14}));
}
BENCHMARK(BM_WarmTileRequest);

// 64 leaves under two neighbouring areas of the fifth level: one level above them is 32 parents,
// each made from two 512 x 512 leaf images.
void BM_SynthesisOfOneLevel(benchmark::State& state) {
  NullEngine engine;
  HomeFolder paths;
  AreaTable areas;
  const std::string prefix = paths.home + "/Images/Bench_Backgrounds/vfr_";
  irr::video::IVideoDriver* driver = engine.device->getVideoDriver();
  int level3 = 0;
  // Goes down three levels from area 0, through the second child each time. The static_cast is
  // unchecked, so the areas on this way must be nodes with children.
  for (int depth = 0; depth < 3; ++depth) level3 = static_cast<AreaNode*>(areas.get(level3))->children[1];
  const std::vector<int>& level4 = static_cast<AreaNode*>(areas.get(level3))->children;
  // The first two children are the roots of the walk; more of them would mean more leaves and a
  // longer run.
  std::list<int> pending(level4.begin(), level4.begin() + 2);
  std::set<int> parents;
  int leafCount = 0;
  // Walks the tree breadth first: a node is replaced by its children at the end of the queue, and
  // an area that is not an AreaNode is a leaf and gets an image.
  while (!pending.empty()) {
    const int area = pending.front();
    pending.pop_front();
    if (AreaNode* node = dynamic_cast<AreaNode*>(areas.get(area))) {
      pending.insert(pending.end(), node->children.begin(), node->children.end());
      continue;
    }
    irr::video::IImage* image = driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(512, 512));
    for (unsigned y = 0; y < 512; ++y) {
      for (unsigned x = 0; x < 512; ++x) {
        // The mask keeps each channel within 0 to 255, and the area number in red makes the leaves
        // differ. For area 3 at x = 100, y = 50: red is 703 & 255 = 191, green 150 and blue 100 ^
        // 50 = 86.
        image->setPixel(x, y, irr::video::SColor(255, (x * 7 + area) & 255, (y * 3) & 255, (x ^ y) & 255));
      }
    }
    // The name is the prefix, the area number and .png; the synthesis gets the same prefix to work
    // with.
    driver->writeImageToFile(image, (prefix + std::to_string(area) + ".png").c_str());
    image->drop();
    // Leaves of one parent add it once, so each parent is calculated once per iteration.
    parents.insert(areas.get(area)->getParentIndex());
    ++leafCount;
  }
  BackgroundSynthesis synthesis(engine.device, areas, nullptr, nullptr);
  for (auto _ : state) {
    for (const int parent : parents) synthesis.calculateMipMapLevel(parent, prefix);
  }
  state.counters["leaves"] = leafCount;
  state.counters["parents"] = static_cast<double>(parents.size());
}
// A fixed count of three iterations, instead of letting the library choose one by running time.
BENCHMARK(BM_SynthesisOfOneLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
