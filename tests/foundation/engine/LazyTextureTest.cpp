#include "LazyTexture.h"

#include "TempDir.h"

#include <IVideoDriver.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

namespace {

class LazyTextureTest : public ::testing::Test {
 protected:
  LazyTextureTest() {
    irr::SIrrlichtCreationParameters parameters;
    parameters.DriverType = irr::video::EDT_NULL;
    parameters.LoggingLevel = irr::ELL_NONE;
    device = irr::createDeviceEx(parameters);
    driver = device->getVideoDriver();
    builtIn = driver->getTextureCount();
  }
  ~LazyTextureTest() override { device->drop(); }

  irr::IrrlichtDevice* device;
  irr::video::IVideoDriver* driver;
  irr::u32 builtIn;  // the engine's own (its GUI font)
};

// Nothing is loaded until the texture is asked for; then the driver's cached texture is the
// answer, the same for every holder of the file.
TEST_F(LazyTextureTest, LoadsOnTheFirstRequestThroughTheDriversCache) {
  const irr::io::path file = (sourceDir() + "/media/white.png").c_str();
  LazyTexture first(driver, file);
  const LazyTexture second(driver, file);
  EXPECT_FALSE(first.isLoaded());
  EXPECT_EQ(driver->getTextureCount(), builtIn);
  irr::video::ITexture* texture = first.get();
  ASSERT_NE(texture, nullptr);
  EXPECT_TRUE(first.isLoaded());
  EXPECT_EQ(driver->getTextureCount(), builtIn + 1);
  EXPECT_EQ(first.get(), texture);
  EXPECT_EQ(second.get(), texture);
  EXPECT_EQ(driver->getTextureCount(), builtIn + 1);
}

// A file that cannot be read gives no texture, and is not read again on every frame.
TEST_F(LazyTextureTest, AMissingFileIsNullAndTriedOnce) {
  TempDir tmp;
  const std::string file = tmp.file("later.png");
  LazyTexture missing(driver, file.c_str());
  EXPECT_EQ(missing.get(), nullptr);
  tmp.write("later.png", TempDir::read(sourceDir() + "/media/white.png"));
  EXPECT_EQ(missing.get(), nullptr);
  EXPECT_EQ(driver->getTextureCount(), builtIn);
}

}  // namespace
