// Text drawn with the distance-field shaders on a real OpenGL window, checked by its pixels.

#include "BMFontLoader.h"
#include "FlexibleFont.h"
#include "FlexibleFontManager.h"
#include "SharedGLWindowTest.h"
#include "TempDir.h"
#include "shaderSource.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

using namespace irr;

namespace {

const video::SColor WHITE(255, 255, 255, 255);
const video::SColor BLACK(255, 0, 0, 0);
const video::SColor GREY(255, 128, 128, 128);

// Bounds of a set of pixels, edges included, so a width is right - left + 1. The start values are
// inside out: the first pixel added with min and max sets all four, and right stays -1 if there
// was none, which empty() tests.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
};

}  // namespace

// Builds a manager, loader and font for each test on the shared window. A test draws through
// frame(), then examines the finished picture with find(), count() or single pixels.
class FlexibleFontGL : public SharedGLWindowTest {
 protected:
  // The loader has to be registered before getFont can read a .fnt file. A failed assertion leaves
  // the rest undone, and GoogleTest then skips the test body but still runs TearDown.
  void SetUp() override {
    ASSERT_TRUE(window.ok());
    setShaderDirectory(sourceDir() + "/media/Shaders/");
    manager = new FlexibleFontManager(window.device());
    loader = new BMFontLoader(manager);
    manager->addFontLoader(loader);
    font = manager->getFont((sourceDir() + "/media/sdff/Roboto-Medium.fnt").c_str());
    ASSERT_NE(font, nullptr);
    font->setDefaultMaterialType(manager->getSDFFMaterialType());
  }
  void TearDown() override {
    // Either pointer is still null when SetUp stopped at its first assertion.
    if (loader) loader->drop();
    if (manager) manager->drop();  // the shader materials hold it until the window closes
  }

  void frame(video::SColor background, const std::function<void()>& draw) {
    window.beginFrame(background);
    draw();
    window.endFrame();
  }

  void save(const std::string& name) {
    window.save(artefactDir() + "/" + name);
  }

