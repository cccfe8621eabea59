#ifndef VANTREL_TEXTURECOPIES_H
#define VANTREL_TEXTURECOPIES_H

// The engine's OpenGL textures (Irrlicht 1.8) keep a copy of their image in main memory beside the
// driver's own for as long as they live; 1.9 keeps none unless asked. The program never locks a
// texture, so the copies only cost memory: about 40 MB on the default page. A texture locked after
// the release would be read back from the driver, which this engine hands over upside down: once
// the main loop has drawn a frame after a texture was made, nothing may lock it.

#include <cstddef>

namespace irr {
namespace video {
class IVideoDriver;
}  // namespace video
}  // namespace irr

// Releases the kept copies of the driver's textures (render targets keep none) and gives their
// memory back to the system; the number released. Nothing is touched where the engine's texture is not laid out as this expects.
size_t releaseTextureCopies(irr::video::IVideoDriver* driver);

#endif
