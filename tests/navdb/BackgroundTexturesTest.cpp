/*
 * Drives an ExtendedChart over a temporary image folder and checks which textures it serves, keeps
 * and releases. A request goes from the chart through BackgroundTextures to the fake loader, which
 * records the path and holds the load back until deliverAll runs, so a test decides when images
 * arrive. The texture list of the null driver then shows what is really held, independent of what
 * the caches answer. Descriptions and images have to be installed before the chart is opened. One
 * test without the fixture covers the ordering of tile indices.
 */
#include "BackgroundFixtures.h"
#include "BackgroundTextures.h"
#include "ChartHome.h"
#include "NavdbFakes.h"
#include "OSMTileIndex.h"
#include "backgroundDescription.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

namespace {

// Members are destroyed in reverse order of declaration, so the texture cache goes first, while
// the loader and the driver it was given still exist. The chart is a local of the test body and is
// gone before that.
class BackgroundTexturesTest : public ::testing::Test {
 protected:
  BackgroundTexturesTest() : loader(null.driver()) { useTextures(&loader); }

  // Replaces the cache and then points the services at the new one, as they would otherwise keep
  // the address of the destroyed object. Call it before home.open(), while no chart uses the old
  // cache.
  void useTextures(ITextureLoader* from) {
    textures = std::make_unique<BackgroundTextures>(80, from, null.driver());
    home.services.textures = textures.get();
  }

  std::string images() const { return home.path("Images") + "/"; }
  // For "V", "vfr_" and 100 this is Images/V_Backgrounds/vfr_100.png below the home, the exact
  // spelling in which the loader is asked and the driver lists the texture.
  std::string imageOf(const std::string& vendor, const char* prefix, int area) const {
    return images() + vendor + "_Backgrounds/" + prefix + std::to_string(area) + ".png";
  }

  // A description of the vendor in the image folder with an image file for every area.
  void install(const std::string& vendor, IArea::BgType kind, const std::list<int>& areas,
               const std::string& name = "") {
    for (const int area : areas) home.tmp.write(imageOf(vendor, bgImagePrefix(kind), area), "png");
    // A separate file name lets one vendor have two descriptions, such as V.bg and Vifr.bg. A
    // failed assertion leaves only this helper, and the test body runs on.
    ASSERT_TRUE(writeBgFile(images() + (name.empty() ? vendor : name) + ".bg", vendor, kind, false, areas));
  }

  // findTexture looks the name up without loading it, so this check changes neither the driver nor
  // the order of use in the caches.
  bool driverHolds(const std::string& path) const { return null.driver()->findTexture(path.c_str()) != nullptr; }

  NullDevice null;
  ChartHome home;
  FakeTextureLoader loader;
  std::unique_ptr<BackgroundTextures> textures;
};

}  // namespace

TEST_F(BackgroundTexturesTest, RequestsReturnNullUntilTheImageHasArrived) {
  install("V", IArea::VFR, {100});
  const std::unique_ptr<ExtendedChart> chart = home.open();
  EXPECT_EQ(chart->getTexture(IArea::VFR, 100), nullptr);
  EXPECT_EQ(loader.requested, std::vector<std::string>{imageOf("V", "vfr_", 100)});
  EXPECT_EQ(chart->getTexture(IArea::VFR, 100), nullptr);
  EXPECT_EQ(loader.requested.size(), 1u) << "a request while loading starts no second load";

  loader.deliverAll();
  irr::video::ITexture* texture = chart->getTexture(IArea::VFR, 100);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(chart->getTexture(IArea::VFR, 100), texture);

  // No vendor lists these: nothing is cached, so every request looks again, and nothing loads.
  EXPECT_EQ(chart->getTexture(IArea::IFR, 100), nullptr);
  EXPECT_EQ(chart->getTexture(IArea::VFR, 101), nullptr);
  // Kind values outside the enumeration, one of them negative, have to be answered with null as
  // well.
  EXPECT_EQ(chart->getTexture(static_cast<IArea::BgType>(5), 100), nullptr);
  EXPECT_EQ(chart->getTexture(static_cast<IArea::BgType>(-1), 100), nullptr);
  EXPECT_EQ(loader.requested.size(), 1u);
  EXPECT_EQ(textures->getBackgroundCount(IArea::IFR), 0);
}

