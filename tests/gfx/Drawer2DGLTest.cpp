#include "Drawer2D.h"
#include "SharedGLWindowTest.h"
#include "TempDir.h"
#include "shaderSource.h"

#include <IImage.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <gtest/gtest.h>

#include <functional>

using namespace irr;

namespace {

bool lit(const GLTestWindow& window, int x, int y) {
  const video::SColor c = window.pixel(x, y);
  return c.getRed() > 128 || c.getGreen() > 128 || c.getBlue() > 128;
}

// Exactly the pixels [x1, x2) x [y1, y2) are lit: the corner pixels inside, none just outside an edge.
void expectCoverage(const GLTestWindow& window, int x1, int y1, int x2, int y2) {
  const int w = static_cast<int>(window.frameSize().Width), h = static_cast<int>(window.frameSize().Height);
  const int ix1 = std::max(x1, 0), iy1 = std::max(y1, 0), ix2 = std::min(x2, w), iy2 = std::min(y2, h);
  const int mx = (ix1 + ix2) / 2, my = (iy1 + iy2) / 2;
  for (const auto& p : {std::make_pair(ix1, iy1), std::make_pair(ix2 - 1, iy1), std::make_pair(ix1, iy2 - 1),
                        std::make_pair(ix2 - 1, iy2 - 1), std::make_pair(mx, my)})
    EXPECT_TRUE(lit(window, p.first, p.second)) << "inside at " << p.first << "," << p.second;
  const std::pair<int, int> outside[] = {{x1 - 1, my}, {x2, my}, {mx, y1 - 1}, {mx, y2}};
  for (const auto& p : outside) {
    if (p.first < 0 || p.first >= w || p.second < 0 || p.second >= h) continue;
    EXPECT_FALSE(lit(window, p.first, p.second)) << "outside at " << p.first << "," << p.second;
  }
}

int litCount(const GLTestWindow& window) {
  int count = 0;
  for (u32 y = 0; y < window.frameSize().Height; ++y)
    for (u32 x = 0; x < window.frameSize().Width; ++x) count += lit(window, x, y);
  return count;
}

class Drawer2DGL : public SharedGLWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window.ok());
    setShaderDirectory(sourceDir() + "/media/Shaders/");
    Drawer2D::initStaticVars();
    drawer = std::make_unique<Drawer2D>(window.device());
  }

  // One frame on black with whatever the drawing does.
  void frame(const std::function<void()>& draw) {
    window.beginFrame();
    draw();
    window.endFrame();
  }

  video::IVideoDriver* driver() { return window.driver(); }

  std::unique_ptr<Drawer2D> drawer;
};

}  // namespace

