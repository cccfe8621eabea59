#ifndef VANTREL_CACHEDTEXTURE_H
#define VANTREL_CACHEDTEXTURE_H

namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// A texture cache entry: null while its image loads and after a failed load. The entry owns its
// texture: replacing or destroying it removes the texture from the driver at once, so evicted
// textures leave video memory.
class CachedTexture {
 public:
  explicit CachedTexture(irr::video::IVideoDriver* driver) : driver(driver) {}
  ~CachedTexture();
  CachedTexture(const CachedTexture&) = delete;
  CachedTexture& operator=(const CachedTexture&) = delete;

  irr::video::ITexture* getTexture() const { return texture; }
  // Takes the texture, removing a different one held before.
  void setTexture(irr::video::ITexture* newTexture);

 private:
  void release();

  irr::video::IVideoDriver* driver;
  irr::video::ITexture* texture = nullptr;
};

#endif