TEST_F(BackgroundTexturesTest, TheLeastRecentlyUsedAreaIsEvictedWithItsTexture) {
  std::list<int> areas;
  // These are 81 areas, 1000 to 1080, one more than the cache holds for a kind.
  for (int area = 1000; area < 1081; ++area) areas.push_back(area);
  install("V", IArea::VFR, areas);
  install("V", IArea::IFR, {1000}, "Vifr");
  const std::unique_ptr<ExtendedChart> chart = home.open();
  ASSERT_EQ(textures->getBackgroundCapacity(IArea::VFR), 80);

  // This is the oldest request of all, so it would be the first to go if the kinds shared one
  // cache.
  chart->getTexture(IArea::IFR, 1000);
  // Areas 1000 to 1079 fill the 80 places exactly, and nothing is evicted yet.
  for (int area = 1000; area < 1080; ++area) chart->getTexture(IArea::VFR, area);
  loader.deliverAll();
  // 1000 is used again, so 1001 is now the least recently used.
  ASSERT_NE(chart->getTexture(IArea::VFR, 1000), nullptr);
  // Asked of the driver and not of the chart, because a request would make 1001 recently used and
  // spoil the eviction below.
  ASSERT_TRUE(driverHolds(imageOf("V", "vfr_", 1001)));

  chart->getTexture(IArea::VFR, 1080);
  EXPECT_EQ(textures->getBackgroundCount(IArea::VFR), 80);
  EXPECT_FALSE(driverHolds(imageOf("V", "vfr_", 1001))) << "the evicted texture leaves the driver at once";
  EXPECT_TRUE(driverHolds(imageOf("V", "vfr_", 1000)));
  EXPECT_NE(chart->getTexture(IArea::IFR, 1000), nullptr) << "other kinds keep theirs";

  // A texture that arrives for an area evicted meanwhile is removed at once.
  chart->getTexture(IArea::VFR, 1001);  // evicts 1002, queues 1001
  // Delivers 1001 now, so that 1002 is the only load under way after the next request.
  loader.deliverAll();
  chart->getTexture(IArea::VFR, 1002);  // evicts 1003, queues 1002
  // Uses 1004 to 1080 again, followed by 1000 and 1001, which leaves 1002 as the least recently
  // used of the 80 although it came in last.
  for (int area = 1004; area < 1081; ++area) chart->getTexture(IArea::VFR, area);
  chart->getTexture(IArea::VFR, 1000);
  chart->getTexture(IArea::VFR, 1001);
  chart->getTexture(IArea::VFR, 1003);  // evicts 1002 while it loads
  loader.deliverAll();
  EXPECT_FALSE(driverHolds(imageOf("V", "vfr_", 1002)));
  EXPECT_TRUE(driverHolds(imageOf("V", "vfr_", 1003)));
}

TEST_F(BackgroundTexturesTest, ClearingAndLowMemoryReleaseBackgroundsButNotTiles) {
  install("V", IArea::VFR, {100});
  // The tile path is zoom, x, y while the index is written x, y, zoom, so {5, 0, 3} below is this
  // file.
  home.tmp.write("Images/tiles/3/5/0.png", "png");
  const std::unique_ptr<ExtendedChart> chart = home.open();
  chart->getTexture(IArea::VFR, 100);
  chart->getTileTexture({5, 0, 3});
  loader.deliverAll();
  ASSERT_TRUE(driverHolds(imageOf("V", "vfr_", 100)));

  chart->deleteCache();
  EXPECT_FALSE(driverHolds(imageOf("V", "vfr_", 100)));
  EXPECT_TRUE(driverHolds(images() + "tiles/3/5/0.png"));
  EXPECT_EQ(textures->getBackgroundCapacity(IArea::VFR), 80);

  std::vector<int> capacities;
  for (int i = 0; i < 9; ++i) {
    chart->OnMustFreeMemory();
    capacities.push_back(textures->getBackgroundCapacity(IArea::IFRH));
  }
  // Each call keeps nine tenths, rounded down: 80 gives 72, then 64.8 becomes 64 and 57.6 becomes
  // 57. The ninth call would give 28 from 32, but the capacity does not fall below 32.
  EXPECT_EQ(capacities, (std::vector<int>{72, 64, 57, 51, 45, 40, 36, 32, 32}));
  EXPECT_EQ(textures->getTileCapacity(), 320);
  EXPECT_TRUE(driverHolds(images() + "tiles/3/5/0.png"));

  // Forgetting the descriptions also forgets their textures.
  chart->getTexture(IArea::VFR, 100);
  loader.deliverAll();
  chart->deleteBackgrounds();
  EXPECT_FALSE(driverHolds(imageOf("V", "vfr_", 100)));
  EXPECT_EQ(chart->getTexture(IArea::VFR, 100), nullptr);
  // Null alone could also mean a load under way; the empty queue shows that no description was
  // found.
  EXPECT_EQ(loader.pending.size(), 0u);
}

