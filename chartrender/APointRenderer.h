#ifndef VANTREL_APOINTRENDERER_H
#define VANTREL_APOINTRENDERER_H

#include "ChartRenderServices.h"
#include "IChartElementRenderer.h"
#include "IMap2D.h"
#include "IMap3D.h"

class Context;
class IProcedureTargets;
namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// What the renderers of elements at one point share: the selection halo, the square pointer test,
// the label beside the symbol, the centred sketch symbol, the boxed label of the 3D view, the
// airway usage of navaids and waypoints and the flight plan's targets.
class APointRenderer : public IChartElementRenderer {
 public:
  // The usage flags of summary byte 1 of navaids and waypoints.
  struct Usage {
    bool high = false;
    bool low = false;
    bool airways = false;
  };
  // The look of a label beside a symbol in one chart style; with a border the label sits in a box
  // of the border's colour.
  struct LabelStyle {
    irr::video::SColor color;
    float scale;
    irr::video::SColor borderColor;
    bool border;
  };

  explicit APointRenderer(Context* context, const ChartRenderServices& services = ChartRenderServices());

  // The flight plan; without one no element is a target.
  void setProcedureTargets(const IProcedureTargets* targets) { procedureTargets = targets; }

  static Usage usageOf(const char* summary);
  // On an airway of a layer that the options show (the map's or the 3D view's).
  static bool isOnShownAirway(const Usage& usage, bool lowIFR, bool highIFR);

 protected:
  bool isTarget(int index) const;
  // The halo centred on the element's pixel, a square of factor symbol sizes.
  void drawHalo(IMap2D* map, const ChartPosition& position, bool toRTT, double factor) const;
  // The pointer strictly inside the panel and within half a symbol of the element's pixel.
  static bool isOverSymbol(IMap2D* map, const ChartPosition& position, const irr::core::vector2d<int>& pointer);
  // The text beside a symbol of symbolScale symbol sizes, clear of it.
  void addSymbolLabel(IMap2D* map, const std::string& text, const ChartPosition& position, float symbolScale,
                      const LabelStyle& style) const;
  // The texture centred in the area, a tenth of the screen's smaller side wide (at most the area's
  // width and height) and as high as the aspect makes it (without one, square); gives the sketch's
  // scale, 1.
  float drawSketch(irr::video::ITexture* texture, const irr::core::rect<int>& area,
                   const irr::core::dimension2d<int>* aspect = nullptr) const;
  // The element's label in a box of the colour at the view's height, within its sight.
  void renderLabel3D(IChartElement* element, IMap3D* map, irr::video::SColor boxColour) const;

  Context* context;
  ChartRenderServices services;
  irr::video::IVideoDriver* driver;
  int screenWidth;
  int screenHeight;
  irr::video::ITexture* haloTexture;
  const IProcedureTargets* procedureTargets = nullptr;
};

#endif
