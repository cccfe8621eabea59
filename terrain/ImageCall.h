#ifndef VANTREL_IMAGECALL_H
#define VANTREL_IMAGECALL_H

#include "ChartPosition.h"

#include <cstdint>

class IPanel;
class ITerrainNode;
namespace irr {
namespace video {
class IImage;
}
}  // namespace irr

// A panel's request for a terrain image: each pixel gets the height code (12000 + the height in
// whole metres, 12000 without terrain data) in its low 16 bits, the surface normal's east
// component in alpha and its north component in red. Pixel (0, 0) lies at the first corner, the
// last pixel at the second. The image stays the caller's; the terrain thread writes only into the
// pixel memory that the main thread took from it.
struct ImageCall {
  IPanel* caller = nullptr;
  ChartPosition first{0, 0};
  ChartPosition second{0, 0};
  irr::video::IImage* image = nullptr;
  // The image's pixels, rows top down; null when its colour format is not 32-bit ARGB.
  uint32_t* pixels = nullptr;
  unsigned int width = 0;
  unsigned int height = 0;
  // Results.
  bool allUndefined = true;
  float minimumHeight = 0;
  float averageHeight = 0;
  float maximumHeight = 0;
};

// Fills the request's pixels from the tree (terrain thread) and sets its results.
void fillTerrainImage(ITerrainNode* root, ImageCall& call);

// The colour (0xAARRGGBB) of terrain of height h seen from the reference altitude a, for a range
// shown whose middle is c and whose top is d (metres): water blue at 0, green through brown to grey
// with the height, tinted red to yellow where the terrain comes within 183 m of a when warn is set
// (with overlay, half transparent). shaderSupported false adds the dimmer warning tint used where
// the terrain shader is not available.
uint32_t calcTerrainColor(float a, float h, float c, float d, bool warn, bool overlay, bool shaderSupported = true);

#endif
