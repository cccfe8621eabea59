#ifndef VANTREL_AIRWAYRENDERER_H
#define VANTREL_AIRWAYRENDERER_H

#include "IChartElementRenderer.h"

#include <SColor.h>

#include <set>
#include <string>

class AirwayElement;
class Context;
namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// Draws airway segments on the moving map as textured lines coloured by the designator, with a
// direction arrow on one-way segments and a glow under the selected one; shown only for the IFR
// layers the map shows and while the map is not zoomed far out. The sketch shows the segment's
// direction. Airways are not drawn in the 3D view.
class AirwayRenderer : public IChartElementRenderer {
 public:
  explicit AirwayRenderer(Context* context);
  ~AirwayRenderer() override = default;
  AirwayRenderer(const AirwayRenderer&) = delete;
  AirwayRenderer& operator=(const AirwayRenderer&) = delete;

  // Draws the direction through the middle of the area; the scale is pixels per metre of the drawn
  // line against the segment's length.
  float renderSketch(IChartElement* element, irr::core::rect<int> area) override;
  bool hasSketch() override { return true; }
  void render3D(IChartElement* element, IMap3D* map, int index) override {}
  void render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) override;
  bool isMouseOver2D(IMap2D* map, IChartElement* element, int index, const irr::core::vector2d<int>& pointer) override;
  int getPriority(IChartElement* element) override { return 400; }
  int getSelectPriority(IChartElement* element) override { return 102110; }
  void OnPreRender2D() override { drawnThisPass.clear(); }
  bool isPotentiallyRenderable(int index, IMap2D* map, const char* summary) override;
  bool isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) override { return false; }
  void getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                 units::UnitConverter* units) override;

  // Shown at this zoom, for these layers and the map's options.
  bool hlp_isRenderable(IMap2D* map, bool lowAltUsage, bool highAltUsage) const;
  // Blue for "T" and "Q" routes, tan for "I", grey for every other designator.
  static irr::video::SColor designatorColor(const std::string& name);
  // Half the length of the sketch's line in pixels.
  int sketchHalfLength(const irr::core::rect<int>& area) const;

 private:
  Context* context;
  irr::video::IVideoDriver* driver;
  int screenWidth;
  int screenHeight;
  irr::video::ITexture* glowTexture;
  irr::video::ITexture* lineTexture;
  irr::video::ITexture* arrowTexture;
  std::set<int> drawnThisPass;
};

#endif
