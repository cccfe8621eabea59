/*
 * Turns each frame into a new driver texture under one fixed name, removing the previous texture
 * first.
 */
#include "FrameTexture.h"

#include <IVideoDriver.h>

#include <cstdio>

FrameTexture::FrameTexture(irr::video::IVideoDriver* driver) : driver(driver) {
  char text[64];
  // The object's address keeps the names of textures that exist at the same time distinct.
  std::snprintf(text, sizeof(text), "video-stream-%p", static_cast<const void*>(this));
  name = text;
}

FrameTexture::~FrameTexture() {
  if (texture) driver->removeTexture(texture);
}

void FrameTexture::show(const RgbFrame& frame) {
  if (texture) driver->removeTexture(texture);
  // If no image can be made, get() returns null and the destructor has nothing left to remove.
  texture = nullptr;
  // The engine reads the frame's bytes in place while it makes the texture.
  irr::video::IImage* image = driver->createImageFromData(
      irr::video::ECF_R8G8B8, irr::core::dimension2d<irr::u32>(frame.width, frame.height),
      const_cast<unsigned char*>(frame.pixels.data()), true, false);
  if (!image) return;
  // The flag belongs to the driver, so its earlier value is put back for other textures.
  const bool mipMaps = driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS);
  driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
  texture = driver->addTexture(name.c_str(), image);
  driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, mipMaps);
  image->drop();
}
