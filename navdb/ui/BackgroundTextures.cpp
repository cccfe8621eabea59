/*
 * Answers texture requests from least-recently-used caches and, on a miss, puts an empty
 * CachedTexture under the key before asking the loader for the file. The loader's callback looks
 * the key up again and fills the entry, or removes the texture from the driver when the entry or
 * the caches are gone. Charts and map tiles share this path through request and differ in the key
 * and the cache picked.
 */
#include "BackgroundTextures.h"

#include "BackgroundRegistry.h"
#include "CachedTexture.h"
#include "ITextureLoader.h"
#include "LRUCache.h"

#include <IVideoDriver.h>

#include <vector>

struct BackgroundTextures::Caches {
  using AreaCache = LRUCache<int, CachedTexture*>;
  using TileCache = LRUCache<OSMTileIndex, CachedTexture*, OSMTileIndexHash>;

  // A size of 50 gives each kind a cache of 50 entries and the tiles one of 200.
  explicit Caches(int size) : tiles(TILE_CACHE_FACTOR * size) {
    for (auto& cache : backgrounds) cache.reset(new AreaCache(size));
  }

  std::unique_ptr<AreaCache> backgrounds[KIND_COUNT];
  TileCache tiles;
};

namespace {

bool isCachedKind(int kind) { return kind >= 0 && kind < BackgroundTextures::KIND_COUNT; }

std::string tilePath(const OSMTileIndex& tile, const std::string& imageDirectory) {
  return imageDirectory + "tiles/" + std::to_string(static_cast<unsigned int>(tile.zoom)) + "/" +
         std::to_string(tile.x) + "/" + std::to_string(tile.y) + ".png";
}

// Hands an arrived texture to its entry, or removes it from the driver when the entry is gone.
void deliver(CachedTexture** entry, irr::video::ITexture* texture, irr::video::IVideoDriver* driver) {
  if (entry) {
    (*entry)->setTexture(texture);
  } else if (driver) {
    driver->removeTexture(texture);
  }
}

}  // namespace

BackgroundTextures::BackgroundTextures(int cacheSize, ITextureLoader* loader, irr::video::IVideoDriver* driver)
    : caches(std::make_shared<Caches>(cacheSize)), cacheSize(cacheSize), loader(loader), driver(driver) {}

BackgroundTextures::~BackgroundTextures() = default;

irr::video::ITexture* BackgroundTextures::getTexture(IArea::BgType kind, int area, const BackgroundRegistry& registry) {
  if (!isCachedKind(kind)) return nullptr;
  // A hit may be an entry still without a texture; returning its null here is what prevents a
  // second load.
  if (CachedTexture** entry = caches->backgrounds[kind]->find(area)) return (*entry)->getTexture();
  const std::string path = registry.findImage(kind, area);
  if (path.empty() || !loader) return nullptr;
  request(area, path, [kind](Caches& all) -> Caches::AreaCache& { return *all.backgrounds[kind]; });
  return nullptr;
}

irr::video::ITexture* BackgroundTextures::getTileTexture(const OSMTileIndex& tile, const std::string& imageDirectory) {
  if (CachedTexture** entry = caches->tiles.find(tile)) return (*entry)->getTexture();
  if (!loader) return nullptr;
  request(tile, tilePath(tile, imageDirectory), [](Caches& all) -> Caches::TileCache& { return all.tiles; });
  return nullptr;
}

template <typename Key, typename Pick>
void BackgroundTextures::request(const Key& key, const std::string& path, Pick pick) {
  // The entry goes in before the load starts, so that even a loader calling back at once finds it.
  pick(*caches).addElement(key, new CachedTexture(driver));
  std::weak_ptr<Caches> weak = caches;
  irr::video::IVideoDriver* owner = driver;
  // The entry is found again by key, not by pointer, because it may be evicted meanwhile. The
  // driver is captured as a plain pointer and must outlive pending loads.
  loader->loadTexture(path, [weak, key, pick, owner](irr::video::ITexture* texture) {
    // After a failed load the empty entry stays, so the file is not asked for again until the
    // entry leaves the cache.
    if (!texture) return;
    const std::shared_ptr<Caches> alive = weak.lock();
    deliver(alive ? pick(*alive).find(key) : nullptr, texture, owner);
  });
}

void BackgroundTextures::clearBackgrounds() {
  for (auto& cache : caches->backgrounds) cache->clear();
}

void BackgroundTextures::shrinkBackgrounds(double factor, double lowestFraction) {
  // The bound comes from the original size, not the current capacity, so repeated shrinking keeps
  // the same floor: 50 * 0.25 gives 12.
  const int lowerBound = static_cast<int>(cacheSize * lowestFraction);
  for (auto& cache : caches->backgrounds) {
    cache->clear();
    cache->shrink(factor, lowerBound);
  }
}

int BackgroundTextures::getBackgroundCapacity(int kind) const {
  return isCachedKind(kind) ? caches->backgrounds[kind]->getCapacity() : 0;
}

int BackgroundTextures::getBackgroundCount(int kind) const {
  return isCachedKind(kind) ? caches->backgrounds[kind]->size() : 0;
}

int BackgroundTextures::getTileCapacity() const { return caches->tiles.getCapacity(); }