  // Bounding box of the pixels for which the test holds.
  Box find(const std::function<bool(video::SColor)>& test) const {
    Box box;
    const core::dimension2du size = window.frameSize();
    // The casts give std::min and std::max two ints, as the frame size is unsigned and Box uses
    // signed values.
    for (int y = 0; y < static_cast<int>(size.Height); ++y)
      for (int x = 0; x < static_cast<int>(size.Width); ++x) {
        if (!test(window.pixel(x, y))) continue;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
    return box;
  }

  int count(const std::function<bool(video::SColor)>& test) const {
    int n = 0;
    const core::dimension2du size = window.frameSize();
    for (u32 y = 0; y < size.Height; ++y)
      for (u32 x = 0; x < size.Width; ++x) n += test(window.pixel(x, y)) ? 1 : 0;
    return n;
  }

  FlexibleFontManager* manager = nullptr;
  BMFontLoader* loader = nullptr;
  FlexibleFont* font = nullptr;
};

TEST_F(FlexibleFontGL, DistanceFieldMaterialsAreBuilt) {
  EXPECT_NE(manager->getSDFFMaterialType(), video::EMT_TRANSPARENT_ALPHA_CHANNEL);
  EXPECT_NE(manager->getSDFFWithShadowsMaterialType(), video::EMT_TRANSPARENT_ALPHA_CHANNEL);
  EXPECT_NE(manager->getSDFFMaterialType(), manager->getSDFFWithShadowsMaterialType());
  EXPECT_NE(font->getFontDefintion().texture, nullptr);
}

TEST_F(FlexibleFontGL, GlyphAppearsWhereTextWasDrawn) {
  const core::rect<s32> viewportBefore = window.driver()->getViewPort();
  frame(BLACK, [&] { font->draw(L"I", core::rect<s32>(100, 50, 200, 150), WHITE); });
  save("font-glyph.png");
  // Anything drawn afterwards depends on the viewport, so a text draw has to put it back.
  EXPECT_EQ(window.driver()->getViewPort(), viewportBefore);

  // The stem of "I" (Roboto Medium, 48 pixels): about 6 pixels wide, 34 high, standing on the baseline
  // 45 pixels below the rectangle's top.
  const Box lit = find([](video::SColor c) { return c.getRed() > 128; });
  ASSERT_FALSE(lit.empty());
  // The baseline is at 50 + 45 = 95, so the lowest lit row is 94 and the highest, with 34 rows in
  // all, is 61.
  EXPECT_NEAR(lit.left, 104, 2);
  EXPECT_NEAR(lit.right - lit.left + 1, 6, 2);
  EXPECT_NEAR(lit.top, 61, 2);
  EXPECT_NEAR(lit.bottom, 94, 2);
  // Row 78 is halfway up the stem, where its middle is fully covered and must have the exact text
  // colour.
  EXPECT_EQ(window.pixel((lit.left + lit.right) / 2, 78), WHITE);
  // Smooth edges: partly covered pixels beside the stem.
  EXPECT_GT(count([](video::SColor c) { return c.getRed() > 20 && c.getRed() < 235; }), 20);
}

TEST_F(FlexibleFontGL, CentredTextSitsInTheMiddle) {
  frame(BLACK, [&] { font->draw(L"HIH", core::rect<s32>(0, 0, 320, 240), WHITE, true, true); });
  const Box lit = find([](video::SColor c) { return c.getRed() > 128; });
  ASSERT_FALSE(lit.empty());
  EXPECT_NEAR((lit.left + lit.right) / 2.0, 160, 3);
  // Vertically the layout box (lineHeight 56) is centred, the capitals sit in its upper part.
  EXPECT_GT(lit.top, 120 - 28);
  EXPECT_LT(lit.bottom, 120 + 28);
}

TEST_F(FlexibleFontGL, BorderShowsOnlyWithABorderSize) {
  const video::SColor red(255, 255, 0, 0);
  font->setDefaultBorderColor(red);
  font->setDefaultScale({3, 3});
  // Black, white and the greys between them have equal channels, so the lead of more than 60 over
  // green leaves out smooth glyph edges.
  auto reddish = [](video::SColor c) { return c.getRed() > 100 && c.getGreen() + 60 < c.getRed(); };

  frame(BLACK, [&] { font->draw(L"I", core::rect<s32>(20, 20, 300, 220), WHITE); });
  EXPECT_EQ(count(reddish), 0);

  font->setDefaultBorderSize(0.15f);
  frame(BLACK, [&] { font->draw(L"I", core::rect<s32>(20, 20, 300, 220), WHITE); });
  save("font-border.png");
  EXPECT_GT(count(reddish), 100);
  // Inside the band the glyph keeps its own colour.
  const Box white = find([](video::SColor c) { return c.getRed() > 200 && c.getGreen() > 200; });
  ASSERT_FALSE(white.empty());
  const Box border = find(reddish);
  EXPECT_LT(border.left, white.left);
  EXPECT_GT(border.right, white.right);
}

TEST_F(FlexibleFontGL, ShadowFallsBelowRightOfTheText) {
  font->setDefaultMaterialType(manager->getSDFFWithShadowsMaterialType());
  font->setDefaultScale({3, 3});
  const core::rect<s32> where(20, 20, 300, 220);
  // The grey background of 128 lies between this limit and the 200 asked of the text, so it counts
  // as neither.
  auto dark = [](video::SColor c) { return c.getRed() < 70; };

  // A draw without a shadow (transparent, zero smoothing) darkens nothing.
  scene::CMeshBuffer<video::S3DVertex> buffer;
  // The buffer is filled by hand because drawFontMeshBuffer accepts a null shadow, while draw
  // takes the font's default one.
  font->fillMeshBuffer(buffer, L"I", 4, false, WHITE, 0.0f, nullptr, manager->getSDFFWithShadowsMaterialType(), true,
                       true);
  frame(GREY, [&] {
    font->drawFontMeshBuffer(buffer, where, 1.5f, 0.5f, 0.0f, BLACK, nullptr, {0, 0}, {3, 3}, 0.0f, {0, 0});
  });
  EXPECT_EQ(count(dark), 0);
  EXPECT_GT(count([](video::SColor c) { return c.getRed() > 200; }), 100);

  // The offset is in texture coordinates, so its length in pixels grows with the texture's size
  // and the scale.
  font->setDefaultShadow({{0.004f, 0.004f}, 0.1f, BLACK});
  frame(GREY, [&] { font->draw(L"I", where, WHITE); });
  save("font-shadow.png");
  const Box text = find([](video::SColor c) { return c.getRed() > 200; });
  const Box shadow = find(dark);
  ASSERT_FALSE(text.empty());
  ASSERT_FALSE(shadow.empty());
  // 4 texels at scale 3: about 12 pixels right and down.
  EXPECT_NEAR(shadow.right - text.right, 12, 3);
  // Right and bottom edges are compared because the text covers the shadow's upper left part.
  EXPECT_NEAR(shadow.bottom - text.bottom, 12, 3);
}

TEST_F(FlexibleFontGL, ClippedTextKeepsItsPlace) {
  const wchar_t* text = L"HIH";
  frame(BLACK, [&] { font->draw(text, core::rect<s32>(0, 50, 320, 150), WHITE); });
  std::vector<video::SColor> unclipped;
  // The row is copied now because the next frame replaces the picture. Row 80 lies 30 below the
  // rectangle's top and cuts through the stems.
  for (int x = 0; x < 320; ++x) unclipped.push_back(window.pixel(x, 80));

  // Shifted 20 pixels left, partly outside the viewport: the same row, 20 pixels further left.
  frame(BLACK, [&] { font->draw(text, core::rect<s32>(-20, 50, 300, 150), WHITE); });
  int lit = 0;
  for (int x = 0; x < 300; ++x) {
    EXPECT_NEAR(window.pixel(x, 80).getRed(), unclipped[x + 20].getRed(), 8) << x;
    lit += window.pixel(x, 80).getRed() > 128;
  }
  // Two black rows would also match, so some lit pixels are required.
  EXPECT_GT(lit, 10);

  // A clip rectangle cuts the text.
  const core::rect<s32> clip(0, 0, 40, 240);
  frame(BLACK, [&] { font->draw(text, core::rect<s32>(0, 50, 320, 150), WHITE, false, false, &clip); });
  EXPECT_FALSE(find([](video::SColor c) { return c.getRed() > 128; }).empty());
  // The clip's right edge is exclusive: column 39 may be lit, column 40 not even faintly, hence
  // the low limit of 20.
  EXPECT_LT(find([](video::SColor c) { return c.getRed() > 20; }).right, 40);
}

TEST_F(FlexibleFontGL, OptimalScaleFillsTheRectangle) {
  const core::rect<s32> where(10, 60, 310, 180);
  frame(BLACK, [&] { font->drawWithOptimalScale(L"Vantrel ±5° →", WHITE, where, nullptr, false); });
  save("font-optimal.png");
  const Box lit = find([](video::SColor c) { return c.getRed() > 128; });
  ASSERT_FALSE(lit.empty());
  EXPECT_GE(lit.left, where.UpperLeftCorner.X);
  EXPECT_LE(lit.right, where.LowerRightCorner.X);
  // More than 240 of the 300 columns must be spanned. This holds while the width, not the height
  // of 120, limits the scale, so a much shorter text would fail.
  EXPECT_GT(lit.right - lit.left, where.getWidth() * 8 / 10);
}

TEST_F(FlexibleFontGL, SmallTextStaysLegible) {
  // A panel line at about 14 pixels: three lines, measured and drawn at the default scale.
  font->setDefaultScale({0.3f, 0.3f});
  const wchar_t* text = L"ALT 1250 ft  QNH 1013\nHDG 275\u00b0  \u2191 +3.5 m/s\nVOR \u2192 \u00c5\u0141\u0119\u017e";
  const core::dimension2du size = font->getDimension(text);
  frame(BLACK, [&] { font->draw(text, core::rect<s32>(10, 10, 310, 230), WHITE); });
  save("font-small.png");
  const Box lit = find([](video::SColor c) { return c.getRed() > 128; });
  ASSERT_FALSE(lit.empty());
  // The text starts at x = 10 without centring, so its right edge minus 10 should match the
  // measured width of the longest line, which ties measuring to drawing.
  EXPECT_NEAR(lit.right - 10, static_cast<int>(size.Width), 4);
  EXPECT_GT(count([](video::SColor c) { return c.getRed() > 128; }), 400);
}
