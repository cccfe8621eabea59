#ifndef VANTREL_IBACKGROUNDTEXTURES_H
#define VANTREL_IBACKGROUNDTEXTURES_H

#include "IArea.h"

#include <string>

namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

class BackgroundRegistry;
struct OSMTileIndex;

// The textures of background charts and map tiles, which the drawing side makes and caches for the
// navigation database. Requests never block: null until the image has been loaded.
class IBackgroundTextures {
 public:
  virtual ~IBackgroundTextures() = default;
  // The texture of the area's image of that kind as the registry finds it.
  virtual irr::video::ITexture* getTexture(IArea::BgType kind, int area, const BackgroundRegistry& registry) = 0;
  // The texture of imageDirectory + "tiles/<zoom>/<x>/<y>.png".
  virtual irr::video::ITexture* getTileTexture(const OSMTileIndex& tile, const std::string& imageDirectory) = 0;
  // Forgets the background textures (not the tiles'), keeping the caches' capacities.
  virtual void clearBackgrounds() = 0;
  // Forgets the background textures and lowers the caches' capacities to factor times themselves,
  // not below lowestFraction of the capacities they were made with.
  virtual void shrinkBackgrounds(double factor, double lowestFraction) = 0;
};

#endif
