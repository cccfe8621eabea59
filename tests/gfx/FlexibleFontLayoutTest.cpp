#include "DiagnosticsCapture.h"
#include "DimensionFinderCallback.h"
#include "FontTestSupport.h"
#include "IrrCompat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace irr;

namespace {

using Buffer = scene::CMeshBuffer<video::S3DVertex>;

// The top-left corner (vertex A) of every quad in the buffer.
std::vector<core::vector2df> corners(const Buffer& buffer) {
  std::vector<core::vector2df> result;
  for (u32 i = 0; i < buffer.Vertices.size(); i += 4)
    result.emplace_back(buffer.Vertices[i].Pos.X, buffer.Vertices[i].Pos.Y);
  return result;
}

}  // namespace

class FlexibleFontLayout : public NullDeviceFontTest {
 protected:
  void SetUp() override {
    NullDeviceFontTest::SetUp();
    font = makeFont();
    // Digits with the advances the cases need.
    for (const auto& g : {std::pair<u32, u32>{'9', 39}, {'4', 40}, {'1', 100}, {'6', 61}, {'7', 99}})
      addGlyph(font->getFontDefintion(), g.first, 2, 10, 0, 0, g.second);
  }

  Buffer layout(const wchar_t* text, bool centre = false, const core::matrix4* transform = nullptr,
                float italic = 0.0f) {
    Buffer buffer;
    font->fillMeshBuffer(buffer, text, 4, centre, video::SColor(255, 1, 2, 3), italic, transform,
                         video::EMT_TRANSPARENT_ALPHA_CHANNEL, true, true);
    return buffer;
  }

  FlexibleFont* font = nullptr;
};

TEST_F(FlexibleFontLayout, TabsMoveToTheNextStop) {
  // Space advance 10, tab size 4: stops every 40 pixels; "A" sits 1 pixel right of the pen.
  const struct {
    const wchar_t* text;
    f32 x;
  } cases[] = {{L"\tA", 41}, {L"9\tA", 41}, {L"4\tA", 81}, {L"49\tA", 81}, {L"A\t\tA", 81}};
  for (const auto& c : cases) EXPECT_EQ(corners(layout(c.text)).back().X, c.x) << core::stringc(c.text).c_str();
}

TEST_F(FlexibleFontLayout, MeasuresWidthAndLines) {
  const struct {
    const wchar_t* text;
    u32 width;
    u32 height;
  } cases[] = {
      {L"", 0, 20},        {L"A", 10, 20},     {L"A\nB", 10, 36},  // B is missing: measured as a space
      {L"A\r\nB", 10, 36}, {L"A\rB", 10, 20},  {L"AW", 27, 20},    // kerned by -3
      {L"\t", 0, 20},      {L"AA\rA", 20, 20}, {L"A\n\n", 10, 52},
  };
  for (const auto& c : cases) {
    const core::dimension2du size = font->getDimensionWithTabs(c.text, 4, {1.0f, 1.0f});
    EXPECT_EQ(size.Width, c.width) << core::stringc(c.text).c_str();
    EXPECT_EQ(size.Height, c.height) << core::stringc(c.text).c_str();
  }
}

TEST_F(FlexibleFontLayout, ScaledSizesRoundHalfUp) {
  font->getFontDefintion().lineHeight = 40;
  font->setDefaultScale({2.0f, 0.5f});
  EXPECT_EQ(font->getDimension(L"M"), core::dimension2du(202, 20));
  EXPECT_EQ(font->getDimensionWithTabs(L"M", 4, {0.5f, 0.0125f}), core::dimension2du(51, 1));
  EXPECT_EQ(font->getDimensionWithTabs(L"M", 4, {-1.0f, 1.0f}), core::dimension2du(0, 40));
  const f32 notANumber = std::numeric_limits<f32>::quiet_NaN();
  EXPECT_EQ(font->getDimensionWithTabs(L"M", 4, {notANumber, 1.0f}), core::dimension2du(0, 40));
}

TEST_F(FlexibleFontLayout, DimensionFinderFollowsTheWalk) {
  // Widest pen position after an advance; every finished line moves the line top down by base (16).
  const struct {
    const wchar_t* text;
    s64 widest;
    s64 lowestTop;
  } cases[] = {
      {L"", 0, 16}, {L"A", 10, 16}, {L"AW", 27, 16}, {L"i\tA", 50, 16}, {L"A\nB", 10, 32}, {L"AAA\rA", 30, 16},
  };
  for (const auto& c : cases) {
    DimensionFinderCallback finder(font->getFontDefintion());
    font->walkText(c.text, 4, finder);
    EXPECT_EQ(finder.getWidestExtent(), c.widest) << core::stringc(c.text).c_str();
    EXPECT_EQ(finder.getLowestLineTop(), c.lowestTop) << core::stringc(c.text).c_str();
  }
}

