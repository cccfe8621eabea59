#ifndef VANTREL_AIRPORTLIGHTICAOSTYLE_H
#define VANTREL_AIRPORTLIGHTICAOSTYLE_H

#include "AirportRenderer.h"
#include "LazyTexture.h"

// The airport symbols of the light chart styles, as on ICAO charts: civil VFR or IFR aerodrome,
// military, closed, glider site, heliport and water aerodrome, the runway symbol turned to the
// main runway's direction and a mark for lighting; labels in chart blue without a border.
class AirportLightICAOStyle : public AirportRenderer::IStyle {
 public:
  // What the symbol is chosen from, derived from the runways.
  struct Traits {
    bool ifr = false;
    bool anyPaved = false;
    bool noSolid = false;
    bool allWater = false;
    bool lit = false;
    // Degrees.
    double mainDirection = 0;
    bool heliportSymbol = false;
    bool waterOrHeliport = false;
    bool gliderSymbol = false;
  };

  explicit AirportLightICAOStyle(Context* context);

  // Ignores water, hard and towered: it derives its own values from the runways.
  void render2DIcon(IMap2D* map, AirportElement* airport, bool selected, bool water, bool hard, bool towered,
                    irr::core::dimension2d<int> size, bool labels, irr::core::vector2d<int> p) override;
  // Chart blue on the grey box, white on the dark box over raster charts.
  irr::video::SColor getRunwayLabelColor(bool raster) const override {
    return irr::video::SColor(raster ? 0xffffffff : 0xff0012b4);
  }
  const irr::video::SColor* getRunwayLabelBgColor(bool raster) const override;

  static Traits traitsOf(const AirportElement& airport);
  // What render2DIcon draws, in order.
  SymbolParts symbolParts(const AirportElement& airport, bool selected, irr::core::dimension2d<int> size,
                          irr::core::vector2d<int> p) const;

 private:
  Context* context;
  // Loaded when a symbol first needs them: the light styles are not the default, and a map shows
  // some kinds of airport only.
  LazyTexture closed;
  LazyTexture glider;
  LazyTexture heliport;
  LazyTexture ifr;
  LazyTexture light;
  LazyTexture soft;
  LazyTexture soft2;
  LazyTexture solid;
  LazyTexture vfr;
  LazyTexture water;
  LazyTexture selected;
  LazyTexture military;
};

#endif
