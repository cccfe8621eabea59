#include "ImageCall.h"
#include "TerrainFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class TerrainImageTest : public TerrainTest {
 protected:
  // A request over the rectangle with its own pixels.
  ImageCall request(ChartPosition first, ChartPosition second, unsigned int width, unsigned int height) {
    pixels.assign(static_cast<size_t>(width) * height, 0x12345678u);
    ImageCall call;
    call.first = first;
    call.second = second;
    call.pixels = pixels.data();
    call.width = width;
    call.height = height;
    return call;
  }
  static int code(uint32_t pixel) { return static_cast<int>(pixel & 0xffff); }
  static int alpha(uint32_t pixel) { return static_cast<int>(pixel >> 24); }
  static int red(uint32_t pixel) { return static_cast<int>(pixel >> 16 & 0xff); }

  std::vector<uint32_t> pixels;
};

struct Rgb {
  int a, r, g, b;
  bool operator==(const Rgb& o) const { return a == o.a && r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
};

Rgb rgb(uint32_t colour) {
  return {static_cast<int>(colour >> 24), static_cast<int>(colour >> 16 & 0xff), static_cast<int>(colour >> 8 & 0xff),
          static_cast<int>(colour & 0xff)};
}

std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << c.a << "," << c.r << "," << c.g << "," << c.b; }

}  // namespace

// Images of 800 by 800 pixels over half a degree ask for the one-degree tiles.
TEST_F(TerrainImageTest, PixelsCarryTheHeightCodeAndTheNormal) {
  ASSERT_TRUE(terrain.write(8, 47, terraintiles::flat(8848)));
  ASSERT_TRUE(terrain.write(9, 47, terraintiles::ramp(-400, 800)));
  ImageCall everest = request({8.2, 47.8}, {8.8, 47.2}, 800, 800);
  fillTerrainImage(terrain.root.get(), everest);
  EXPECT_EQ(code(pixels[5]), 20848);
  EXPECT_EQ(alpha(pixels[5]), 128);  // flat: the normal points up, 0.5 * 0 + 0.5 of 255
  EXPECT_EQ(red(pixels[5]), 128);
  EXPECT_FALSE(everest.allUndefined);
  EXPECT_EQ(everest.minimumHeight, 8848);
  EXPECT_EQ(everest.maximumHeight, 8848);
  ImageCall slope = request({9.0 + 1e-6, 47.8}, {9.5, 47.2}, 800, 800);
  fillTerrainImage(terrain.root.get(), slope);
  EXPECT_EQ(code(pixels[0]), 11600);
  EXPECT_EQ(code(pixels[799]), 11600 + 600);
  // Rising eastwards: the normal's east component is negative, so alpha is below the middle; the
  // north component is 0.
  EXPECT_LT(alpha(pixels[400 * 800 + 400]), 128);
  EXPECT_EQ(red(pixels[400 * 800 + 400]), 128);
  EXPECT_NEAR(slope.averageHeight, -100, 1);
}

TEST_F(TerrainImageTest, NarrowImagesAndOtherFormatsAreLeftAlone) {
  ImageCall column = request({8.2, 47.8}, {8.8, 47.2}, 1, 5);
  fillTerrainImage(terrain.root.get(), column);
  EXPECT_EQ(pixels[0], 0x12345678u);
  EXPECT_TRUE(column.allUndefined);
  EXPECT_EQ(column.minimumHeight, 40000);
  EXPECT_EQ(column.maximumHeight, -40000);
  ImageCall other;
  other.width = other.height = 4;
  fillTerrainImage(terrain.root.get(), other);
  EXPECT_TRUE(other.allUndefined);
  EXPECT_EQ(other.maximumHeight, 0);
}

// Without terrain data every pixel is height 0. Over open sea the heights are known (0), so the
// image is not undefined there once the lookup enters a node that lies wholly in the sea.
TEST_F(TerrainImageTest, AreasWithoutDataAndOpenSeaAreHeightZero) {
  const struct {
    ChartPosition first, second;
    bool undefined;
  } cases[] = {{{8.2, 47.8}, {8.8, 47.2}, true}, {{330.2, 30.8}, {330.8, 30.2}, false}};
  for (const auto& c : cases) {
    ImageCall call = request(c.first, c.second, 200, 200);
    fillTerrainImage(terrain.root.get(), call);
    for (const uint32_t pixel : pixels) ASSERT_EQ(code(pixel), 12000);
    EXPECT_EQ(call.allUndefined, c.undefined);
    EXPECT_EQ(call.minimumHeight, 0);
    EXPECT_EQ(call.maximumHeight, 0);
    EXPECT_EQ(call.averageHeight, 0);
  }
}

TEST(TerrainColor, WaterRampAndWarnings) {
  // Water at full brightness whatever the range.
  for (const float d : {100.0f, 2000.0f}) EXPECT_EQ(rgb(calcTerrainColor(5000, 0, d / 2, d, false, false)), (Rgb{255, 0, 80, 145}));
  // As the profile colours: far below the aircraft, no tint for any height up to the top.
  for (float h = 10; h <= 1000; h += 90) {
    const Rgb colour = rgb(calcTerrainColor(2000, h, 500, 1000, true, false));
    EXPECT_EQ(colour.a, 255);
    EXPECT_EQ(colour, rgb(calcTerrainColor(2000, h, 500, 1000, false, false)));
  }
  // Red at 30 m of clearance and below; yellow at 183 m; nothing beyond.
  const Rgb base = rgb(calcTerrainColor(100000, 1000, 500, 1000, true, false));
  const Rgb red = rgb(calcTerrainColor(1030, 1000, 500, 1000, true, false));
  EXPECT_GT(red.r, base.r);
  EXPECT_LT(red.g, 60);
  const Rgb yellow = rgb(calcTerrainColor(1183, 1000, 500, 1000, true, false));
  EXPECT_GT(yellow.g, 150);
  EXPECT_EQ(rgb(calcTerrainColor(1183.5, 1000, 500, 1000, true, false)), base);
  // With the overlay: half-opaque within the band, see-through land and translucent water outside.
  EXPECT_EQ(rgb(calcTerrainColor(1100, 1000, 500, 1000, true, true)).a, 192);
  EXPECT_EQ(rgb(calcTerrainColor(9000, 1000, 500, 1000, true, true)).a, 0);
  EXPECT_EQ(rgb(calcTerrainColor(9000, 0, 500, 1000, true, true)).a, 128);
  // Without the shader the dimmer tint warns of terrain near the aircraft's height either way.
  EXPECT_NE(rgb(calcTerrainColor(900, 1000, 500, 1000, false, false, false)), base);
  EXPECT_EQ(rgb(calcTerrainColor(900, 1000, 500, 1000, false, false, true)), base);
}

// The literal relative height divides by zero where the range's top is its middle, and by the top
// where that is 0 over a wide range: the colour is then the lowest land colour, never undefined.
TEST(TerrainColor, DegenerateRangesGiveTheLowestLandColour) {
  EXPECT_EQ(rgb(calcTerrainColor(5000, 400, 300, 300, false, false)), (Rgb{255, 16, 27, 11}));
  EXPECT_EQ(rgb(calcTerrainColor(5000, 400, -400, 0, false, false)), (Rgb{255, 40, 67, 27}));
}
