#ifndef VANTREL_MIPMAPSMADEHERE_H
#define VANTREL_MIPMAPSMADEHERE_H

// Mipmaps made on the CPU. A software renderer (llvmpipe) makes a texture's mipmaps by rendering
// each level, and the first texture pays for compiling that path too: a few hundred milliseconds
// before the first picture can show. Made here they come to the same bytes: each level is the
// bilinear reduction by half that renderer draws, with its 8-bit weights and its rounding.

#include <cstdint>
#include <vector>

#include <irrTypes.h>
#include <path.h>

namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// The levels below an image of width × height pixels of 4 bytes each (A8R8G8B8 in memory), one
// after another down to 1 × 1, as the engine takes them: each side halves (rounded down) until it
// is 1.
std::vector<irr::u8> mipmapLevelsBelow(const irr::u8* pixels, irr::u32 width, irr::u32 height);

// The texture of the image file, its mipmaps made here; the driver's own loading where the driver
// would change the image first (16-bit colour, no alpha, a size it cannot take) or makes none. The
// driver's cache keeps it under the file's name; null when the file cannot be read.
irr::video::ITexture* loadTextureWithMipmapsMadeHere(irr::video::IVideoDriver* driver, const irr::io::path& file);

#endif
