#include "fisbNexrad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FISBNexrad, BlockPlaces) {
  struct Case {
    unsigned block;
    bool southern;
    int scale;
    double north, west, height, width;
  } cases[] = {
      {0, false, 0, 4, 0, 4, 48},
      {451, false, 0, 8, 48, 4, 48},
      {449, false, 0, 4, -48, 4, 48},            // the last of a row lies west of Greenwich
      {600 * 450 + 297, false, 0, 2404, -7344, 4, 48},  // 40 N 122.4 W
      {405000, false, 0, 3604, 0, 4, 96},        // above 60 degrees the blocks are twice as wide
      {405000 + 225 + 224, false, 0, 3608, -96, 4, 96},
      {451, true, 0, -4, 48, 4, 48},
      {0, false, 1, 20, 0, 20, 240},
      {0, false, 2, 36, 0, 36, 432},
  };
  for (const Case& c : cases) {
    const FISBBlockPlace place = fisbBlockPlace(c.block, c.southern, c.scale);
    EXPECT_DOUBLE_EQ(place.north, c.north) << c.block;
    EXPECT_DOUBLE_EQ(place.west, c.west) << c.block;
    EXPECT_DOUBLE_EQ(place.height, c.height) << c.block;
    EXPECT_DOUBLE_EQ(place.width, c.width) << c.block;
  }
}

namespace {

std::string nexradDumpOf(int product, const std::vector<uint8_t>& payload) {
  UATFISBHeader header;
  header.product_id = static_cast<uint16_t>(product);
  header.hours = 13;
  header.minutes = 5;
  header.payload = payload.data();
  header.length = static_cast<uint16_t>(payload.size());
  return describeNexrad(header);
}

}  // namespace

TEST(FISBNexrad, RunLengthBlocksGiveTheirBins) {
  // Block 270297 (0x41FD9) at scale 1: ten bins of 3, 32 of 0, two of 7; the rest read 0.
  const std::string bins = std::string(10, '3') + std::string(32, '0') + "77" + std::string(84, '0');
  EXPECT_EQ(nexradDumpOf(64, {0x94, 0x1f, 0xd9, 0x4b, 0xf8, 0x0f}),
            "NEXRAD CONUS 13:05 1 2420 -7344 20 240 " + bins + "\n");
  // Runs past the block's 128 bins are cut.
  EXPECT_EQ(nexradDumpOf(63, {0x80, 0, 0, 0xfd, 0xfd, 0xfd, 0xfd, 0xfd}),
            "NEXRAD Regional 13:05 0 4 0 4 48 " + std::string(128, '5') + "\n");
}

TEST(FISBNexrad, EmptyBlockListsGiveAnEmptyLineEach) {
  // The first block, +1 and +3 from byte 3, +5 and +12 from the bitmap byte.
  const std::string text = nexradDumpOf(64, {0x00, 0x00, 0x00, 0x51, 0x81});
  const std::string zeros(128, '0');
  EXPECT_EQ(text, "NEXRAD CONUS 13:05 0 4 0 4 48 " + zeros + "\nNEXRAD CONUS 13:05 0 4 48 4 48 " + zeros +
                      "\nNEXRAD CONUS 13:05 0 4 144 4 48 " + zeros + "\nNEXRAD CONUS 13:05 0 4 240 4 48 " + zeros +
                      "\nNEXRAD CONUS 13:05 0 4 576 4 48 " + zeros + "\n");
  // A bitmap longer than the payload is read as far as it goes.
  EXPECT_EQ(nexradDumpOf(64, {0x00, 0x00, 0x00, 0x0f}), "NEXRAD CONUS 13:05 0 4 0 4 48 " + zeros + "\n");
}

TEST(FISBNexrad, OtherProductsAndShortPayloadsGiveNothing) {
  EXPECT_EQ(nexradDumpOf(8, {0x80, 0, 0, 0x0c}), "");
  EXPECT_EQ(nexradDumpOf(64, {0x80, 0}), "");
}
