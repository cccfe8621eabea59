#include "GLTestWindow.h"
#include "TempDir.h"
#include "meshDrawing.h"
#include "mipmapsMadeHere.h"

#include <IImage.h>
#include <ITexture.h>
#include <IVideoDriver.h>
#include <S3DVertex.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace irr;

namespace {

// An image of odd sides, so that some levels are no plain halving, with every channel varying, in
// the file format of the name (a JPEG has no alpha: the texture's pixels are converted first).
std::string writeOddSizedImage(video::IVideoDriver* driver, const TempDir& tmp, const std::string& name) {
  video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(45, 23));
  u32 state = 12345;
  for (u32 y = 0; y < 23; ++y) {
    for (u32 x = 0; x < 45; ++x) {
      state = state * 1103515245u + 12345u;
      image->setPixel(x, y, video::SColor(state >> 24, (state >> 16) & 255, (x * 37 + y * 11) & 255, (state >> 4) & 255));
    }
  }
  const std::string path = tmp.file(name);
  driver->writeImageToFile(image, path.c_str());
  image->drop();
  return path;
}

// The frame of the texture drawn `width` pixels wide over grey, as the program's 2D drawer draws a
// textured quad: a mesh with trilinear filtering, which samples the mipmaps (the engine's own 2D
// image calls sample the full image only).
std::vector<u32> drawnMinified(GLTestWindow& window, video::ITexture* texture, s32 width) {
  video::IVideoDriver* driver = window.driver();
  const core::dimension2du size = texture->getOriginalSize();
  const f32 w = static_cast<f32>(width);
  const f32 h = std::max(1.0f, w * static_cast<f32>(size.Height) / static_cast<f32>(size.Width));
  const core::dimension2du frame = driver->getScreenSize();
  window.beginFrame(video::SColor(255, 90, 120, 150));
  core::matrix4 projection;
  projection.buildProjectionMatrixOrthoLH(static_cast<f32>(frame.Width), static_cast<f32>(frame.Height), -1.0f, 1.0f);
  setWorldViewProjection(driver, core::matrix4(), core::matrix4(), projection);
  video::SMaterial material;
  material.Lighting = false;
  material.BackfaceCulling = false;
  material.MaterialType = video::EMT_TRANSPARENT_ALPHA_CHANNEL;
  material.TextureLayer[0].TrilinearFilter = true;
  material.setTexture(0, texture);
  driver->setMaterial(material);
  // The quad's upper left corner 3 pixels in from the left, 5 down from the top.
  const f32 left = 3.0f - frame.Width / 2.0f;
  const f32 top = frame.Height / 2.0f - 5.0f;
  const video::SColor white(255, 255, 255, 255);
  const video::S3DVertex corners[4] = {{left, top, 0, 0, 0, -1, white, 0, 0},
                                       {left + w, top, 0, 0, 0, -1, white, 1, 0},
                                       {left + w, top - h, 0, 0, 0, -1, white, 1, 1},
                                       {left, top - h, 0, 0, 0, -1, white, 0, 1}};
  const u16 triangles[6] = {0, 1, 2, 0, 2, 3};
  driver->drawIndexedTriangleList(corners, 4, triangles, 2);
  window.endFrame();
  // The quad's box with a pixel around it.
  std::vector<u32> pixels;
  for (int y = 4; y <= 6 + static_cast<int>(h); ++y)
    for (int x = 2; x <= 4 + width; ++x) pixels.push_back(window.pixel(x, y).color);
  return pixels;
}

}  // namespace

// Textures whose mipmaps are made here draw exactly as those whose mipmaps the driver made, at
// every reduction: the loading page shows the same picture, only sooner.
TEST(MipmapsMadeHereGL, TexturesDrawAsWithTheDriversMipmaps) {
  GLTestWindow window(320, 240);
  ASSERT_TRUE(window.ok());
  video::IVideoDriver* driver = window.driver();
  TempDir tmp;
  const std::vector<std::string> files = {sourceDir() + "/media/loading2.png", writeOddSizedImage(driver, tmp, "odd.png"),
                                          writeOddSizedImage(driver, tmp, "odd.jpg")};
  // Every texture lives to the end: the engine skips a material's filter settings when it equals
  // the last one drawn, and a texture made where a removed one lay would have the same address.
  std::vector<video::ITexture*> held;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    video::ITexture* theDrivers = driver->getTexture(file.c_str());
    ASSERT_NE(theDrivers, nullptr);
    const s32 width = static_cast<s32>(theDrivers->getOriginalSize().Width);
    std::vector<std::vector<u32>> expected;
    for (const s32 drawn : {width * 2 / 3, width / 3, width / 7, width / 20, 2})
      expected.push_back(drawnMinified(window, theDrivers, std::min(drawn, 300)));
    held.push_back(theDrivers);
    theDrivers->grab();
    driver->removeTexture(theDrivers);

    video::ITexture* mine = loadTextureWithMipmapsMadeHere(driver, file.c_str());
    ASSERT_NE(mine, nullptr);
    // The driver's cache keeps it under the file's name.
    EXPECT_EQ(driver->getTexture(file.c_str()), mine);
    size_t frame = 0;
    for (const s32 drawn : {width * 2 / 3, width / 3, width / 7, width / 20, 2})
      EXPECT_TRUE(drawnMinified(window, mine, std::min(drawn, 300)) == expected[frame++]) << "drawn " << drawn << " wide";
    held.push_back(mine);
    mine->grab();
    driver->removeTexture(mine);
  }
  for (video::ITexture* texture : held) texture->drop();
  EXPECT_EQ(loadTextureWithMipmapsMadeHere(driver, tmp.file("missing.png").c_str()), nullptr);
}
