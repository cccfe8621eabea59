#include "meshDrawing.h"

#include <IMesh.h>
#include <IMeshBuffer.h>
#include <IVideoDriver.h>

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
