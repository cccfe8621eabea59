#ifndef VANTREL_WEATHERRENDERER_H
#define VANTREL_WEATHERRENDERER_H

#include "IStationWeather.h"
#include "LazyTexture.h"
#include "stationSymbol.h"

#include <functional>
#include <vector>

class Context;
class Drawer2D;
class FlexibleFont;
class Metar;
class WeatherDataManager;
namespace units {
class UnitConverter;
}
namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// The station weather symbols of the 2D map: for an airport whose cache holds a METAR, the sky
// summary drawn as layered images (wind barb, sun or moon, fog, rain, snow, lightning, cloud) with
// the speed of strong winds and the ceiling written beside. The airport renderer queues them as map
// labels; the map calls render when it draws its labels. Main thread only.
class WeatherRenderer : public IStationWeather {
 public:
  // The map's font, which exists only once the panels have loaded it; null draws no texts.
  using FontSource = std::function<FlexibleFont*()>;

  // userUnits: the wind speeds' unit; knots when null.
  WeatherRenderer(Context* context, WeatherDataManager* weather, FontSource font,
                  const units::UnitConverter* userUnits);

  bool hasRenderableWeather(int index) override;
  // Draws the symbol of a callback label into the box the map placed it in, turned with the map.
  void render(const IMap2D::RGDContent& label, IMap2D* map, const irr::core::rect<irr::s32>* clip) override;
  // The symbol of the airport (its longitude tells day from night) in rect, clipped when clip is
  // given; rotation is the map's in degrees (minus its top track). Nothing without a METAR.
  void renderCurrentWeather(int index, double longitude, irr::core::rect<int> rect,
                            const irr::core::rect<int>* clip, float rotation);

 private:
  Metar* metarOf(int index) const;
  void drawBarb(const StationSymbol& symbol, const SkyCondition& sky, irr::core::rect<int> rect,
                const irr::core::rect<int>* clip, float rotation);
  void drawSpeedLabel(FlexibleFont& font, const SkyCondition& sky, irr::core::rect<int> rect,
                      const irr::core::rect<int>* clip, float rotation);
  void drawCeiling(FlexibleFont& font, const StationSymbol& symbol, int feet, irr::core::rect<int> rect,
                   const irr::core::rect<int>* clip);
  irr::video::ITexture* texture(StationImage image) const { return textures[static_cast<size_t>(image)].get(); }

  irr::video::IVideoDriver* driver;
  WeatherDataManager* weather;
  FontSource fontSource;
  const units::UnitConverter* userUnits;
  Drawer2D* drawer;
  // Loaded when first drawn: most maps show no weather, and a map with it only some symbols.
  std::vector<LazyTexture> textures;
};

#endif
