#ifndef VANTREL_BACKGROUNDTEXTURES_H
#define VANTREL_BACKGROUNDTEXTURES_H

#include "IBackgroundTextures.h"
#include "OSMTileIndex.h"

#include <memory>
#include <string>

namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

class BackgroundRegistry;
class ITextureLoader;

// The textures of background charts (one least-recently-used cache per kind, keyed by area) and of
// map tiles (one cache four times that size). Requests never block: a texture not in memory is
// asked of the loader and null is returned until it has arrived. A request while its image loads
// is a hit that returns null and starts no second load. Evicted and cleared entries remove their
// textures from the driver at once, and so does a texture that arrives for an entry that is gone,
// also after these caches were destroyed. Main thread only.
class BackgroundTextures : public IBackgroundTextures {
 public:
  // Cache indexes 0 to 4; only the three kinds of chart are asked for.
  static constexpr int KIND_COUNT = 5;
  static constexpr int TILE_CACHE_FACTOR = 4;

  // Without a loader nothing is loaded or cached. The driver may be null (then no texture exists).
  BackgroundTextures(int cacheSize, ITextureLoader* loader, irr::video::IVideoDriver* driver);
  ~BackgroundTextures() override;
  BackgroundTextures(const BackgroundTextures&) = delete;
  BackgroundTextures& operator=(const BackgroundTextures&) = delete;

  // The texture of the area's image of that kind as the registry finds it; null while it loads,
  // after a failed load, when no vendor has the image (nothing is cached then) and for a kind
  // outside 0 to 4.
  irr::video::ITexture* getTexture(IArea::BgType kind, int area, const BackgroundRegistry& registry) override;
  // The texture of imageDirectory + "tiles/<zoom>/<x>/<y>.png"; null while it loads and, until the
  // entry is evicted, when the file could not be read.
  irr::video::ITexture* getTileTexture(const OSMTileIndex& tile, const std::string& imageDirectory) override;

  void clearBackgrounds() override;
  void shrinkBackgrounds(double factor, double lowestFraction) override;

  int getBackgroundCapacity(int kind) const;
  int getBackgroundCount(int kind) const;
  int getTileCapacity() const;

 private:
  struct Caches;

  // Caches an empty entry for the key in the cache that pick selects and asks the loader for the
  // file; the arriving texture goes to the entry if it still exists.
  template <typename Key, typename Pick>
  void request(const Key& key, const std::string& path, Pick pick);

  // Shared with the load callbacks only as a weak reference, so late deliveries find it gone.
  std::shared_ptr<Caches> caches;
  const int cacheSize;
  ITextureLoader* loader;
  irr::video::IVideoDriver* driver;
};

#endif
