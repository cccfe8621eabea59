#ifndef VANTREL_ICHARTELEMENTRENDERER_H
#define VANTREL_ICHARTELEMENTRENDERER_H

#include "IChartElement.h"
#include "utf8.h"

#include <rect.h>
#include <vector2d.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

class IMap2D;
class IMap3D;
namespace units {
class UnitConverter;
}

// Draws and describes the chart elements of one type: on the 2D moving map, in the 3D view and as
// a sketch in a rectangle; tests the pointer against what it drew; and gives the texts of selection
// lists and of the details page. The chart element kit keeps one renderer per element type in a
// table indexed by the type; maps, panels and previews reach them only through it. Main thread only.
//
// index is the element's index in the navigation database (negative for custom elements); toRTT
// is true while the map draws into its texture tiles and is handed on to every map conversion;
// selected is true only for the map's redraw of its one selected element, on top of everything.
// summary points at the element's three summary bytes: the pre-tests decide from them alone,
// without loading the record.
class IChartElementRenderer {
 public:
  // The chart drawing style chosen in the preferences; renderers index their per-style tables with it.
  enum Style2D : int { DARK = 0, LIGHT = 1, LIGHT_OVER_MAP_TILES = 2 };
  static constexpr int STYLE_COUNT = 3;

  // The scale (pixels per metre) of the sketch drawn into the area, for callers that draw over it;
  // NaN when there is nothing to draw over. Callers ask hasSketch first.
  virtual float renderSketch(IChartElement* element, irr::core::rect<int> area) { return noSketchScale(); }
  virtual void render3D(IChartElement* element, IMap3D* map, int index) = 0;
  virtual void render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) = 0;
  // The element's texts, after every element of the pass was drawn.
  virtual void render2DText(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) {}
  // pointer is in pixels of the map panel.
  virtual bool isMouseOver2D(IMap2D* map, IChartElement* element, int index,
                             const irr::core::vector2d<int>& pointer) = 0;
  // Drawing order: lower values are drawn first, so higher ones end on top.
  virtual int getPriority(IChartElement* element) { return 0; }
  // Order of the candidates under the pointer: higher values come first.
  virtual int getSelectPriority(IChartElement* element) { return 0; }
  // Hooks around the map's passes: a pass starts, a tile set is rebuilt, a pass ends, and the
  // elements of one drawing priority are done.
  virtual void OnPreRender2D() {}
  virtual void OnPreRTTRender2D() {}
  virtual void OnPostRender2D() {}
  virtual void OnPostPriority2D(IMap2D* map, int priority) {}
  // Whether the element looks different at the new altitude (metres) than at the old one; the
  // summary form is the cheap pre-test. A renderer that keeps the defaults is never asked.
  virtual bool will2DMapChange(IMap2D* map, IChartElement* element, double oldAltitude, double newAltitude) {
    return false;
  }
  virtual bool may2DMapPotentiallyChange(IMap2D* map, const char* summary, double oldAltitude, double newAltitude) {
    return false;
  }
  virtual ~IChartElementRenderer() = default;
  virtual bool isPotentiallyRenderable(int index, IMap2D* map, const char* summary) = 0;
  virtual bool isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) = 0;
  // The title of the element's row in a selection list (UTF-8).
  virtual std::string getSelectionListLabel(IChartElement* element, units::UnitConverter* units) {
    return element->getIndicatedLabel(false, units);
  }
  // The further lines of the row; detailed for the row that is marked.
  virtual std::vector<std::string> getSelectionListDetails(IChartElement* element, units::UnitConverter* units,
                                                           bool detailed) {
    return {};
  }
  // Title and subtitle of the details page and of the map's target display.
  virtual void getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                         units::UnitConverter* units) {
    title = convertUtf8ToWString(element->getIndicatedLabel(false, units));
    subtitle.clear();
  }
  // Whether renderSketch draws anything; without a sketch the details page leaves its place empty.
  virtual bool hasSketch() { return false; }

  // The quiet NaN (bits 0x7FC00000) of a sketch with nothing to draw over.
  static float noSketchScale() {
    const uint32_t bits = 0x7FC00000u;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
};

#endif
