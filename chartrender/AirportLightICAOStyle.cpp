/*
 * Chooses and draws the symbol of an airport in the light chart look. The runways are first
 * reduced to a set of traits, these pick one branch in a fixed chain of symbol kinds, and the
 * branch lists textured quads in painting order, so later quads lie over earlier ones. Textures
 * are held as lazy handles and fetched when a quad is built; nothing about an airport is kept
 * between calls.
 */
#include "AirportLightICAOStyle.h"

#include "AirportElement.h"
#include "Context.h"
#include "airportLabel.h"
#include "airportRunways.h"
#include "chartTexture.h"

#include <algorithm>

AirportLightICAOStyle::AirportLightICAOStyle(Context* ctx)
    : context(ctx),
      closed(lazyChartTexture(ctx, "media/icaoClosed.png")),
      glider(lazyChartTexture(ctx, "media/icaoGlider.png")),
      heliport(lazyChartTexture(ctx, "media/icaoHeli.png")),
      ifr(lazyChartTexture(ctx, "media/icaoIfr.png")),
      light(lazyChartTexture(ctx, "media/icaoLight.png")),
      soft(lazyChartTexture(ctx, "media/icaoSoft.png")),
      soft2(lazyChartTexture(ctx, "media/icaoSoft2.png")),
      solid(lazyChartTexture(ctx, "media/icaoSolid.png")),
      vfr(lazyChartTexture(ctx, "media/icaoVfr.png")),
      water(lazyChartTexture(ctx, "media/icaoWater.png")),
      selected(lazyChartTexture(ctx, "media/selected.png")),
      military(lazyChartTexture(ctx, "media/icaoMilitary.png")) {}

// Both colours are static because callers get a pointer, which has to stay valid after the return.
const irr::video::SColor* AirportLightICAOStyle::getRunwayLabelBgColor(bool raster) const {
  static const irr::video::SColor rasterColour(0xff404040);
  static const irr::video::SColor noRaster(0xffc8c8c8);
  return raster ? &rasterColour : &noRaster;
}

AirportLightICAOStyle::Traits AirportLightICAOStyle::traitsOf(const AirportElement& airport) {
  Traits t;
  const std::vector<Runway>& runways = airport.runways;
  // A lighted runway counts as paved whatever its surface, and so does one of unknown surface.
  const auto paved = [](const Runway& r) {
    const int surface = runwaySurface(r.surface);
    return r.lights || surface == Runway::SOLID || surface == Runway::CRACKED || surface == Runway::UNKNOWN;
  };
  const Runway* longestPaved = nullptr;
  const Runway* longest = nullptr;
  for (const Runway& r : runways) {
    t.ifr = t.ifr || !r.approaches0.empty() || !r.approaches1.empty();
    t.lit = t.lit || r.lights;
    // The comparison is strict, so of equally long runways the first in the list wins.
    if (paved(r) && (!longestPaved || r.length > longestPaved->length)) longestPaved = &r;
    if (!longest || r.length > longest->length) longest = &r;
  }
  t.anyPaved = longestPaved != nullptr || t.ifr;
  // none_of and all_of are true for an empty list; without the emptiness tests an airport with no
  // runways would pass for a water aerodrome.
  t.noSolid = !runways.empty() && std::none_of(runways.begin(), runways.end(), isHardRunway);
  t.allWater = !runways.empty() && std::all_of(runways.begin(), runways.end(), isWaterRunway);
  // A paved runway outranks a longer unpaved one: with 2000 of asphalt and 3000 of grass the
  // symbol follows the asphalt. Without runways the direction stays 0.
  if (const Runway* main = longestPaved ? longestPaved : longest) t.mainDirection = main->direction;
  t.heliportSymbol = runways.empty() && airport.heliport;
  t.waterOrHeliport = runways.empty() ? airport.heliport : t.allWater;
  t.gliderSymbol = airport.ident.empty() && airport.glider && (t.noSolid || !t.anyPaved) && !t.waterOrHeliport;
  return t;
}

SymbolParts AirportLightICAOStyle::symbolParts(const AirportElement& airport, bool isSelected,
                                               irr::core::dimension2d<int> size, irr::core::vector2d<int> p) const {
  const Traits t = traitsOf(airport);
  const bool hasRunways = !airport.runways.empty();
  const float turned = static_cast<float>(-t.mainDirection);
  SymbolParts parts;
  const auto add = [&](const LazyTexture& texture, float rotation = 0) {
    parts.push_back(SymbolPart::quad(texture.get(), p, size, rotation));
  };
  if (isSelected) parts.push_back(SymbolPart::quad(selected.get(), p, scaledSize(size, 2.5)));
  // The order of the tests decides: a closed glider site gets the glider symbol, a closed water
  // aerodrome the closed one.
  if (t.gliderSymbol) {
    if (hasRunways) add(soft2, turned);
    add(glider);
  } else if (airport.closed) {
    add(closed);
  } else if (t.allWater) {
    add(water);
  } else if (t.heliportSymbol) {
    add(heliport);
  } else if (t.anyPaved) {
    add(t.ifr ? ifr : vfr);
    if (airport.military) add(military);
    if (hasRunways) add(solid, turned);
    if (t.lit) add(light);
  } else {
    if (airport.military) add(military);
    if (hasRunways) {
      add(soft, turned);
    } else {
      add(vfr);
    }
  }
  return parts;
}

void AirportLightICAOStyle::render2DIcon(IMap2D* map, AirportElement* airport, bool isSelected, bool, bool, bool,
                                         irr::core::dimension2d<int> size, bool labels, irr::core::vector2d<int> p) {
  drawSymbolParts(context->getDrawer(), symbolParts(*airport, isSelected, size, p));
  if (labels) queueAirportLabel(map, *airport, size, irr::video::SColor(0xff0012b4), nullptr, 0.8f, false);
}