TEST_F(Drawer2DGL, QuadsCoverTheirPixels) {
  struct Case { core::vector2df position; core::dimension2d<f32> size; f32 rotation; core::vector2df centre; int x1, y1, x2, y2; };
  const Case cases[] = {
      {{10, 20}, {100, 50}, 0, {0, 0}, 10, 20, 110, 70},
      {{10, 20}, {100, 50}, 0, {0.5f, 0.5f}, -40, -5, 60, 45},
      // A quarter turn about the upper-left corner puts the upper-right corner above the position.
      {{100, 150}, {50, 20}, 90, {0, 0}, 100, 100, 120, 150},
      {{200, 100}, {40, 20}, 180, {0, 0}, 160, 80, 200, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rotation " << c.rotation << " centre " << c.centre.X);
    frame([&] { drawer->draw(nullptr, c.position, c.size, c.rotation, c.centre); });
    expectCoverage(window, c.x1, c.y1, c.x2, c.y2);
  }
}

// Pixel (0, 0) is the viewport's upper-left corner and (W, H) its lower-right one, whatever its size.
TEST_F(Drawer2DGL, QuadsFollowTheViewport) {
  for (const core::rect<s32>& viewport : {core::rect<s32>(40, 30, 140, 90), core::rect<s32>(0, 0, 320, 240),
                                         core::rect<s32>(200, 10, 230, 230)}) {
    SCOPED_TRACE(testing::Message() << viewport.UpperLeftCorner.X << "," << viewport.UpperLeftCorner.Y);
    frame([&] {
      driver()->setViewPort(viewport);
      drawer->draw(nullptr, core::vector2df(0, 0), core::dimension2d<f32>(viewport.getWidth(), viewport.getHeight()),
                   0, core::vector2df(0, 0));
      driver()->setViewPort(core::rect<s32>(0, 0, 320, 240));
    });
    expectCoverage(window, viewport.UpperLeftCorner.X, viewport.UpperLeftCorner.Y, viewport.LowerRightCorner.X,
                   viewport.LowerRightCorner.Y);
  }
}

TEST_F(Drawer2DGL, CornerColoursMakeAGradient) {
  const video::SColor four[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  drawer->setColors(four);
  frame([&] { drawer->draw(nullptr, core::rect<int>(0, 0, 200, 200)); });
  EXPECT_GT(window.pixel(1, 1).getRed(), 240u);
  EXPECT_GT(window.pixel(198, 1).getGreen(), 240u);
  EXPECT_GT(window.pixel(1, 198).getBlue(), 240u);
  EXPECT_LT(window.pixel(1, 198).getRed(), 15u);
  // Halfway to the upper-left corner: half its red, a quarter each of its neighbours.
  const video::SColor between = window.pixel(50, 50);
  EXPECT_NEAR(between.getRed(), 128, 12);
  EXPECT_NEAR(between.getGreen(), 64, 12);
  EXPECT_NEAR(between.getBlue(), 64, 12);
}

// A texture tinted with a see-through colour fades, whatever the texture's own alpha.
TEST_F(Drawer2DGL, TintAlphaFadesTextures) {
  video::IImage* image = driver()->createImage(video::ECF_A8R8G8B8, core::dimension2d<u32>(8, 8));
  image->fill(video::SColor(255, 255, 255, 255));
  video::ITexture* texture = driver()->addTexture("white", image);
  image->drop();
  drawer->setColor(video::SColor(128, 255, 255, 255));
  frame([&] { drawer->draw(texture, core::rect<int>(0, 0, 100, 100)); });
  EXPECT_NEAR(window.pixel(50, 50).getRed(), 128, 8);
}

TEST_F(Drawer2DGL, LinesAreBandsAcrossTheirEnds) {
  frame([&] { drawer->drawLine(nullptr, core::vector2df(50, 100), core::vector2df(150, 100), 4.0f, 0.5f); });
  expectCoverage(window, 50, 98, 150, 102);
  frame([&] { drawer->drawLine(nullptr, core::vector2d<int>(50, 50), core::vector2d<int>(50, 150), 4, 0.5f); });
  expectCoverage(window, 48, 50, 52, 150);
  frame([&] { drawer->drawLine(nullptr, core::vector2df(150, 100), core::vector2df(50, 100), 4.0f, 0.0f); });
  expectCoverage(window, 50, 96, 150, 100);
}

TEST_F(Drawer2DGL, ClippedRectangleKeepsItsPlaceAndRestoresState) {
  const auto expectRepeating = [&] {
    for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i) {
      EXPECT_EQ(drawer->getMaterial().TextureLayer[i].TextureWrapU, video::ETC_REPEAT);
      EXPECT_EQ(drawer->getMaterial().TextureLayer[i].TextureWrapV, video::ETC_REPEAT);
    }
  };
  drawer->setTextureWrap(video::ETC_CLAMP, video::ETC_CLAMP);
  const core::rect<s32> before = driver()->getViewPort();
  struct Case { core::rect<int> destination, clip; int x1, y1, x2, y2; };
  const Case cases[] = {
      {{10, 10, 110, 60}, {30, 20, 60, 40}, 30, 20, 60, 40},
      // Partly beyond the window: the engine cuts the viewport, the drawing stays in place.
      {{0, 0, 100, 100}, {-20, -20, 40, 40}, 0, 0, 40, 40},
      {{250, 180, 400, 300}, {260, 200, 400, 300}, 260, 200, 320, 240},
  };
  for (const Case& c : cases) {
    frame([&] { drawer->draw(nullptr, c.destination, &c.clip); });
    expectCoverage(window, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(driver()->getViewPort(), before);
  }
  expectRepeating();
  // A clip with nothing of it on the window draws nothing at all, and still leaves the texture repeating.
  MeshBuffer2D mesh;
  buildRectWithCorner(mesh, core::rect<f32>(0, 0, 320, 240), 0.5f, 0, 0xFFFFFFFF);
  for (const core::rect<int>& clip : {core::rect<int>(400, 300, 500, 400), core::rect<int>(50, 50, 50, 90)}) {
    drawer->setTextureWrap(video::ETC_CLAMP, video::ETC_CLAMP);
    frame([&] {
      drawer->draw(nullptr, core::rect<int>(0, 0, 320, 240), &clip);
      drawer->draw2DMeshBuffer(&mesh, core::vector2df(0, 0), core::vector2df(1, 1), 0, core::vector2df(0, 0), &clip);
      drawer->drawRectWithCorner(core::rect<f32>(0, 0, 320, 240), 0.5f, 0, nullptr, 0xFFFFFFFF, &clip);
    });
    EXPECT_EQ(litCount(window), 0);
    EXPECT_EQ(driver()->getViewPort(), before);
    expectRepeating();
  }
}

// Each draw takes the engine's 3D transforms back unless told otherwise; told otherwise, draws in pixels
// must still land on their pixels after a placed mesh, a clipped draw or another viewport of equal shape.
TEST_F(Drawer2DGL, TransformsAfterDrawsWithAndWithoutAutomaticReset) {
  frame([&] {
    drawer->draw(nullptr, core::rect<int>(0, 0, 10, 10));
    EXPECT_TRUE(driver()->getTransform(video::ETS_WORLD).isIdentity());
  });

  MeshBuffer2D mesh;
  buildRectWithCorner(mesh, core::rect<f32>(0, 0, 20, 20), 0.5f, 0, 0xFFFFFFFF);
  set2DMaterialParams(mesh.Material, video::ETC_REPEAT, video::ETC_REPEAT, video::EMT_SOLID);
  drawer->setAutoResetTransformEnabled(false);
  frame([&] {
    drawer->draw2DMeshBuffer(&mesh, core::vector2df(200, 150), core::vector2df(2, 1), 0, core::vector2df(0, 0));
    drawer->draw(nullptr, core::rect<int>(10, 10, 30, 30));
    const core::rect<int> clip(50, 10, 70, 30);
    drawer->draw(nullptr, core::rect<int>(50, 10, 90, 50), &clip);
    drawer->draw(nullptr, core::rect<int>(100, 10, 120, 30));
    EXPECT_FALSE(driver()->getTransform(video::ETS_WORLD).isIdentity());
    drawer->reset2DTransforms();
    EXPECT_TRUE(driver()->getTransform(video::ETS_WORLD).isIdentity());
  });
  expectCoverage(window, 200, 150, 240, 170);
  expectCoverage(window, 10, 10, 30, 30);
  expectCoverage(window, 50, 10, 70, 30);
  expectCoverage(window, 100, 10, 120, 30);

  frame([&] {
    drawer->draw(nullptr, core::rect<int>(10, 10, 30, 30));
    driver()->setViewPort(core::rect<s32>(160, 120, 320, 240));  // same shape, half the size
    drawer->draw(nullptr, core::rect<int>(10, 10, 30, 30));
    driver()->setViewPort(core::rect<s32>(0, 0, 320, 240));
    drawer->reset2DTransforms();
  });
  expectCoverage(window, 10, 10, 30, 30);
  expectCoverage(window, 170, 130, 190, 150);
}

// A mesh in its own units is placed, scaled about its centre point and turned counter-clockwise.
TEST_F(Drawer2DGL, PlacedMeshBuffer) {
  MeshBuffer2D mesh;
  buildRectWithCorner(mesh, core::rect<f32>(0, 0, 10, 20), 0.5f, 0, 0xFFFFFFFF);
  set2DMaterialParams(mesh.Material, video::ETC_REPEAT, video::ETC_REPEAT, video::EMT_SOLID);
  frame([&] { drawer->draw2DMeshBuffer(&mesh, core::vector2df(100, 100), core::vector2df(3, 2), 0, core::vector2df(5, 10)); });
  expectCoverage(window, 85, 80, 115, 120);
  frame([&] { drawer->draw2DMeshBuffer(&mesh, core::vector2df(100, 100), core::vector2df(1, 1), 90, core::vector2df(0, 0)); });
  expectCoverage(window, 100, 90, 120, 100);
  const core::rect<int> clip(100, 95, 110, 100);
  frame([&] { drawer->draw2DMeshBuffer(&mesh, core::vector2df(100, 100), core::vector2df(1, 1), 90, core::vector2df(0, 0), &clip); });
  expectCoverage(window, 100, 95, 110, 100);
}

// Outline edges fade through the shader; without its files the outline is still drawn, with hard edges.
TEST_F(Drawer2DGL, OutlineEdgesFadeOnlyWithTheShader) {
  Points2D band;
  band.push_back(core::vector2df(20, 40));
  band.push_back(core::vector2df(200, 40));
  drawer->setDefaultPolygonAAValue(0.3f);
  // The first draw after the engine's own 2D drawing is where the driver resets its render states.
  frame([&] {
    window.driver()->draw2DRectangle(0xFF000000, core::recti(0, 0, 320, 240));
    drawer->drawPolygon(band, 0xFFFFFFFF, 12, 0.01f, nullptr, false, 0.5f, true);
  });
  EXPECT_EQ(window.pixel(100, 40), video::SColor(0xFFFFFFFF));
  EXPECT_GT(window.pixel(100, 35).getRed(), 30u);
  EXPECT_LT(window.pixel(100, 35).getRed(), 220u);
  EXPECT_EQ(window.pixel(100, 33), video::SColor(0xFF000000));
  EXPECT_EQ(window.pixel(100, 46), video::SColor(0xFF000000));

  TempDir empty;
  setShaderDirectory(empty.path());
  Drawer2D::initStaticVars();
  Drawer2D plain(window.device());
  plain.setDefaultPolygonAAValue(0.3f);
  frame([&] { plain.drawPolygon(band, 0xFFFFFFFF, 12, 0.01f, nullptr, false, 0.5f, true); });
  EXPECT_EQ(window.pixel(100, 35), video::SColor(0xFFFFFFFF));
  expectCoverage(window, 20, 34, 200, 46);
}

// The texture spans the two texture corners as often as the repeat says: with corners (0, 0) and
// (100, 100) and repeat 2, its four quarters come twice across a square of 100.
TEST_F(Drawer2DGL, FilledPolygonRepeatsItsTexture) {
  const u32 size = 32;
  const video::SColor red(255, 255, 0, 0), green(255, 0, 255, 0), blue(255, 0, 0, 255), white(255, 255, 255, 255);
  const video::SColor quarters[4] = {red, green, blue, white};
  video::IImage* image = driver()->createImage(video::ECF_A8R8G8B8, core::dimension2du(size, size));
  for (u32 y = 0; y < size; ++y)
    for (u32 x = 0; x < size; ++x) image->setPixel(x, y, quarters[(y < size / 2 ? 0 : 2) + (x < size / 2 ? 0 : 1)]);
  video::ITexture* texture = driver()->addTexture("quarters", image);
  image->drop();
  Points2D square;
  for (const core::vector2df& p : {core::vector2df(0, 0), core::vector2df(100, 0), core::vector2df(100, 100),
                                   core::vector2df(0, 100)})
    square.push_back(p);
  frame([&] { drawer->drawFilledPolygon(square, white, {0, 0}, {100, 100}, texture, 2); });
  struct Probe { int x, y; video::SColor colour; };
  for (const Probe p : {Probe{12, 12, red}, Probe{37, 12, green}, Probe{62, 12, red}, Probe{87, 12, green},
                        Probe{12, 37, blue}, Probe{87, 87, white}, Probe{62, 62, red}}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(window.pixel(p.x, p.y), p.colour);
  }
  EXPECT_FALSE(lit(window, 101, 50));
}

// The plain bar fills its inner part by progress, and never beyond it.
TEST_F(Drawer2DGL, LoadingBarStaysInsideItsFrame) {
  const core::rect<s32> bar(20, 100, 220, 150);  // inner part: x 30 to 210, y 110 to 140
  struct Case { f32 progress; int filledTo; };
  for (const Case c : {Case{0.5f, 120}, Case{1.0f, 210}, Case{3.0f, 210}, Case{0.0f, 30}, Case{-2.0f, 30}}) {
    SCOPED_TRACE(c.progress);
    frame([&] { drawLoadingBar(window.device(), video::SColor(0xFFFFFFFF), bar, c.progress); });
    if (c.filledTo > 30) expectCoverage(window, 30, 110, c.filledTo, 140);
    EXPECT_FALSE(lit(window, 215, 125));
    EXPECT_FALSE(lit(window, 25, 125));
    EXPECT_TRUE(lit(window, 20, 125));  // the frame
    EXPECT_TRUE(lit(window, 120, 100));
    if (c.filledTo == 30) {
      EXPECT_FALSE(lit(window, 31, 125));
    }
  }
}
