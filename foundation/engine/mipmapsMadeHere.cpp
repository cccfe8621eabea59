#include "mipmapsMadeHere.h"

#include <IImage.h>
#include <ITexture.h>
#include <IVideoDriver.h>

#include <algorithm>
#include <cmath>

using namespace irr;

namespace {

constexpr u32 kMipmapBytesPerPixel = 4;

// Where a level's texel samples the level above along one side: the two texels and the weight of
// the second in 256ths, as the renderer's 8-bit sampler takes them (clamped at the edge).
struct MipmapTap {
  u32 first;
  u32 second;
  int weight;
};

std::vector<MipmapTap> mipmapTapsAlong(u32 from, u32 to) {
  std::vector<MipmapTap> taps(to);
  for (u32 i = 0; i < to; ++i) {
    // The texel's middle in the level above, in its texels, less half a texel; the float steps
    // and their order are the renderer's.
    const float middle = (static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to);
    const long fixed = std::lround(middle * 256.0f - 128.0f);
    const u32 first = std::min(static_cast<u32>(fixed >> 8), from - 1);
    taps[i] = {first, std::min(first + 1, from - 1), static_cast<int>(fixed & 255)};
  }
  return taps;
}

// The renderer's 8-bit blend, rounded to the nearest (the shift is of a number made positive).
int mipmapBlend(int a, int b, int weight) { return a + ((((b - a) * weight + 128) + 65536) >> 8) - 256; }

// The level below `above` (width × height), made along rows first, then between them.
void appendMipmapLevel(const u8* above, u32 width, u32 height, std::vector<u8>& levels) {
  const u32 levelWidth = std::max(width / 2, 1u);
  const u32 levelHeight = std::max(height / 2, 1u);
  const std::vector<MipmapTap> across = mipmapTapsAlong(width, levelWidth);
  const std::vector<MipmapTap> down = mipmapTapsAlong(height, levelHeight);
  const size_t start = levels.size();
  levels.resize(start + size_t(levelWidth) * levelHeight * kMipmapBytesPerPixel);
  u8* out = levels.data() + start;
  const size_t rowBytes = size_t(width) * kMipmapBytesPerPixel;
  for (const MipmapTap& row : down) {
    const u8* upper = above + row.first * rowBytes;
    const u8* lower = above + row.second * rowBytes;
    for (const MipmapTap& column : across) {
      const size_t left = column.first * kMipmapBytesPerPixel;
      const size_t right = column.second * kMipmapBytesPerPixel;
      for (u32 channel = 0; channel < kMipmapBytesPerPixel; ++channel) {
        const int top = mipmapBlend(upper[left + channel], upper[right + channel], column.weight);
        const int bottom = mipmapBlend(lower[left + channel], lower[right + channel], column.weight);
        *out++ = static_cast<u8>(mipmapBlend(top, bottom, row.weight));
      }
    }
  }
}

// Whether the driver would upload the image as it is, in A8R8G8B8 with every level: otherwise the
// levels made here would not fit what it keeps.
bool takesTheImageAsItIs(video::IVideoDriver* driver, const core::dimension2du& size) {
  if (!driver->getTextureCreationFlag(video::ETCF_CREATE_MIP_MAPS)) return false;
  if (driver->getTextureCreationFlag(video::ETCF_ALWAYS_16_BIT) ||
      driver->getTextureCreationFlag(video::ETCF_OPTIMIZED_FOR_SPEED) ||
      driver->getTextureCreationFlag(video::ETCF_NO_ALPHA_CHANNEL))
    return false;
  const core::dimension2du largest = driver->getMaxTextureSize();
  if (size.Width > largest.Width || size.Height > largest.Height) return false;
  return driver->queryFeature(video::EVDF_TEXTURE_NPOT) || size == size.getOptimalSize(true, false);
}

}  // namespace

std::vector<u8> mipmapLevelsBelow(const u8* pixels, u32 width, u32 height) {
  // Room for every level first: each is made from the one above it, read where it lies.
  size_t bytes = 0;
  for (u32 w = width, h = height; w > 1 || h > 1;) {
    w = std::max(w / 2, 1u);
    h = std::max(h / 2, 1u);
    bytes += size_t(w) * h * kMipmapBytesPerPixel;
  }
  std::vector<u8> levels;
  levels.reserve(bytes);
  const u8* above = pixels;
  while (width > 1 || height > 1) {
    const size_t start = levels.size();
    appendMipmapLevel(above, width, height, levels);
    above = levels.data() + start;
    width = std::max(width / 2, 1u);
    height = std::max(height / 2, 1u);
  }
  return levels;
}

video::ITexture* loadTextureWithMipmapsMadeHere(video::IVideoDriver* driver, const io::path& file) {
  if (video::ITexture* kept = driver->findTexture(file)) return kept;
  video::IImage* read = driver->createImageFromFile(file);
  if (!read) return driver->getTexture(file);
  const core::dimension2du size = read->getDimension();
  if (!takesTheImageAsItIs(driver, size)) {
    video::ITexture* texture = driver->addTexture(file, read);
    read->drop();
    return texture;
  }
  video::IImage* image = read;
  if (read->getColorFormat() != video::ECF_A8R8G8B8) {
    image = driver->createImage(video::ECF_A8R8G8B8, size);
    read->copyTo(image);
    read->drop();
  }
  std::vector<u8> levels = mipmapLevelsBelow(static_cast<const u8*>(image->lock()), size.Width, size.Height);
  image->unlock();
  video::ITexture* texture = driver->addTexture(file, image, levels.empty() ? nullptr : levels.data());
  image->drop();
  return texture;
}
