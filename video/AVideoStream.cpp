#include "AVideoStream.h"

#include "redrawRequest.h"
#include "timing.h"

#include <IVideoDriver.h>

#include <cstdio>

AVideoStream::AVideoStream(irr::video::IVideoDriver* driver, const std::string& id) : driver(driver), id(id) {
  char name[64];
  std::snprintf(name, sizeof(name), "video-stream-%p", static_cast<const void*>(this));
  textureName = name;
}

AVideoStream::~AVideoStream() {
  if (driver && texture) driver->removeTexture(texture);
}

void AVideoStream::showFrame(const RgbFrame& frame) {
  lastFrameTime = getSecs();
  ++framesCounted;
  // Whoever shows the stream draws the new frame.
  requestRedraw();
  if (!driver) return;
  if (texture) driver->removeTexture(texture);
  texture = nullptr;
  // The engine reads the frame's bytes in place while it makes the texture.
  irr::video::IImage* image = driver->createImageFromData(
      irr::video::ECF_R8G8B8, irr::core::dimension2d<irr::u32>(frame.width, frame.height),
      const_cast<unsigned char*>(frame.pixels.data()), true, false);
  if (!image) return;
  const bool mipMaps = driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS);
  driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
  texture = driver->addTexture(textureName.c_str(), image);
  driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, mipMaps);
  image->drop();
}

void AVideoStream::measureFrameRate() {
  const double now = getSecs();
  if (now - rateTime <= 1.0) return;
  frameRate = framesCounted / (now - rateTime);
  framesCounted = 0;
  rateTime = now;
}
