/*
 * Tests the 2D drawer on the engine's null driver, where no pixels exist to look at. The tests
 * therefore check what the drawer prepares or submits: texture coordinates, corner colours,
 * material settings, the contents of filled mesh buffers, and the number of triangles the driver
 * counts in a frame. Each test gets its own device and drawer from the fixture. Within a test the
 * drawer keeps its state between calls, so the order of the steps matters.
 */
#include "Drawer2D.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <functional>

using namespace irr;

namespace {

// The drawer on the engine's driver without a window: geometry and state, primitives counted per frame.
class Drawer2DNull : public ::testing::Test {
 protected:
  // A fatal failure here skips the test body but TearDown still runs, which is why both pointers
  // start as null and the device is checked there.
  void SetUp() override {
    device = createDevice(video::EDT_NULL, core::dimension2du(640, 480));
    ASSERT_NE(device, nullptr);
    Drawer2D::initStaticVars();
    drawer = new Drawer2D(device);
  }
  void TearDown() override {
    // The drawer was built on the device, so it goes first.
    delete drawer;
    if (device) device->drop();
  }

  // Returns the triangles submitted by one frame. The engine resets its counter in beginScene and
  // publishes the total in endScene, so the count is read only after the scene has ended.
  u32 primitivesDrawnBy(const std::function<void()>& draw) {
    video::IVideoDriver* driver = device->getVideoDriver();
    driver->beginScene(true, true, video::SColor(0));
    draw();
    driver->endScene();
    return driver->getPrimitiveCountDrawn();
  }

  // The pixels are never filled, because the tests only compare the pointer. The image's own
  // reference is dropped here, while the texture belongs to the driver and must not be dropped by
  // the test.
  video::ITexture* makeTexture() {
    video::IVideoDriver* driver = device->getVideoDriver();
    video::IImage* image = driver->createImage(video::ECF_A8R8G8B8, core::dimension2du(4, 4));
    video::ITexture* texture = driver->addTexture("test", image);
    image->drop();
    return texture;
  }

  IrrlichtDevice* device = nullptr;
  Drawer2D* drawer = nullptr;
};

using Corners = std::array<core::vector2df, 4>;

// Corners come in the order upper left, upper right, lower left, lower right, as in UNIT; the
// trace names the index that failed.
void expectCoordinates(const Drawer2D& drawer, const Corners& expected) {
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(drawer.getTextureCoordinates()[i].X, expected[i].X, 1e-6f);
    EXPECT_NEAR(drawer.getTextureCoordinates()[i].Y, expected[i].Y, 1e-6f);
  }
}

const Corners UNIT = {core::vector2df(0, 0), core::vector2df(1, 0), core::vector2df(0, 1), core::vector2df(1, 1)};

}  // namespace

