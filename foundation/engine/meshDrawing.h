#ifndef VANTREL_MESHDRAWING_H
#define VANTREL_MESHDRAWING_H

#include <matrix4.h>

namespace irr {
namespace video {
class IVideoDriver;
}
namespace scene {
class IMesh;
class IMeshBuffer;
class ISceneManager;
}  // namespace scene
}  // namespace irr

// Short drawing steps on the video driver.

void setWorldViewProjection(irr::video::IVideoDriver* driver, const irr::core::CMatrix4<float>& world,
                            const irr::core::CMatrix4<float>& view, const irr::core::CMatrix4<float>& projection);

// Draws every buffer of the mesh in order, each with its own material.
void drawMesh(irr::video::IVideoDriver* driver, irr::scene::IMesh* mesh);

// Draws one buffer with its own material.
void drawMeshBuffer(irr::video::IVideoDriver* driver, irr::scene::IMeshBuffer* buffer);

// A model's first frame from the scene manager's mesh cache (loaded on first use), its buffers kept
// in static hardware buffers; null when the file cannot be loaded. The textures a model names get
// mipmaps as the program's other textures do (the engine's B3D reader would take that from the file).
irr::scene::IMesh* getMeshHWMapped(irr::scene::ISceneManager* scene, const char* path);

#endif
