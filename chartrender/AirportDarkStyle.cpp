/*
 * Builds an airport's symbol as an ordered list of parts, which render2DIcon draws at once before
 * it queues the label. The order of the list decides what covers what, so a new part has to go in
 * at the right place. The runway layout is scaled from the airport's sketch and left out when
 * there is none.
 */
#include "AirportDarkStyle.h"

#include "AirportElement.h"
#include "Context.h"
#include "airportLabel.h"

#include <cmath>

namespace {

constexpr irr::u32 RUNWAY_STROKE = 0xffdcdcdc;
// The runway layout fills this share of the symbol's radius.
constexpr double LAYOUT_SHARE = 0.7;

}  // namespace

AirportDarkStyle::AirportDarkStyle(Context* ctx) : context(ctx), textures(ctx) {}

// The colours are static because the caller gets a pointer, which has to stay valid after the
// return.
const irr::video::SColor* AirportDarkStyle::getRunwayLabelBgColor(bool raster) const {
  static const irr::video::SColor rasterColour(0xff404040);
  static const irr::video::SColor noRaster(0xffffffff);
  return raster ? &rasterColour : &noRaster;
}

SymbolParts AirportDarkStyle::symbolParts(const AirportElement& airport, bool selected, bool water, bool hard,
                                          bool towered, irr::core::dimension2d<int> size,
                                          irr::core::vector2d<int> p) const {
  SymbolParts parts;
  // The halo comes first so that the surface symbol lies on top of it.
  if (selected) parts.push_back(SymbolPart::quad(textures.selected, p, scaledSize(size, 2.5)));
  parts.push_back(SymbolPart::quad(textures.surface(hard, towered), p, size));
  textures.addCategoryMarks(parts, p, size, airport.privateUse, airport.heliport);
  if (airport.glider) parts.push_back(SymbolPart::quad(textures.gliderLabel, p, size));
  const AirportSketch* sketch = airport.getSketch();
  // The radius is a divisor below, so a sketch without extent draws no runways.
  if (sketch && sketch->getBCRadius() > 0) {
    // A symbol 40 pixels wide and a radius of 1000 give 20 / 1000 * 0.7 = 0.014, so a threshold
    // 1000 from the sketch's origin lands 14 pixels from p, inside the half width of 20.
    const double s = static_cast<float>(size.Width * 0.5 / sketch->getBCRadius() * LAYOUT_SHARE);
    const auto onSymbol = [&](const irr::core::vector3d<double>& v) {
      return irr::core::vector2d<int>(p.X + static_cast<int>(std::lround(v.X * s)),
                                      p.Y - static_cast<int>(std::lround(v.Z * s)));
    };
    for (int i = 0; i < sketch->getRunwaySketchCount(); ++i) {
      const RunwaySketch* runway = sketch->getRunwaySketch(i);
      parts.push_back(SymbolPart::stroke(textures.line, onSymbol(runway->threshold0), onSymbol(runway->threshold1),
                                         size.Width / 12, irr::video::SColor(RUNWAY_STROKE)));
    }
  }
  // The sea and closed marks follow the runway strokes so that the strokes don't cover them.
  if (water) parts.push_back(SymbolPart::quad(textures.seaLabel, p, size));
  if (airport.closed) parts.push_back(SymbolPart::quad(textures.closedLabel, p, size));
  return parts;
}

void AirportDarkStyle::render2DIcon(IMap2D* map, AirportElement* airport, bool selected, bool water, bool hard,
                                    bool towered, irr::core::dimension2d<int> size, bool labels,
                                    irr::core::vector2d<int> p) {
  drawSymbolParts(context->getDrawer(), symbolParts(*airport, selected, water, hard, towered, size, p));
  if (!labels) return;
  // Dark blue and dark red on the light grey box read at 5:1 or better, as the box colours of a
  // selected airport of either kind.
  static const irr::video::SColor border(0xffc8c8c8);
  queueAirportLabel(map, *airport, size, irr::video::SColor(towered ? 0xff0f4888 : 0xff882858), &border, 1.0f, true);
}
