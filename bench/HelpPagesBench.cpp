// The cost of opening a help page: reading and parsing every page of the manual, and parsing and
// laying out each one (wrapping its texts into meshes, loading its figures) at a phone's and a
// desktop's width, on the engine's NULL driver. The aim is well under 20 ms a page on one core.

#include "FlexibleFont.h"
#include "HelpCanvas.h"
#include "HelpDocument.h"
#include "HelpStyle.h"
#include "IPathResolver.h"
#include "NullScreen.h"
#include "hypertextParser.h"
#include "readFileBytes.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class SourcePaths : public IPathResolver {
 public:
  std::string getAbsolutePath(std::string path) const override {
    return path.empty() || path[0] == '/' ? path : std::string(VANTREL_SOURCE_DIR) + "/" + path;
  }
};

std::string helpFolder() { return std::string(VANTREL_SOURCE_DIR) + "/media/doc"; }

std::vector<std::string> manualPages() {
  std::vector<std::string> pages;
  for (const auto& entry : std::filesystem::directory_iterator(helpFolder()))
    if (entry.path().extension() == ".hti") pages.push_back(entry.path().filename().string());
  return pages;
}

void BM_ParseManual(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const std::string& page : manualPages()) {
    texts.emplace_back();
    readFileBytes(helpFolder() + "/" + page, texts.back());
  }
  for (auto _ : state)
    for (const std::string& text : texts) benchmark::DoNotOptimize(parseHypertext(text));
  state.counters["pages"] = static_cast<double>(texts.size());
  state.counters["s_per_page"] = benchmark::Counter(
      static_cast<double>(texts.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParseManual)->Unit(benchmark::kMillisecond);

// Every page opened and drawn once at the width: parsing, figures, layout and the draw calls.
void BM_OpenAndLayOutManual(benchmark::State& state) {
  SourcePaths paths;
  NullScreen screen(paths, irr::core::dimension2du(1920, 1080));
  HelpStyle style;
  style.font = screen.fonts->getFont(paths.getAbsolutePath("media/sdff/Roboto-Medium.fnt").c_str());
  if (style.font) style.font->setDefaultScale(irr::core::vector2df(0.6f, 0.6f));
  const std::vector<std::string> pages = manualPages();
  const int width = static_cast<int>(state.range(0));
  for (auto _ : state) {
    HelpDocument document(helpFolder());
    HelpCanvas canvas(screen.device, document);
    for (const std::string& page : pages) {
      document.gotoFile(page);
      canvas.render(style, irr::core::rect<irr::s32>(0, 0, width, 1000));
    }
  }
  state.counters["s_per_page"] = benchmark::Counter(
      static_cast<double>(pages.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OpenAndLayOutManual)->Arg(460)->Arg(1900)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
