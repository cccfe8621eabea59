/*
 * Holds one texture and removes it from the driver on replacement, release or destruction.
 */
#include "CachedTexture.h"

#include <IVideoDriver.h>

CachedTexture::~CachedTexture() { release(); }

void CachedTexture::setTexture(irr::video::ITexture* newTexture) {
  // Without this check, release would remove the very texture being handed in.
  if (newTexture == texture) return;
  release();
  texture = newTexture;
}

void CachedTexture::release() {
  if (texture && driver) driver->removeTexture(texture);
  texture = nullptr;
}
