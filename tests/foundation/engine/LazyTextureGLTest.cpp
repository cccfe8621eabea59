#include "GLTestWindow.h"
#include "LazyTexture.h"
#include "TempDir.h"

#include <ITexture.h>
#include <IVideoDriver.h>

#include <gtest/gtest.h>

namespace {

// A texture made while mipmaps are on but first drawn while they are off for a while (as the moving
// map turns them off) gets its mipmaps, as it would have loaded at once; the setting in force is
// left as it was. And the other way round.
TEST(LazyTextureGL, KeepsTheMipmapChoiceOfWhenItWasMade) {
  GLTestWindow window(64, 64);
  ASSERT_TRUE(window.ok());
  irr::video::IVideoDriver* driver = window.driver();
  const irr::io::path white = (sourceDir() + "/media/white.png").c_str();
  const irr::io::path tick = (sourceDir() + "/media/tick.png").c_str();
  driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, true);
  const LazyTexture withMipmaps(driver, white);
  driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
  const LazyTexture without(driver, tick);
  ASSERT_NE(withMipmaps.get(), nullptr);
  EXPECT_TRUE(withMipmaps.get()->hasMipMaps());
  EXPECT_FALSE(driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS));
  driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, true);
  ASSERT_NE(without.get(), nullptr);
  EXPECT_FALSE(without.get()->hasMipMaps());
  EXPECT_TRUE(driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS));
}

}  // namespace
