/*
 * Draws text with known arguments on a null device and reads back what the manager's getters then
 * return. SetUp stores -1 as smoothing and fatness, so a draw that goes through shows as new
 * values and one that stops early as the old marks. Some tests call drawFontMeshBuffer with a
 * hand-made buffer, others go through draw or drawWithOptimalScale, which take their parameters
 * from the font's defaults. The smoothing also serves as a measure of the scale a draw used, since
 * it shrinks as the scale grows.
 */
#include "FontTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace irr;

// What a draw hands to the shader through the manager; the NULL driver draws nothing itself.
class FlexibleFontDraw : public NullDeviceFontTest {
 protected:
  void SetUp() override {
    NullDeviceFontTest::SetUp();
    font = makeFont();
    // Fitting a text adds one pixel to its width and height, so 99 x 19 counts as 100 x 20 and
    // gives round scales.
    font->getFontDefintion().lineHeight = 19;
    addGlyph(font->getFontDefintion(), '7', 2, 10, 0, 0, 99);  // "7" measures 99 x 19
    // One default vertex keeps the buffer from being empty, so in EmptyAreasDrawNothing the
    // rectangle is the reason to stop.
    buffer.Vertices.push_back(video::S3DVertex());
    // Marks that tell whether a draw wrote the parameters.
    manager->setSmoothing(-1.0f);
    manager->setFatness(-1.0f);
  }

  void drawWithScale(const core::vector2df& scale, const FlexibleFontManager::Shadow* shadow = nullptr) {
    font->drawFontMeshBuffer(buffer, core::rect<s32>(0, 0, 100, 50), 1.5f, 0.4f, 0.1f,
                             video::SColor(255, 10, 20, 30), shadow, {0, 0}, scale, 30.0f, {0, 0});
  }

  FlexibleFont* font = nullptr;
  scene::CMeshBuffer<video::S3DVertex> buffer;
};

// The expected smoothing is 1.5 / (16 * s), where s is the root mean square of both scales: for
// {3, 4} it is sqrt((9 + 16) / 2) = sqrt(12.5). A zero scale must give 0 instead of a division by
// zero.
TEST_F(FlexibleFontDraw, SmoothingShrinksWithTheScale) {
  const struct {
    core::vector2df scale;
    f32 smoothing;
  } cases[] = {{{1, 1}, 0.09375f}, {{2, 2}, 0.046875f}, {{3, 4}, 1.5f / (16.0f * std::sqrt(12.5f))}, {{0, 0}, 0.0f}};
  for (const auto& c : cases) {
    drawWithScale(c.scale);
    EXPECT_FLOAT_EQ(manager->getSmoothing(), c.smoothing) << c.scale.X;
  }
}

TEST_F(FlexibleFontDraw, WritesBorderFatnessAndShadow) {
  const FlexibleFontManager::Shadow shadow{{0.01f, 0.02f}, 0.3f, video::SColor(200, 1, 2, 3)};
  drawWithScale({1, 1}, &shadow);
  EXPECT_FLOAT_EQ(manager->getFatness(), 0.4f);
  EXPECT_FLOAT_EQ(manager->getBorderSize(), 0.1f);
  EXPECT_EQ(manager->getBorderColor(), video::SColor(255, 10, 20, 30));
  EXPECT_EQ(manager->getShadow().color, shadow.color);
  EXPECT_FLOAT_EQ(manager->getShadow().offset.Y, 0.02f);

  // Without a shadow the manager's shadow becomes fully transparent.
  drawWithScale({1, 1});
  // The first draw left a visible shadow, so these values show that it is overwritten, not kept.
  EXPECT_EQ(manager->getShadow().color, video::SColor(0, 0, 0, 0));
  EXPECT_FLOAT_EQ(manager->getShadow().smoothing, 0.0f);
  EXPECT_FLOAT_EQ(manager->getShadow().offset.X, 0.0f);
}

TEST_F(FlexibleFontDraw, EmptyAreasDrawNothing) {
  const core::rect<s32> viewport = device->getVideoDriver()->getViewPort();
  const core::rect<s32> outside(viewport.LowerRightCorner.X + 10, 0, viewport.LowerRightCorner.X + 90, 40);
  const core::rect<s32> clip(0, 0, 50, 50);
  const struct {
    core::rect<s32> rectangle;
    const core::rect<s32>* clip;
  } cases[] = {
      {core::rect<s32>(10, 10, 10, 40), nullptr},  // zero width
      {core::rect<s32>(10, 10, 90, 10), nullptr},  // zero height
      {outside, nullptr},                          // beyond the viewport
      {core::rect<s32>(60, 60, 90, 90), &clip},    // wholly outside the clip
  };
  // The marks are not set again between cases: once one draw goes through, the later cases fail
  // too, so the first failure is the one to look at.
  for (const auto& c : cases) {
    font->draw(L"7", c.rectangle, video::SColor(255, 255, 255, 255), false, false, c.clip);
    EXPECT_FLOAT_EQ(manager->getSmoothing(), -1.0f);
    EXPECT_FLOAT_EQ(manager->getFatness(), -1.0f);
  }
  font->drawFontMeshBuffer(buffer, core::rect<s32>(5, 5, 5, 5), 1.5f, 0.4f, 0.1f, video::SColor(0), nullptr,
                           {0, 0}, {1, 1}, 0.0f, {0, 0});
  EXPECT_FLOAT_EQ(manager->getFatness(), -1.0f);
}

TEST_F(FlexibleFontDraw, EngineDrawUsesTheDefaults) {
  font->setDefaultFatness(0.45f);
  font->setDefaultBorderSize(0.2f);
  font->setDefaultBorderColor(video::SColor(255, 0, 0, 255));
  font->setDefaultShadow({{0.003f, 0.004f}, 0.25f, video::SColor(100, 0, 0, 0)});
  font->setDefaultScale({0.5f, 0.5f});
  font->draw(L"7", core::rect<s32>(0, 0, 200, 40), video::SColor(255, 255, 255, 255), true, true, nullptr);
  EXPECT_FLOAT_EQ(manager->getFatness(), 0.45f);
  EXPECT_FLOAT_EQ(manager->getBorderSize(), 0.2f);
  EXPECT_EQ(manager->getBorderColor(), video::SColor(255, 0, 0, 255));
  EXPECT_FLOAT_EQ(manager->getShadow().smoothing, 0.25f);
  EXPECT_FLOAT_EQ(manager->getSmoothing(), 0.1875f);  // 1.5 / (16 * 0.5)
}

TEST_F(FlexibleFontDraw, OptimalScaleDrawKeepsTheDefaultScale) {
  const struct {
    core::vector2df defaultScale;
    bool keepAtLeastDefault;
    f32 drawnScale;
  } cases[] = {
      {{1, 1}, false, 2},    // min(200 / 100, 40 / 20)
      {{3, 3}, true, 3},     // at least the default scale
      {{3, 5}, false, 2},
      {{0.5f, 7}, true, 2},
  };
  for (const auto& c : cases) {
    font->setDefaultScale(c.defaultScale);
    font->drawWithOptimalScale(L"7", video::SColor(255, 255, 255, 255), core::rect<s32>(0, 0, 200, 40), nullptr,
                               c.keepAtLeastDefault);
    // Reads the drawn scale back from the smoothing: 2 gives 0.046875 and 3 gives 0.03125.
    EXPECT_FLOAT_EQ(manager->getSmoothing(), 1.5f / (16.0f * c.drawnScale)) << c.defaultScale.X;
    EXPECT_EQ(font->getDefaultScale(), c.defaultScale);
  }
}
