#include "tileGridSize.h"

#include <gtest/gtest.h>

TEST(TileGridSize, SideAndGridByScreenPanelAndTextureLimit) {
  struct Case {
    const char* name;
    irr::core::dimension2du screen, maxTexture;
    int width, height;
    int side, columns, rows;
  };
  const Case cases[] = {
      // a = 2 * 2048 (diagonal 2202), b = 4096 (3840 lies nearer 4096 than 2048).
      {"full HD screen and panel", {1920, 1080}, {8192, 8192}, 1920, 1080, 4096, 1, 1},
      // a = 2 * 1024, b = 2048 (2560 lies nearer 2048).
      {"the default page's map", {1280, 720}, {8192, 8192}, 640, 720, 2048, 1, 1},
      // 3072 lies halfway between 2048 and 4096: the larger.
      {"a tie between two powers", {1536, 900}, {8192, 8192}, 1536, 900, 4096, 1, 1},
      // Capped by the texture limit, the grid grows: 2202 + 270 over 1024 needs 3.
      {"a small texture limit", {1920, 1080}, {1024, 2048}, 1920, 1080, 1024, 4, 3},
      {"a panel of one pixel", {800, 480}, {4096, 4096}, 1, 1, 2048, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TileGridSize grid = tileGridSize(c.screen, c.maxTexture, c.width, c.height);
    EXPECT_EQ(grid.side, c.side);
    EXPECT_EQ(grid.columns, c.columns);
    EXPECT_EQ(grid.rows, c.rows);
  }
}
