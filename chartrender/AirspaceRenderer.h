#ifndef VANTREL_AIRSPACERENDERER_H
#define VANTREL_AIRSPACERENDERER_H

#include "ChartRenderServices.h"
#include "IChartElementRenderer.h"
#include "shapes2D.h"

#include <SColor.h>
#include <irrArray.h>

#include <set>
#include <string>
#include <unordered_map>

class AirspaceElement;
class Context;
class IIrrelevantAirspaces;
namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// Draws airspaces on the moving map as outline bands in the colour, width and pattern of their
// class, fills those that reach down to the surface, glows over the selected one and queues a label
// with its radio or transponder data; draws the vertical profile's bands; tests the pointer and
// gives the texts of lists and the details page. Airspaces are not drawn in the 3D view.
class AirspaceRenderer : public IChartElementRenderer {
 public:
  // The textures, in the order they are loaded.
  enum Texture { DASHED, DASHED_STRONG, WHITE, GLOW, LINE, ICAO_CD, LINE_DASHED, NO_SHADE_DASHED, ICAO_RA, ICAO_TMZ,
                 TEXTURE_COUNT };

  // The look of a class (or of a regulated airspace's local type) in one chart style.
  struct Style {
    struct ClassStyle {
      irr::video::ITexture* lineTexture = nullptr;
      // Also the colour of the profile's label.
      irr::video::SColor lineColor;
      // Factor of the texture's repeat along the band.
      float patternScale = 1;
      // Pixels.
      float lineWidth = 1;
      bool plainStrip = true;
      // Fill the polygon of airspaces that reach the surface, in fillColor.
      bool fillGroundBased = false;
      irr::video::SColor fillColor;
      // Fill the band in the vertical profile.
      bool sideFill = false;
    };
    std::unordered_map<std::string, ClassStyle> classes;
  };

  // Where the outline band lies and whether the polygon is filled.
  struct BandPlacement {
    // The share of the band on the far side of the outline (0 all inside, 1 all outside).
    float alignment;
    bool fill;
  };

  // services: the style and units they draw with (see ChartRenderServices).
  explicit AirspaceRenderer(Context* context, const ChartRenderServices& services = ChartRenderServices());
  ~AirspaceRenderer() override = default;
  AirspaceRenderer(const AirspaceRenderer&) = delete;
  AirspaceRenderer& operator=(const AirspaceRenderer&) = delete;

  // The user's list of irrelevant airspaces; without one no airspace counts as irrelevant.
  void setIrrelevantAirspaces(const IIrrelevantAirspaces* list) { irrelevantAirspaces = list; }

  float renderSketch(IChartElement* element, irr::core::rect<int> area) override;
  bool hasSketch() override { return true; }
  void render3D(IChartElement* element, IMap3D* map, int index) override {}
  void render2D(IChartElement* element, IMap2D* map, int index, bool toRTT, bool selected) override;
  bool isMouseOver2D(IMap2D* map, IChartElement* element, int index, const irr::core::vector2d<int>& pointer) override;
  int getPriority(IChartElement* element) override;
  int getSelectPriority(IChartElement* element) override;
  void OnPreRender2D() override { drawnThisPass.clear(); }
  bool isPotentiallyRenderable(int index, IMap2D* map, const char* summary) override;
  bool isPotentiallyRenderable3D(int index, IMap3D* map, const char* summary) override { return false; }
  std::string getSelectionListLabel(IChartElement* element, units::UnitConverter* units) override;
  std::vector<std::string> getSelectionListDetails(IChartElement* element, units::UnitConverter* units,
                                                   bool detailed) override;
  void getTitles(std::wstring& title, std::wstring& subtitle, IChartElement* element,
                 units::UnitConverter* units) override;

  // Whether the map's options and the irrelevant-airspace list let the airspace be drawn.
  bool isEnabled2D(AirspaceElement* element, IMap2D* map) const;
  // The class style of the element in the current chart style.
  const Style::ClassStyle* getStyle(AirspaceElement* element) const;
  static BandPlacement placeBand(const AirspaceElement& element, const Style::ClassStyle& style, bool selected);
  // The band of the vertical profile between the pixel columns x0 and x1, with the top and bottom
  // pixel rows sampled evenly across it, in the current viewport.
  void renderSide(IChartElement* element, int x0, int x1, const irr::core::array<int>& tops,
                  const irr::core::array<int>& bottoms);
  irr::video::ITexture* getTexture(Texture texture) const { return textures[texture]; }

 private:
  bool isIrrelevant(const std::string& word) const;
  bool isVisibleByClass(const std::string& airspaceClass, double bottomFeet, IMap2D* map) const;
  // The texture repeat along a band of the style.
  float repeatFactor(const Style::ClassStyle& style) const;
  void fill(const AirspaceElement& airspace, const Style::ClassStyle& style, const Points2D& corners);
  void queueLabel(const AirspaceElement& airspace, IMap2D* map) const;
  bool coversWholeView(IMap2D* map) const;

  Context* context;
  ChartRenderServices services;
  irr::video::IVideoDriver* driver;
  int screenWidth;
  int screenHeight;
  double sizeFactor;
  irr::video::ITexture* textures[TEXTURE_COUNT] = {};
  Points2D vertexBuffer;
  Points2D sideBuffer;
  std::set<int> drawnThisPass;
  Style styles[STYLE_COUNT];
  const IIrrelevantAirspaces* irrelevantAirspaces = nullptr;
};

#endif