TEST_F(FlexibleFontLayout, HugeMetricsSaturateInsteadOfOverflowing) {
  IFontLoader::Font& d = font->getFontDefintion();
  addGlyph(d, 'X', 2, 10, std::numeric_limits<s32>::max(), std::numeric_limits<s32>::max(), 2000000000);
  d.base = 4000000000u;
  const struct {
    const wchar_t* text;
    int tabSize;
  } cases[] = {{L"XXX\nXXX", 4}, {L"A\t\tA", std::numeric_limits<int>::max()}};
  for (const auto& c : cases) {
    EXPECT_EQ(font->getDimensionWithTabs(c.text, c.tabSize, {1, 1}).Width, 4294967295u) << c.tabSize;
    Buffer buffer;
    font->fillMeshBuffer(buffer, c.text, c.tabSize, true, video::SColor(0), 0.0f, nullptr, video::EMT_SOLID, true,
                         true);
    EXPECT_EQ(buffer.Vertices.size(), 4u * (c.tabSize == 4 ? 6u : 2u));
    DimensionFinderCallback finder(d);
    font->walkText(c.text, c.tabSize, finder);
  }
  EXPECT_EQ(font->getCharacterFromPos(L"XXX", 5), 0);
  // Two line feeds of base 4000000000 reach beyond 32 bits.
  EXPECT_EQ(font->getDimensionWithTabs(L"\n\n", 4, {1, 1}).Height, 4294967295u);
  // Tab stops of the widest space and tab size lie near the 64-bit limit; the widest glyphs still
  // follow them.
  addGlyph(d, ' ', 0, 0, 0, 0, 4294967295u);
  addGlyph(d, 'Y', 2, 10, 0, 0, 4294967295u);
  EXPECT_EQ(font->getDimensionWithTabs(L"\tYY\tY", std::numeric_limits<int>::max(), {1, 1}).Width, 4294967295u);
}

TEST_F(FlexibleFontLayout, QuadsCarryGlyphRectanglesAndTriangles) {
  const Buffer buffer = layout(L"A\nB");
  ASSERT_EQ(buffer.Vertices.size(), 8u);
  const struct {
    f32 x, y, u, v;
  } expected[] = {{1, 2, 0.1f, 0.2f}, {1, 14, 0.1f, 0.4f}, {9, 2, 0.3f, 0.2f}, {9, 14, 0.3f, 0.4f}};
  for (int i = 0; i < 4; ++i) {
    const video::S3DVertex& v = buffer.Vertices[i];
    EXPECT_EQ(v.Pos, core::vector3df(expected[i].x, expected[i].y, 1.0f)) << i;
    EXPECT_EQ(v.Normal, core::vector3df(0, 0, -1)) << i;
    EXPECT_EQ(v.Color, video::SColor(255, 1, 2, 3)) << i;
    EXPECT_EQ(v.TCoords, core::vector2df(expected[i].u, expected[i].v)) << i;
  }
  // The missing "B" is a space glyph on the next line, base (16) lower.
  EXPECT_EQ(buffer.Vertices[4].Pos, core::vector3df(0, 16, 1));
  const u16 indices[] = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};
  ASSERT_EQ(buffer.Indices.size(), 12u);
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(buffer.Indices[i], indices[i]) << i;
}

TEST_F(FlexibleFontLayout, KerningShiftsTheRightCharacter) {
  EXPECT_EQ(corners(layout(L"AW"))[1].X, 7.0f);   // 10 - 3
  EXPECT_EQ(corners(layout(L"WA"))[1].X, 21.0f);  // no pair W, A
  EXPECT_EQ(font->getKerningWidth(L"W", L"A"), -3);
  EXPECT_EQ(font->getKerningWidth(L"A", L"W"), 0);
  EXPECT_EQ(font->getKerningWidth(nullptr, L"A"), 0);
  EXPECT_EQ(font->getKerningWidth(L"W", nullptr), 0);
  font->setDefaultScale({1.5f, 1.0f});
  EXPECT_EQ(font->getKerningWidth(L"W", L"A"), -4);  // floor(-4.5 + 0.5)
}

