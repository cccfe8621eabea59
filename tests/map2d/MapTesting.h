#ifndef VANTREL_TEST_MAPTESTING_H
#define VANTREL_TEST_MAPTESTING_H

// Helpers of the map's logic tests: the view alone, a chart whose area tree the test lays out,
// and renderers that record what the map asks of them.

#include "AreaLeaf.h"
#include "AreaNode.h"
#include "Context.h"
#include "IChartElementRenderer.h"
#include "IChartElementSource.h"
#include "Map2DView.h"
#include "SamplePointElement.h"

#include <irrlicht.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A mouse event of the left button at a pixel, held or not.
inline irr::SEvent mouseEvent(irr::EMOUSE_INPUT_EVENT kind, irr::core::vector2d<int> at, bool held) {
  irr::SEvent event;
  event.EventType = irr::EET_MOUSE_INPUT_EVENT;
  event.MouseInput = {};
  event.MouseInput.Event = kind;
  event.MouseInput.X = at.X;
  event.MouseInput.Y = at.Y;
  event.MouseInput.ButtonStates = held ? irr::EMBSM_LEFT : 0;
  return event;
}

// The view with drawing services that draw nothing.
class ViewOnly : public Map2DView {
 public:
  using Map2DView::Map2DView;
  void drawSingleMapElement(int, irr::video::ITexture*, ChartPosition, bool, irr::core::dimension2d<int>*, float,
                            bool) override {}
  void drawLine(irr::core::line2df, irr::video::ITexture*, irr::video::SColor, float, bool, int, bool) override {}
  void drawText(const std::string&, int, int, irr::video::SColor, bool, irr::core::vector2df,
                const irr::video::SColor*) override {}
  void addRGDText(const std::wstring&, const ChartPosition&, double, irr::video::SColor, double, double,
                  const irr::video::SColor*, bool, float, bool, bool, float) override {}
  void addRGDCallback(IRGDCallback*, long, const ChartPosition&, double, double, double,
                      irr::core::dimension2du) override {}
  void calcFinalRGDContentRect(const RGDContent&, irr::core::vector2d<double>&, irr::core::rect<int>&) const override {}
  bool handleOneTimeRenderLock(int, bool) override { return true; }

  // A square panel showing `span` degrees of latitude around the centre.
  void look(int side, ChartPosition centre, double span) {
    setViewPort(irr::core::rect<int>(0, 0, side, side));
    aircraftPosition = centre;
    pixelsPerMeter = side / span / 111194.940345393;
    calculateResolutionParameters();
    calculateViewPortParameters();
    updateDegAreaOverScreenArea();
  }
};

// A NULL device of 1920 x 1080 with a bare context over it.
struct NullScreen {
  NullScreen() : device(irr::createDevice(irr::video::EDT_NULL, irr::core::dimension2du(1920, 1080))), context(device) {}
  ~NullScreen() { device->drop(); }
  irr::IrrlichtDevice* device;
  Context context;
};

// A world-wide root area whose leaves of 0.5 by 0.5 degrees the test places (longitudes 0 to 360),
// each listing sample elements by index. Every fetch of an element is counted.
class FakeChart : public IChartElementSource {
 public:
  FakeChart() { areas.push_back(std::make_unique<AreaNode>(ChartPosition{0, 90}, ChartPosition{360, -90}, -1)); }

  // A leaf whose north-west corner is at the position; its area index.
  int addLeaf(ChartPosition northWest) {
    const int index = static_cast<int>(areas.size());
    areas.push_back(std::make_unique<AreaLeaf>(northWest, ChartPosition{northWest.longitude + 0.5, northWest.latitude - 0.5}, 0));
    root()->addChild(index);
    return index;
  }
  // An element of the type at the position, listed in the leaf; its summary says the type and flags.
  void addElement(int leaf, int index, IChartElement::Type type, ChartPosition position, uint8_t flags = 0) {
    elements[index] = std::make_unique<SamplePointElement>(type, "E" + std::to_string(index), std::vector<ChartPosition>{position}, flags);
    auto* area = static_cast<AreaLeaf*>(areas[static_cast<size_t>(leaf)].get());
    area->elements.push_back(index);
    char summary[3] = {};
    elements[index]->writeStaticData(summary);
    area->staticData.insert(area->staticData.end(), summary, summary + 3);
  }
  // An entry of the leaf whose record cannot be found.
  void addMissing(int leaf, int index, IChartElement::Type type) {
    auto* area = static_cast<AreaLeaf*>(areas[static_cast<size_t>(leaf)].get());
    area->elements.push_back(index);
    area->staticData.insert(area->staticData.end(), {static_cast<uint8_t>(type), 0, 0});
  }

  IChartElement* getChartElement(int index) override {
    ++fetches[index];
    const auto found = elements.find(index);
    return found == elements.end() ? nullptr : found->second.get();
  }
  IArea* getArea(int index) override {
    return index >= 0 && index < static_cast<int>(areas.size()) ? areas[static_cast<size_t>(index)].get() : nullptr;
  }
  AreaNode* root() { return static_cast<AreaNode*>(areas[0].get()); }

  std::map<int, int> fetches;

 private:
  std::vector<std::unique_ptr<IArea>> areas;
  std::map<int, std::unique_ptr<SamplePointElement>> elements;
};

// A renderer that writes every call it gets into a shared log ("<name>.render 12 tile" ...) and
// answers by the functions the test sets.
class RecordingRenderer : public IChartElementRenderer {
 public:
  RecordingRenderer(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}

  void render3D(IChartElement*, IMap3D*, int) override {}
  void render2D(IChartElement*, IMap2D*, int index, bool toRTT, bool) override {
    add("render " + std::to_string(index) + (toRTT ? " tile" : " panel"));
    if (onRender) onRender(index);
  }
  void render2DText(IChartElement*, IMap2D*, int index, bool, bool) override { add("text " + std::to_string(index)); }
  bool isMouseOver2D(IMap2D*, IChartElement*, int, const irr::core::vector2d<int>&) override { return false; }
  int getPriority(IChartElement* element) override { return priority ? priority(element) : 0; }
  void OnPreRender2D() override { add("pre"); }
  void OnPreRTTRender2D() override { add("preTiles"); }
  void OnPostRender2D() override { add("post"); }
  void OnPostPriority2D(IMap2D*, int priority) override { add("done " + std::to_string(priority)); }
  bool will2DMapChange(IMap2D*, IChartElement* element, double, double) override {
    return changesAt && changesAt(element);
  }
  bool may2DMapPotentiallyChange(IMap2D*, const char*, double, double) override { return mayChange; }
  bool isPotentiallyRenderable(int index, IMap2D*, const char*) override { return !renderable || renderable(index); }
  bool isPotentiallyRenderable3D(int, IMap3D*, const char*) override { return false; }

  std::function<int(IChartElement*)> priority;
  std::function<bool(int)> renderable;
  std::function<void(int)> onRender;
  std::function<bool(IChartElement*)> changesAt;
  bool mayChange = false;

 private:
  void add(const std::string& call) { log->push_back(name + "." + call); }

  std::string name;
  std::vector<std::string>* log;
};

#endif
