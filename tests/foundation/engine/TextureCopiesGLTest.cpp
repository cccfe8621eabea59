#include "GLTestWindow.h"
#include "textureCopies.h"

#include <IImage.h>
#include <ITexture.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <vector>

using namespace irr;

namespace {

// Pixels of every channel varying, so that a texture drawn or read back from the wrong bytes shows.
video::IImage* patternImage(video::IVideoDriver* driver, u32 width, u32 height) {
  video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(width, height));
  for (u32 y = 0; y < height; ++y)
    for (u32 x = 0; x < width; ++x) image->setPixel(x, y, video::SColor(255, x * 9 & 255, y * 13 & 255, (x + y) * 7 & 255));
  return image;
}

std::vector<u32> drawnPixels(GLTestWindow& window, video::ITexture* texture) {
  window.beginFrame(video::SColor(255, 40, 40, 40));
  window.driver()->draw2DImage(texture, core::position2di(10, 20));
  window.endFrame();
  std::vector<u32> pixels;
  const core::dimension2du size = texture->getSize();
  for (u32 y = 19; y < 21 + size.Height; ++y)
    for (u32 x = 9; x < 11 + size.Width; ++x) pixels.push_back(window.pixel(static_cast<int>(x), static_cast<int>(y)).color);
  return pixels;
}

}  // namespace

// A texture whose kept copy is released draws as before; render targets, which keep no copy, stay
// render targets.
TEST(TextureCopiesGL, ReleasedCopiesLeaveTexturesDrawingAndReadingAsBefore) {
  GLTestWindow window(160, 120);
  ASSERT_TRUE(window.ok());
  video::IVideoDriver* driver = window.driver();
  video::IImage* image = patternImage(driver, 37, 21);
  video::ITexture* texture = driver->addTexture("pattern", image);
  ASSERT_NE(texture, nullptr);
  video::ITexture* target = driver->addRenderTargetTexture(core::dimension2du(64, 64), "target");
  ASSERT_NE(target, nullptr);
  const std::vector<u32> before = drawnPixels(window, texture);
  ASSERT_NE(texture->getPitch(), 0u);

  EXPECT_GE(releaseTextureCopies(driver), 1u);
  // The copy is gone: the engine tells a pitch only while it keeps one.
  EXPECT_EQ(texture->getPitch(), 0u);
  EXPECT_EQ(releaseTextureCopies(driver), 0u);
  EXPECT_TRUE(drawnPixels(window, texture) == before);
  EXPECT_TRUE(target->isRenderTarget());
  image->drop();
}

TEST(TextureCopiesGL, TheNullDriverIsLeftAlone) {
  IrrlichtDevice* device = createDevice(video::EDT_NULL, core::dimension2du(64, 64));
  ASSERT_NE(device, nullptr);
  video::IVideoDriver* driver = device->getVideoDriver();
  video::IImage* image = patternImage(driver, 8, 8);
  driver->addTexture("pattern", image);
  image->drop();
  EXPECT_EQ(releaseTextureCopies(driver), 0u);
  device->drop();
}