TEST_F(FlexibleFontLayout, ItalicLeansTheTopEdge) {
  addGlyph(font->getFontDefintion(), 'h', 6, 20, 0, 0, 8);
  const Buffer buffer = layout(L"h", false, nullptr, 0.2f);
  EXPECT_FLOAT_EQ(buffer.Vertices[0].Pos.X - buffer.Vertices[1].Pos.X, 4.0f);
  EXPECT_FLOAT_EQ(buffer.Vertices[2].Pos.X - buffer.Vertices[3].Pos.X, 4.0f);
  EXPECT_FLOAT_EQ(buffer.Vertices[1].Pos.X, 0.0f);
}

TEST_F(FlexibleFontLayout, CentredLinesShiftByHalfTheMissingWidth) {
  const struct {
    const wchar_t* text;
    f32 secondLineX;
  } cases[] = {{L"1\n6", 19}, {L"1\n7", 0}, {L"6\n1", 0}};
  for (const auto& c : cases) {
    const auto quads = corners(layout(c.text, true));
    EXPECT_EQ(quads[0].X, c.text == std::wstring(L"6\n1") ? 19.0f : 0.0f);
    EXPECT_EQ(quads[1].X, c.secondLineX) << core::stringc(c.text).c_str();
  }
  // Without centring nothing moves.
  EXPECT_EQ(corners(layout(L"1\n6"))[1].X, 0.0f);
}

TEST_F(FlexibleFontLayout, TransformAppliesToEveryVertex) {
  core::matrix4 transform;
  transform.setScale(core::vector3df(1.3f, 1.3f, 1.0f));
  transform.setTranslation(core::vector3df(100.0f, 50.0f, 0.0f));
  const Buffer buffer = layout(L"AW", false, &transform);
  EXPECT_FLOAT_EQ(buffer.Vertices[0].Pos.X, 101.3f);
  EXPECT_FLOAT_EQ(buffer.Vertices[0].Pos.Y, 52.6f);
  EXPECT_FLOAT_EQ(buffer.Vertices[0].Pos.Z, 1.0f);
  // The bounding box follows the transformed vertices; its size is truncated.
  EXPECT_EQ(get2DDimensionFromMeshBuffer(buffer), core::dimension2du(31, 15));
}

TEST_F(FlexibleFontLayout, SetsTheTextMaterial) {
  for (bool filtering : {true, false}) {
    Buffer buffer;
    const u32 changed = buffer.getChangedID_Vertex();
    const core::dimension2du box = get2DDimensionFromMeshBuffer(buffer);
    font->fillMeshBuffer(buffer, L"A", 4, false, video::SColor(255, 255, 255, 255), 0.0f, nullptr, video::EMT_SOLID,
                         filtering, false);
    const video::SMaterial& m = buffer.getMaterial();
    EXPECT_EQ(m.MaterialType, video::EMT_SOLID);
    EXPECT_EQ(m.getTexture(0), font->getFontDefintion().texture);
    for (u32 i = 0; i < video::MATERIAL_MAX_TEXTURES; ++i) {
      EXPECT_EQ(m.TextureLayer[i].TextureWrapU, video::ETC_CLAMP);
      EXPECT_EQ(m.TextureLayer[i].TextureWrapV, video::ETC_CLAMP);
      EXPECT_EQ(m.TextureLayer[i].BilinearFilter, filtering);
      EXPECT_EQ(m.TextureLayer[i].TrilinearFilter, filtering);
      EXPECT_EQ(m.TextureLayer[i].AnisotropicFilter, filtering ? 255 : 0);
    }
    EXPECT_FALSE(m.Lighting);
    EXPECT_EQ(m.ZBuffer, irrcompat::ECFN_DISABLED);
    EXPECT_FALSE(m.ZWriteEnable);
    EXPECT_FALSE(m.BackfaceCulling);
    EXPECT_EQ(m.AntiAliasing, video::EAAM_SIMPLE);
    EXPECT_NE(buffer.getChangedID_Vertex(), changed);
    // Bounds not asked for: the box stays as it was.
    EXPECT_EQ(get2DDimensionFromMeshBuffer(buffer), box);
  }
}

