#include "BackgroundFixtures.h"
#include "BackgroundTextures.h"
#include "ChartHome.h"
#include "ConcurrentImageLoader.h"
#include "backgroundDescription.h"
#include "timing.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

namespace {

constexpr int AREAS = 40;
constexpr int FIRST_AREA = 3000;
// Bounds the wait for the loader's thread; a pass takes milliseconds.
constexpr int MAX_WAIT_MS = 20000;

// The database on the NULL driver with the program's image loader and a package of small images.
class BackgroundLoadingTest : public ::testing::Test {
 protected:
  BackgroundLoadingTest()
      : loader(new ConcurrentImageLoader(null.device)),
        textures(std::make_unique<BackgroundTextures>(80, loader.get(), null.driver())) {
    home.services.textures = textures.get();
    home.tmp.write("Images/V_Backgrounds/.keep", "");
    std::list<int> areas;
    for (int area = FIRST_AREA; area < FIRST_AREA + AREAS; ++area) {
      writePlainPNG(null.driver(), imageOf(area), irr::video::SColor(255, 0, 0, 255));
      areas.push_back(area);
    }
    EXPECT_TRUE(writeBgFile(home.path("Images/V.bg"), "V", IArea::VFR, false, areas));
  }

  std::string imageOf(int area) const { return home.path("Images/V_Backgrounds/vfr_" + std::to_string(area) + ".png"); }

  // Runs the loader's per-frame delivery until every request made so far has been delivered:
  // deliveries keep the order of the requests, so a last request of our own marks the end.
  void deliverEverything() {
    bool done = false;
    loader->loadImage(imageOf(FIRST_AREA), [&done](irr::video::IImage* image) {
      if (image) image->drop();
      done = true;
    });
    for (int waited = 0; !done && waited < MAX_WAIT_MS; ++waited) {
      delay(1);
      loader->update();
    }
    ASSERT_TRUE(done);
  }

  NullDevice null;
  ChartHome home;
  std::unique_ptr<ConcurrentImageLoader> loader;
  std::unique_ptr<BackgroundTextures> textures;
};

}  // namespace

TEST_F(BackgroundLoadingTest, TexturesArriveInALaterFrame) {
  const std::unique_ptr<ExtendedChart> chart = home.open();
  EXPECT_EQ(chart->getTexture(IArea::VFR, FIRST_AREA), nullptr);
  EXPECT_EQ(chart->getTileTexture({1, 2, 3}), nullptr);
  deliverEverything();
  irr::video::ITexture* texture = chart->getTexture(IArea::VFR, FIRST_AREA);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(null.driver()->findTexture(imageOf(FIRST_AREA).c_str()), texture);
  EXPECT_EQ(chart->getTileTexture({1, 2, 3}), nullptr) << "no such tile file";
}

TEST_F(BackgroundLoadingTest, LoadsStillQueuedWhenTheDatabaseGoesAreReleased) {
  const irr::u32 before = null.driver()->getTextureCount();
  std::unique_ptr<ExtendedChart> chart = home.open();
  for (int area = FIRST_AREA; area < FIRST_AREA + AREAS; ++area) chart->getTexture(IArea::VFR, area);
  chart.reset();
  textures.reset();
  deliverEverything();
  EXPECT_EQ(null.driver()->getTextureCount(), before);
}

// The program's own order at its end: the database and its textures first, then the loader, with no
// frame between.
TEST_F(BackgroundLoadingTest, TearDownWithLoadsStillQueued) {
  std::unique_ptr<ExtendedChart> chart = home.open();
  for (int area = FIRST_AREA; area < FIRST_AREA + AREAS; ++area) chart->getTexture(IArea::VFR, area);
  chart->getTileTexture({1, 2, 3});
  chart.reset();
  textures.reset();
  loader.reset();
}
