#include "tileGridSize.h"

#include <gtest/gtest.h>

TEST(TileGridSize, SideAndGridByPanelAndTextureLimit) {
  struct Case {
    const char* name;
    irr::core::dimension2du maxTexture;
    int width, height;
    int side, columns, rows;
  };
  const Case cases[] = {
      // 2048 is the power of two nearest 1920; the diagonal 2202.9 plus 270 needs two each way.
      {"full HD panel", {8192, 8192}, 1920, 1080, 2048, 2, 2},
      // The default page's map: 512 lies nearer 720 than 1024 does: three tiles each way for
      // 957.2 + 180.
      {"the default page's map", {8192, 8192}, 640, 720, 512, 3, 3},
      // Capped by the texture limit, the grid grows: 2202.9 + 270 over 1024 needs 3, 3840 needs 4.
      {"a small texture limit", {1024, 2048}, 1920, 1080, 1024, 4, 3},
      // The largest power of two within 1000 is 512.
      {"a limit that is no power of two", {1000, 2048}, 1920, 1080, 512, 8, 5},
      {"a panel of one pixel", {4096, 4096}, 1, 1, 64, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TileGridSize grid = tileGridSize(c.maxTexture, c.width, c.height);
    EXPECT_EQ(grid.side, c.side);
    EXPECT_EQ(grid.columns, c.columns);
    EXPECT_EQ(grid.rows, c.rows);
  }
}