TEST_F(FlexibleFontLayout, TextBeyondSixteenBitIndicesIsReplaced) {
  const std::wstring fits(16384, L'A');
  EXPECT_EQ(layout(fits.c_str()).Vertices.size(), 65536u);
  const std::wstring tooLong(16385, L'A');
  EXPECT_EQ(layout(tooLong.c_str()).Vertices.size(), 4u * 29u);  // "Text too long for meshbuffer."

  // A buffer with no room even for the error text stays as it was.
  Buffer full;
  full.Vertices.set_used(65536 - 100);
  DiagnosticsCapture captured;
  font->fillMeshBuffer(full, tooLong.c_str(), 4, false, video::SColor(0), 0.0f, nullptr,
                       video::EMT_SOLID, true, true);
  EXPECT_EQ(captured.take(), "Meshbuffer full: Cannot even fill error message.\n");
  EXPECT_EQ(full.Vertices.size(), 65436u);
  EXPECT_EQ(full.Indices.size(), 0u);
  EXPECT_EQ(full.getMaterial().MaterialType, video::EMT_SOLID);
}

TEST_F(FlexibleFontLayout, AppendsToWhatTheBufferHolds) {
  Buffer buffer = layout(L"A");
  font->fillMeshBuffer(buffer, L"A", 4, false, video::SColor(0), 0.0f, nullptr, video::EMT_SOLID, true, true);
  ASSERT_EQ(buffer.Vertices.size(), 8u);
  EXPECT_EQ(buffer.Indices[6], 4);
  EXPECT_EQ(buffer.Indices[11], 7);
}

TEST_F(FlexibleFontLayout, CharacterFromPosition) {
  // Glyph left edges of "AAA" at 1, 11 and 21.
  const struct {
    s32 x;
    s32 index;
  } cases[] = {{0, 0}, {5, 0}, {11, 1}, {15, 1}, {21, -1}, {25, -1}};
  for (const auto& c : cases) EXPECT_EQ(font->getCharacterFromPos(L"AAA", c.x), c.index) << c.x;
  EXPECT_EQ(font->getCharacterFromPos(L"A", 0), -1);
  font->setDefaultScale({2.0f, 2.0f});
  EXPECT_EQ(font->getCharacterFromPos(L"AAA", 30), 1);
}

TEST_F(FlexibleFontLayout, OptimalScaleFitsTheSize) {
  font->getFontDefintion().lineHeight = 19;
  EXPECT_FLOAT_EQ(font->calculateOptimalScale(L"7", {200, 40}), 2.0f);   // 99 x 19
  EXPECT_FLOAT_EQ(font->calculateOptimalScale(L"", {200, 40}), 2.0f);    // 0 x 19
  EXPECT_FLOAT_EQ(font->calculateOptimalScale(L"", {10, 400}), 10.0f);
  // Tab stops of the given size, or of the default one when negative.
  font->setDefaultTabSize(1);
  EXPECT_FLOAT_EQ(font->calculateOptimalScale(L"\tA", {51, 1000}, 4), 1.0f);   // 50 wide
  EXPECT_FLOAT_EQ(font->calculateOptimalScale(L"\tA", {42, 1000}, -1), 2.0f);  // 20 wide
}

// A fitted text keeps the font's size where it fits and shrinks only as far as the box needs.
TEST_F(FlexibleFontLayout, FittedTextShrinksOnlyToItsBox) {
  font->getFontDefintion().lineHeight = 19;
  font->setDefaultScale({1.5f, 1.5f});
  const struct {
    irr::core::rect<s32> box;
    float scale;
  } cases[] = {
      {{0, 0, 400, 80}, 1.5f},   // "7" is 99 x 19: room for more than the default
      {{0, 0, 150, 80}, 1.5f},   // exactly fits once the pixel of slack is counted
      {{0, 0, 100, 80}, 1.0f},   // too narrow: shrinks to the width
      {{0, 0, 400, 10}, 0.5f},   // too low: shrinks to the height
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(fittedTextScale(*font, L"7", c.box), c.scale) << c.box.getWidth();
}

TEST_F(FlexibleFontLayout, FontsWithoutSpaceOrTabUnitStillLayOut) {
  FlexibleFont* bare = new FlexibleFont(manager);
  fonts.push_back(bare);
  addGlyph(bare->getFontDefintion(), 'A', 8, 12, 1, 2, 10);
  Buffer buffer;
  bare->fillMeshBuffer(buffer, L"B\tA A", 4, true, video::SColor(0), 0.0f, nullptr, video::EMT_SOLID, true, true);
  EXPECT_EQ(buffer.Vertices.size(), 8u);  // missing characters are skipped
  EXPECT_EQ(bare->getDimension(L"A\tA").Width, 20u);

  // Tab size 0: a tab advances like a space.
  EXPECT_EQ(font->getDimensionWithTabs(L"A\tA", 0, {1, 1}).Width, 30u);
}
