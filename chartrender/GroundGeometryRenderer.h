#ifndef VANTREL_GROUNDGEOMETRYRENDERER_H
#define VANTREL_GROUNDGEOMETRYRENDERER_H

#include "ChartRenderServices.h"
#include "IChartElementRenderer.h"
#include "shapes2D.h"

#include <SColor.h>

#include <unordered_set>
#include <string>
#include <unordered_map>

class Context;
class GroundGeometryElement;
namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// Draws ground geometry on the moving map by kind, under the map's options and zoom limits:
// airport surfaces, highways, railways, water, coastlines and borders, as filled polygons or as
// textured bands along lines. Queues one label per taxiway name, tests the pointer, and has no 3D
// drawing, sketch or texts of its own.
class GroundGeometryRenderer : public IChartElementRenderer {
 public:
  // Where a taxiway's label goes: at the element that covers most of the screen.
  struct TaxiwayLabelParams {
    ChartPosition anchor;
    // Square pixels.
    double screenArea;
  };

  // services: the style and units they draw with (see ChartRenderServices).
  explicit GroundGeometryRenderer(Context* context, const ChartRenderServices& services = ChartRenderServices());
  ~GroundGeometryRenderer() override = default;
  GroundGeometryRenderer(const GroundGeometryRenderer&) = delete;
  GroundGeometryRenderer& operator=(const GroundGeometryRenderer&) = delete;

  void render3D(IChartElement* element, IMap3D* map, int index) override {}
  void render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) override;
  bool isMouseOver2D(IMap2D* map, IChartElement* element, int index, const irr::core::vector2d<int>& pointer) override;
  int getPriority(IChartElement* element) override;
  int getSelectPriority(IChartElement* element) override;
  void OnPreRender2D() override { drawnThisPass.clear(); }
  void OnPostPriority2D(IMap2D* map, int priority) override;
  bool isPotentiallyRenderable(int index, IMap2D* map, const char* summary) override;
  bool isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) override { return false; }

  // Whether the map's options and zoom, and for water and areas the size on the screen
  // (screenArea, square pixels of the bounding box), let the element be drawn.
  bool isVisible2D(GroundGeometryElement* element, IMap2D* map, double screenArea) const;
  irr::video::SColor calcColor(bool terrain, GroundGeometryElement* element, bool selected) const;
  // The white texture when selected or plain, else the kind's own.
  irr::video::ITexture* calcTex(GroundGeometryElement* element, bool selected, bool plain) const;
  // Metres of a band whose width is not given.
  static double getFallbackWidth(GroundGeometryElement* element);
  // The width in pixels of the element's band on the map: its width (counted in half metres, as
  // entered) at the map's scale, at least a share of the panel height and 2 pixels.
  static int bandPixelWidth(GroundGeometryElement* element, IMap2D* map);
  // Taxiway names that get a label: a letter, optionally followed by one more letter or by digits.
  static bool isTaxiwayLabelName(const std::string& name);
  // The point of the element's line nearest to the middle of its bounding box.
  static ChartPosition taxiwayLabelAnchor(const GroundGeometryElement& element);

 private:
  void drawArea(GroundGeometryElement* element, bool selected);
  void drawBand(GroundGeometryElement* element, IMap2D* map, bool selected);
  void rememberTaxiwayLabel(const GroundGeometryElement& element, IMap2D* map,
                            irr::core::vector2d<float> northWest, irr::core::vector2d<float> southEast);
  bool isOverLine(IMap2D* map, const GroundGeometryElement& element, const irr::core::vector2d<int>& pointer) const;

  Context* context;
  ChartRenderServices services;
  irr::video::IVideoDriver* driver;
  irr::video::ITexture* whiteTexture;
  irr::video::ITexture* helipadTexture;
  irr::video::ITexture* railTexture;
  Points2D vertexBuffer;
  std::unordered_set<int> drawnThisPass;
  std::unordered_map<std::wstring, TaxiwayLabelParams> taxiwayLabels;
};

#endif