// Mirroring swaps the current coordinates, so doing it twice on one axis restores them, and a call
// with both flags false changes nothing. A turn of 90 gives the upper-left corner the texture's
// lower-left point (0, 1), which turns the picture clockwise. A turn of 180 equals mirroring both
// axes.
TEST_F(Drawer2DNull, TextureCoordinatesMirrorAndTurn) {
  expectCoordinates(*drawer, UNIT);
  struct Case { const char* name; std::function<void(Drawer2D&)> change; Corners expected; };
  const Case cases[] = {
      {"mirror x", [](Drawer2D& d) { d.setMirrorTexCoords(true, false); },
       {core::vector2df(1, 0), core::vector2df(0, 0), core::vector2df(1, 1), core::vector2df(0, 1)}},
      {"mirror y", [](Drawer2D& d) { d.setMirrorTexCoords(false, true); },
       {core::vector2df(0, 1), core::vector2df(1, 1), core::vector2df(0, 0), core::vector2df(1, 0)}},
      {"mirror x twice", [](Drawer2D& d) { d.setMirrorTexCoords(true, false); d.setMirroring(true, false); }, UNIT},
      {"mirroring nothing", [](Drawer2D& d) { d.setMirrorTexCoords(true, true); d.setMirroring(false, false); },
       {core::vector2df(1, 1), core::vector2df(0, 1), core::vector2df(1, 0), core::vector2df(0, 0)}},
      {"turn 0", [](Drawer2D& d) { d.setTexCoordsRotation(0); }, UNIT},
      {"turn 90", [](Drawer2D& d) { d.setTexCoordsRotation(90); },
       {core::vector2df(0, 1), core::vector2df(0, 0), core::vector2df(1, 1), core::vector2df(1, 0)}},
      {"turn 180", [](Drawer2D& d) { d.setTexCoordsRotation(180); },
       {core::vector2df(1, 1), core::vector2df(0, 1), core::vector2df(1, 0), core::vector2df(0, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The call without arguments restores the unit square; otherwise each case would start from
    // the result of the one before.
    drawer->setTextureCoordinates();
    c.change(*drawer);
    expectCoordinates(*drawer, c.expected);
  }
}

TEST_F(Drawer2DNull, CornerColoursAndMaterialState) {
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(drawer->getColor(i), video::SColor(0xFFFFFFFF));
  const video::SColor four[4] = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004};
  drawer->setColors(four);
  EXPECT_EQ(drawer->getColor(2), video::SColor(0xFF000003));
  // An index past the four corners gives the zero colour instead of reading beyond the array.
  EXPECT_EQ(drawer->getColor(4), video::SColor(0));
  drawer->setColor(0x80FF0000);
  EXPECT_EQ(drawer->getColor(3), video::SColor(0x80FF0000));

  // This reference follows the drawer's live material, so the checks after the setters below see
  // the new values without fetching it again.
  const video::SMaterial& m = drawer->getMaterial();
  EXPECT_EQ(drawer->getMaterialType(), video::EMT_TRANSPARENT_ALPHA_CHANNEL);
  EXPECT_FALSE(m.Lighting);
  EXPECT_FALSE(m.ZWriteEnable);
  EXPECT_EQ(m.ZBuffer, video::ECFN_NEVER);
  EXPECT_FALSE(m.BackfaceCulling);
  for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i) {
    EXPECT_TRUE(m.TextureLayer[i].TrilinearFilter);
    EXPECT_EQ(m.TextureLayer[i].AnisotropicFilter, 16);
    EXPECT_EQ(m.TextureLayer[i].TextureWrapU, video::ETC_REPEAT);
  }
  drawer->setTextureWrap(video::ETC_CLAMP, video::ETC_REPEAT);
  drawer->setFiltering(false, false, 4);
  drawer->setMaterialType(video::EMT_SOLID);
  for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i) {
    EXPECT_EQ(m.TextureLayer[i].TextureWrapU, video::ETC_CLAMP);
    EXPECT_EQ(m.TextureLayer[i].TextureWrapV, video::ETC_REPEAT);
    EXPECT_FALSE(m.TextureLayer[i].BilinearFilter);
    EXPECT_EQ(m.TextureLayer[i].AnisotropicFilter, 4);
  }
  EXPECT_EQ(drawer->getMaterialType(), video::EMT_SOLID);

  // The free function works on a material of the caller's. Its anisotropy defaults to 255 here,
  // unlike the 16 of a fresh drawer.
  video::SMaterial other;
  set2DMaterialParams(other, video::ETC_CLAMP, video::ETC_CLAMP, video::EMT_SOLID);
  EXPECT_EQ(other.TextureLayer[0].AnisotropicFilter, 255);
  EXPECT_EQ(other.TextureLayer[1].TextureWrapV, video::ETC_CLAMP);
  EXPECT_EQ(other.AntiAliasing, video::EAAM_SIMPLE);
}

