// The cost of one GUI frame of a scrolling list box and of a scrolling aggregate container with 100,
// 1,000 and 10,000 rows, on the engine's NULL driver: layout, mesh text, skin extensions and the
// walk of the element tree, without the GPU. Each frame scrolls on first, so every frame lays out
// the rows that come into view.

#include "AggregateGUIElement.h"
#include "BeautifulGUIText.h"
#include "BeautifulListBox.h"
#include "FlexibleFont.h"
#include "IPathResolver.h"
#include "NullScreen.h"
#include "ScrollBar.h"

#include <IGUIEnvironment.h>
#include <irrlicht.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace irr;

namespace {

class SourcePaths : public IPathResolver {
 public:
  std::string getAbsolutePath(std::string path) const override {
    return path.empty() || path[0] == '/' ? path : std::string(VANTREL_SOURCE_DIR) + "/" + path;
  }
};

// A NULL-driver device with the program's skin and font.
class Screen {
 public:
  Screen() {
    if (FlexibleFont* font = base.fonts->getFont(paths.getAbsolutePath("media/sdff/Roboto-Medium.fnt").c_str())) {
      base.skin->setFont(font);
    }
  }
  ~Screen() {
    env->clear();
    base.skin->setFont(env->getBuiltInFont());
  }

  SourcePaths paths;
  NullScreen base{paths, irr::core::dimension2du(1920, 1080)};
  gui::IGUIEnvironment* env = base.device->getGUIEnvironment();
};

std::wstring rowText(int i) { return L"Row number " + std::to_wstring(i); }

// Frames of a list scrolling at the same speed whatever its length: 30 pixels a frame, back to the
// start at the end of the content.
void scrollFrames(benchmark::State& state, Screen& screen, AggregateGUIElement* content, ScrollBar* bar) {
  const int range = content->getScrollRange();
  int offset = 0;
  for (auto _ : state) {
    offset = offset + 30 > range ? 0 : offset + 30;
    bar->setPos(static_cast<f32>(offset) / static_cast<f32>(range), true);
    screen.env->drawAll();
  }
  state.counters["rows"] = static_cast<double>(state.range(0));
}

void ListBoxFrame(benchmark::State& state) {
  Screen screen;
  auto* list = new BeautifulListBox(screen.env, 2, 4, 10, 5, 0, nullptr, core::recti(100, 100, 700, 1000), -1, false);
  for (int i = 0; i < state.range(0); ++i) list->addItem(rowText(i).c_str());
  screen.env->drawAll();
  scrollFrames(state, screen, list->getListContainer(), list->getScrollBar());
}

void AggregateFrame(benchmark::State& state) {
  Screen screen;
  auto* outer = new AggregateGUIElement(screen.env, 1.f, 1.f, 1.f, 1.f, false, true, false, {}, {}, false, 2,
                                        nullptr, nullptr, core::recti(100, 100, 700, 1000));
  auto* column = new AggregateGUIElement(screen.env, 0.95f, 1.f, 0.95f, 1.f, false, false, true, {}, {}, false, 4,
                                         nullptr, nullptr, core::recti());
  auto* bar = new ScrollBar(screen.env, 0.05f, false, 10, nullptr, nullptr, core::recti(), true);
  outer->addSubElement(column);
  outer->addSubElement(bar);
  bar->linkToScrollable(column);
  for (int i = 0; i < state.range(0); ++i) {
    column->addSubElement(new BeautifulGUIText(rowText(i).c_str(), 0.f, nullptr, false, true, screen.env, 0.08f, 3,
                                               1.f, nullptr, nullptr, core::recti()));
  }
  screen.env->drawAll();
  scrollFrames(state, screen, column, bar);
}

}  // namespace

BENCHMARK(ListBoxFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(AggregateFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