TEST_F(BackgroundTexturesTest, TilesComeFromTheTileFolderAndMissingOnesAreNotAskedForAgain) {
  home.tmp.write("Images/tiles/12/2145/1434.png", "png");
  const std::unique_ptr<ExtendedChart> chart = home.open();
  const OSMTileIndex present{2145, 1434, 12};
  EXPECT_EQ(chart->getTileTexture(present), nullptr);
  EXPECT_EQ(chart->getTileTexture({4, 4, 3}), nullptr);
  // The loader is asked for the tile 3/4/4 too although it has no file, so a missing tile shows
  // only when its load comes back empty.
  EXPECT_EQ(loader.requested,
            (std::vector<std::string>{images() + "tiles/12/2145/1434.png", images() + "tiles/3/4/4.png"}));
  loader.deliverAll();
  EXPECT_NE(chart->getTileTexture(present), nullptr);
  // The failed load is remembered, so these three requests start no further one.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(chart->getTileTexture({4, 4, 3}), nullptr);
  EXPECT_EQ(loader.requested.size(), 2u);
}

TEST(OSMTileIndexTest, OrderedByZoomThenXThenY) {
  EXPECT_TRUE((OSMTileIndex{5, 0, 3} < OSMTileIndex{0, 0, 4}));
  EXPECT_FALSE((OSMTileIndex{0, 0, 4} < OSMTileIndex{5, 0, 3}));
  EXPECT_TRUE((OSMTileIndex{1, 9, 4} < OSMTileIndex{2, 0, 4}));
  EXPECT_TRUE((OSMTileIndex{1, 1, 4} < OSMTileIndex{1, 2, 4}));
  // A signed 32-bit comparison would read 0x80000000 as negative and put it first.
  EXPECT_TRUE((OSMTileIndex{0x7FFFFFFF, 0, 4} < OSMTileIndex{0x80000000u, 0, 4})) << "compared unsigned";
  // An index must not be less than itself, or ordered containers could not recognise equal keys.
  EXPECT_FALSE((OSMTileIndex{1, 1, 4} < OSMTileIndex{1, 1, 4}));
  // Zoom 200 has to count as more than 1; read as a signed byte it would be -56.
  EXPECT_TRUE((OSMTileIndex{200, 0, 1} < OSMTileIndex{0, 0, 200}));
}

TEST_F(BackgroundTexturesTest, TexturesArrivingAfterTheDatabaseIsGoneAreReleased) {
  install("V", IArea::VFR, {100});
  home.tmp.write("Images/tiles/1/0/0.png", "png");
  std::unique_ptr<ExtendedChart> chart = home.open();
  chart->getTexture(IArea::VFR, 100);
  chart->getTileTexture({0, 0, 1});
  // The chart goes before the cache it works with, and both loads are still queued in the loader
  // at this point.
  chart.reset();
  textures.reset();
  const irr::u32 before = null.driver()->getTextureCount();
  loader.deliverAll();
  // An equal count means that neither the background nor the tile stayed in the driver, where no
  // cache would be left to release it.
  EXPECT_EQ(null.driver()->getTextureCount(), before);
  EXPECT_FALSE(driverHolds(imageOf("V", "vfr_", 100)));
}

TEST_F(BackgroundTexturesTest, WithoutALoaderNothingIsCached) {
  install("V", IArea::VFR, {100});
  useTextures(nullptr);
  const std::unique_ptr<ExtendedChart> chart = home.open();
  EXPECT_EQ(chart->getTexture(IArea::VFR, 100), nullptr);
  EXPECT_EQ(chart->getTileTexture({0, 0, 1}), nullptr);
  // The request leaves no entry behind that would wait for an image.
  EXPECT_EQ(textures->getBackgroundCount(IArea::VFR), 0);
}
