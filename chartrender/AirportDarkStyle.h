#ifndef VANTREL_AIRPORTDARKSTYLE_H
#define VANTREL_AIRPORTDARKSTYLE_H

#include "AirportRenderer.h"
#include "AirportSymbolTextures.h"

// The airport symbols of the dark chart style: the surface symbol (hard or soft, towered or not)
// with category marks and the runway layout drawn into it in light grey; labels light blue for
// towered airports, pink for the others.
class AirportDarkStyle : public AirportRenderer::IStyle {
 public:
  explicit AirportDarkStyle(Context* context);

  void render2DIcon(IMap2D* map, AirportElement* airport, bool selected, bool water, bool hard, bool towered,
                    irr::core::dimension2d<int> size, bool labels, irr::core::vector2d<int> p) override;
  // White on the dark box over raster charts, black on the white box otherwise.
  irr::video::SColor getRunwayLabelColor(bool raster) const override {
    return irr::video::SColor(raster ? 0xffffffff : 0xff000000);
  }
  const irr::video::SColor* getRunwayLabelBgColor(bool raster) const override;

  // What render2DIcon draws, in order.
  SymbolParts symbolParts(const AirportElement& airport, bool selected, bool water, bool hard, bool towered,
                          irr::core::dimension2d<int> size, irr::core::vector2d<int> p) const;

 private:
  Context* context;
  AirportSymbolTextures textures;
};

#endif
