/*
 * Loads an image through the driver on the first get() and hands back the kept pointer, null
 * included, on later calls.
 */
#include "LazyTexture.h"

#include <IVideoDriver.h>

LazyTexture::LazyTexture(irr::video::IVideoDriver* driver, irr::io::path file)
    : driver(driver),
      file(std::move(file)),
      mipmaps(driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS)) {}

irr::video::ITexture* LazyTexture::get() const {
  if (tried) return texture;
  tried = true;
  const bool now = driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS);
  driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, mipmaps);
  texture = driver->getTexture(file);
  // The flag is driver-wide, so it is put back for whatever is loaded next.
  driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, now);
  return texture;
}
