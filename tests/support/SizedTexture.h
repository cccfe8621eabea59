#pragma once

#include <ITexture.h>

// A texture of a given size without a driver behind it: the NULL driver's own textures have none,
// and texture coordinates and image layouts depend on it.
class SizedTexture : public irr::video::ITexture {
 public:
  SizedTexture(irr::u32 width, irr::u32 height) : ITexture("sized"), size(width, height) {}
  void* lock(irr::video::E_TEXTURE_LOCK_MODE, irr::u32) override { return nullptr; }
  void unlock() override {}
  const irr::core::dimension2du& getOriginalSize() const override { return size; }
  const irr::core::dimension2du& getSize() const override { return size; }
  irr::video::E_DRIVER_TYPE getDriverType() const override { return irr::video::EDT_NULL; }
  irr::video::ECOLOR_FORMAT getColorFormat() const override { return irr::video::ECF_A8R8G8B8; }
  irr::u32 getPitch() const override { return size.Width * 4; }
  void regenerateMipMapLevels(void*) override {}

 private:
  irr::core::dimension2du size;
};
