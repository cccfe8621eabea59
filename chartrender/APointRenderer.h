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
// the centred sketch symbol, the boxed label of the 3D view, the airway-usage rules of navaids and
// waypoints and the flight plan's targets.
class APointRenderer : public IChartElementRenderer {
 public:
  // The usage flags of summary byte 1 of navaids and waypoints.
  struct Usage {
    bool high = false;
    bool low = false;
    bool airways = false;
  };

  explicit APointRenderer(Context* context, const ChartRenderServices& services = ChartRenderServices());

  // The flight plan; without one no element is a target.
  void setProcedureTargets(const IProcedureTargets* targets) { procedureTargets = targets; }

  static Usage usageOf(const char* summary);
  // On an airway of a layer that the options show (the map's or the 3D view's).
  static bool isOnShownAirway(const Usage& usage, bool lowIFR, bool highIFR);
  // The rule of VORs and NDBs: a target always; beyond the zoom measure 30 nothing; up to allUpTo
  // everything; in between what lies on an airway of a shown layer.
  static bool isAirwayNavaidVisible2D(bool target, double degAreaOverScreenArea, double allUpTo, const Usage& usage,
                                      const MapOptionFlags& options);
  // In 3D a target, everything in a stand-alone view, else what lies on an airway of a shown layer.
  static bool isAirwayNavaidVisible3D(bool target, const IMap3D::Options& options, const Usage& usage);

 protected:
  bool isTarget(int index) const;
  // The halo centred on the element's pixel, a square of factor symbol sizes.
  void drawHalo(IMap2D* map, const ChartPosition& position, bool toRTT, double factor) const;
  // The pointer strictly inside the panel and within half a symbol of the element's pixel.
  static bool isOverSymbol(IMap2D* map, const ChartPosition& position, const irr::core::vector2d<int>& pointer);
  // The side of a square sketch symbol: a tenth of the screen's smaller side, at most the area's.
  int sketchSide(const irr::core::rect<int>& area) const;
  // The texture as a square of sketchSide centred in the area; gives the sketch's scale, 1.
  float drawSquareSketch(irr::video::ITexture* texture, const irr::core::rect<int>& area) const;
  // The element's label in a box of the colour at the view's height, within its sight.
  void renderLabel3D(IChartElement* element, IMap3D* map, irr::video::SColor boxColour) const;
  // The ident, a blank when there is one, then the name: the details title of VORs and NDBs.
  static std::wstring navaidTitle(const std::string& ident, const std::string& name);

  Context* context;
  ChartRenderServices services;
  irr::video::IVideoDriver* driver;
  int screenWidth;
  int screenHeight;
  irr::video::ITexture* haloTexture;
  const IProcedureTargets* procedureTargets = nullptr;
};

#endif
