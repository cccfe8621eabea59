/*
 * Sets transforms, draws mesh buffers and fetches models ready for drawing. The draw functions set
 * only materials, so the transforms must be in place before them. Null drivers, meshes and buffers
 * are skipped, but the model loader needs a valid scene manager.
 */
#include "meshDrawing.h"

#include <IAnimatedMesh.h>
#include <IAttributes.h>
#include <IMesh.h>
#include <IMeshBuffer.h>
#include <IMeshCache.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>
#include <SceneParameters.h>

void setWorldViewProjection(irr::video::IVideoDriver* driver, const irr::core::CMatrix4<float>& world,
                            const irr::core::CMatrix4<float>& view, const irr::core::CMatrix4<float>& projection) {
  if (driver == nullptr) return;
  driver->setTransform(irr::video::ETS_WORLD, world);
  driver->setTransform(irr::video::ETS_VIEW, view);
  driver->setTransform(irr::video::ETS_PROJECTION, projection);
}

void drawMeshBuffer(irr::video::IVideoDriver* driver, irr::scene::IMeshBuffer* buffer) {
  if (driver == nullptr || buffer == nullptr) return;
  driver->setMaterial(buffer->getMaterial());
  driver->drawMeshBuffer(buffer);
}

void drawMesh(irr::video::IVideoDriver* driver, irr::scene::IMesh* mesh) {
  if (mesh == nullptr) return;
  for (irr::u32 i = 0; i < mesh->getMeshBufferCount(); ++i) drawMeshBuffer(driver, mesh->getMeshBuffer(i));
}

irr::scene::IMesh* getMeshHWMapped(irr::scene::ISceneManager* scene, const char* path) {
  using namespace irr::scene;
  // A cached mesh comes back as it is; the hardware hints below are given only by the call that
  // loads it.
  if (IAnimatedMesh* cached = scene->getMeshCache()->getMeshByName(path)) return cached->getMesh(0, 255, -1, -1);
  // The model file does not decide whether its textures get mipmaps; the program's setting does.
  scene->getParameters()->setAttribute(B3D_LOADER_IGNORE_MIPMAP_FLAG, true);
  // The attribute stays set on the scene manager, so later B3D loads through it are read the same
  // way.
  IAnimatedMesh* loaded = scene->getMesh(path);
  if (!loaded) return nullptr;
  IMesh* mesh = loaded->getMesh(0, 255, -1, -1);
  for (irr::u32 i = 0; i < mesh->getMeshBufferCount(); ++i) {
    IMeshBuffer* buffer = mesh->getMeshBuffer(i);
    buffer->setHardwareMappingHint(EHM_STATIC, EBT_VERTEX_AND_INDEX);
    // Marks the data as changed so that the driver uploads it; under the static hint, code that
    // later edits vertices or indices must do this again.
    buffer->setDirty(EBT_VERTEX_AND_INDEX);
  }
  mesh->setHardwareMappingHint(EHM_STATIC, EBT_VERTEX_AND_INDEX);
  mesh->setDirty(EBT_VERTEX_AND_INDEX);
  return mesh;
}