// Without shader support the outline materials are the plain transparent one; the override replaces
// them until it is switched off, and the anti-aliasing width travels in Shininess.
TEST_F(Drawer2DNull, OutlineMaterialFollowsTextureOverrideAndAAWidth) {
  // One buffer serves all three fills, so each must overwrite the material left by the previous
  // one: the second, given no texture, has to clear the first one's. The open line of two points
  // yields four vertices, a pair per point.
  MeshBuffer2D buffer;
  Points2D line;
  line.push_back(core::vector2df(0, 0));
  line.push_back(core::vector2df(50, 0));
  video::ITexture* texture = makeTexture();

  drawer->fillPolygonMeshBuffer(buffer, line, 0xFFFFFFFF, 4, 1, texture, false, 0.5f, true, 0.25f);
  EXPECT_EQ(buffer.Material.MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
  EXPECT_EQ(buffer.Material.getTexture(0), texture);
  EXPECT_FLOAT_EQ(buffer.Material.Shininess, 0.25f);
  EXPECT_EQ(buffer.getVertexCount(), 4u);

  const video::E_MATERIAL_TYPE solid = video::EMT_SOLID;
  drawer->setOverridePolygonMaterialType(&solid);
  drawer->fillPolygonMeshBuffer(buffer, line, 0xFFFFFFFF, 4, 1, nullptr, false, 0.5f, true, 0.0f);
  EXPECT_EQ(buffer.Material.MaterialType, video::EMT_SOLID);
  EXPECT_EQ(buffer.Material.getTexture(0), nullptr);
  drawer->setOverridePolygonMaterialType(nullptr);
  drawer->fillPolygonMeshBuffer(buffer, line, 0xFFFFFFFF, 4, 1, nullptr, false, 0.5f, true, 0.0f);
  EXPECT_EQ(buffer.Material.MaterialType, video::EMT_TRANSPARENT_ALPHA_CHANNEL);
}

// A step of 5 from 0 to 90 gives 20 points here, hence 40 vertices. The 19 gaps between them take
// two triangles, or six indices, each.
TEST_F(Drawer2DNull, ArcBandHasOnePairOfVerticesPerPoint) {
  MeshBuffer2D buffer;
  drawer->fillArcMeshBuffer(buffer, nullptr, {100, 100}, 50, 0, 90, 5, 0xFF00FF00, 6, 0.5f, 0.01f, true, 0.1f);
  ASSERT_EQ(buffer.getVertexCount(), 40u);
  EXPECT_EQ(buffer.getIndexCount(), 19u * 6);
  EXPECT_EQ(buffer.Vertices[0].Color, video::SColor(0xFF00FF00));
  EXPECT_FLOAT_EQ(buffer.Material.Shininess, 0.1f);
  // The band straddles the circle: the first pair is centred on the point left of the centre, 6 apart.
  EXPECT_NEAR(buffer.Vertices[0].Pos.X + buffer.Vertices[1].Pos.X, 2 * 50.0f, 1e-3f);
  EXPECT_NEAR(buffer.Vertices[0].Pos.getDistanceFrom(buffer.Vertices[1].Pos), 6.0f, 1e-3f);

  // A step of 0 must end with an empty buffer, even though this one still holds the 40 vertices of
  // the previous fill.
  drawer->fillArcMeshBuffer(buffer, nullptr, {100, 100}, 50, 0, 90, 0, 0xFF00FF00, 6, 0.5f, 0.01f, true, 0.1f);
  EXPECT_EQ(buffer.getVertexCount(), 0u);
}

// What each draw hands to the driver, counted in triangles.
TEST_F(Drawer2DNull, DrawsSubmitTheExpectedTriangles) {
  Points2D ell;
  for (const core::vector2df& p : {core::vector2df(0, 0), core::vector2df(100, 0), core::vector2df(100, 50),
                                   core::vector2df(50, 50), core::vector2df(50, 100), core::vector2df(0, 100)})
    ell.push_back(p);
  Points2D tooMany;
  // 21848 points would need 21846 triangles, or 65538 indices, just beyond what 16-bit indices can
  // count (65535); one point fewer would give exactly 65535. Such a polygon must submit nothing.
  for (u32 i = 0; i < 21848; ++i) tooMany.push_back(core::vector2df(std::cos(i * 0.001f), std::sin(i * 0.001f)) * 100);
  struct Case { const char* name; std::function<void()> draw; u32 triangles; };
  const Case cases[] = {
      {"quad too thin", [&] { drawer->draw(nullptr, core::vector2df(0, 0), {0.0001f, 10}, 0, core::vector2df(0, 0)); }, 0},
      {"quad just wide enough", [&] { drawer->draw(nullptr, core::vector2df(0, 0), {0.00011f, 10}, 0, core::vector2df(0, 0)); }, 2},
      {"quad of integers", [&] { drawer->draw(nullptr, core::vector2d<int>(5, 5), {0, 10}, 0, core::vector2df(0, 0)); }, 0},
      {"line of one point", [&] { drawer->drawLine(nullptr, core::vector2df(5, 5), core::vector2df(5, 5), 3.0f); }, 0},
      {"line", [&] { drawer->drawLine(nullptr, core::vector2d<int>(5, 5), core::vector2d<int>(50, 5), 3); }, 2},
      {"circle of two segments", [&] { drawer->drawCircle({50, 50}, 20, 2, 0xFFFFFFFF, 2); }, 0},
      {"circle diamond", [&] { drawer->drawCircle({50, 50}, 20, 4, 0xFFFFFFFF, 2); }, 8},
      {"rectangle outline", [&] { drawer->drawRectOutline(core::rect<int>(10, 10, 50, 40), 0xFFFFFFFF, 2); }, 8},
      {"rounded rectangle", [&] { drawer->drawRectWithCorner({10, 10, 90, 40}, 0.5f, 10, nullptr, 0xFFFFFFFF); }, 18},
      {"filled L", [&] { drawer->drawFilledPolygon(ell, 0xFFFFFFFF); }, 4},
      {"filled, too many triangles", [&] { drawer->drawFilledPolygon(tooMany, 0xFFFFFFFF); }, 0},
      {"arc", [&] { drawer->drawArc(nullptr, core::vector2d<int>(50, 50), 20, 0, 90, 5, 2); }, 38},
      {"loading bar empty", [&] { drawer->drawRoundLoadingBar(0xFFFFFFFF, core::rect<s32>(0, 0, 200, 40), 0, 2); }, 720},
      {"loading bar full", [&] { drawer->drawRoundLoadingBar(0xFFFFFFFF, core::rect<s32>(0, 0, 200, 40), 1, 2); }, 720 + 358},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(primitivesDrawnBy(c.draw), c.triangles);
  }
  // The outline and fill draws above use materials of their own, and the drawer's material type
  // must come out of them unchanged.
  EXPECT_EQ(drawer->getMaterialType(), video::EMT_TRANSPARENT_ALPHA_CHANNEL);
}
