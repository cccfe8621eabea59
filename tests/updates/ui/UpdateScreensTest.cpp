// What the download manager does to the running program once packages arrived: the terrain thread
// held while terrain files are replaced and the terrain prepared at once, and OK on the box that
// says every download is finished putting the new chart data to use.

#include "DownloadScreensFixture.h"
#include "ITerrainManager.h"

#include <IGUIEnvironment.h>
#include <IrrlichtDevice.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Keeps the calls that hold, free and prepare the terrain, in their order.
struct UpdateScreensTerrain : ITerrainManager {
  void Update() override {}
  void setPauseThreadRequest(bool pause) override { calls.push_back(pause ? "ask to pause" : "ask to go on"); }
  void pauseThread(bool pause) override { calls.push_back(pause ? "pause and wait" : "go on"); }
  void dirtyCheck(bool force) override { calls.push_back(force ? "prepare changed tiles" : "prepare once"); }
  void OnMustFreeMemory() override {}
  float getCurrentElevation(bool) override { return 0; }
  void requestTerrainImage(IPanel*, const ChartPosition&, const ChartPosition&, irr::video::IImage*) override {}
  void deleteTerrainImageRequestsFromCaller(IPanel*) override {}
  void requestHeightPoints(PointCall*) override {}
  std::vector<std::string> calls;
};

class UpdateScreensTest : public ::testing::Test, public DownloadScreensHome {
 protected:
  UpdateScreensTest() : DownloadScreensHome(createNullDevice(1280, 800), true) {}

  // The box opened last, as the GUI root holds it.
  irr::gui::IGUIElement* lastBox() const {
    const auto& children = device->getGUIEnvironment()->getRootGUIElement()->getChildren();
    return children.empty() ? nullptr : *children.getLast();
  }
};

}  // namespace

// Terrain files are replaced only while the terrain thread stands; once the batch ends, the thread
// goes on and the changed tiles are prepared before the backgrounds are read again.
TEST_F(UpdateScreensTest, InstalledTerrainIsPreparedAtOnceAfterTheThreadWasHeld) {
  UpdateScreensTerrain terrain;
  UpdateScreenServices services;
  services.terrain = [&terrain] { return &terrain; };
  services.reloadChangedData = [&terrain] { terrain.calls.push_back("backgrounds"); };
  std::unique_ptr<UpdateScreens> screens = updateScreens(services);
  IUpdateView& view = *screens;
  view.pauseTerrain(true);
  view.pauseTerrain(false);
  view.reloadChangedData();
  EXPECT_EQ(terrain.calls,
            (std::vector<std::string>{"pause and wait", "go on", "prepare changed tiles", "backgrounds"}));

  // Without a database there is no terrain to hold.
  services.terrain = [] { return nullptr; };
  std::unique_ptr<UpdateScreens> without = updateScreens(services);
  static_cast<IUpdateView&>(*without).pauseTerrain(true);
  static_cast<IUpdateView&>(*without).reloadChangedData();
  EXPECT_EQ(terrain.calls.back(), "backgrounds");
}

// OK on "All downloads are finished" ends what reads the open chart data, gives the downloaded
// chart files their names, opens the data anew and asks for the offer again, which changed.
TEST_F(UpdateScreensTest, OkOnTheFinishedDownloadsOpensTheNewChartDataInTheSameRun) {
  home.write("data/data.ini", "SubId = pilot@example.org\n");
  const std::string downloaded = home.file("ChartData/Demo_Area/Names.dat.000");
  const std::string named = home.file("ChartData/Demo_Area/Names.dat");
  home.write("ChartData/Demo_Area/Names.dat.000", "names");
  home.write("data/datRenames", downloaded + "\n");
  std::vector<std::string> steps;
  UpdateScreenServices services;
  services.closeChartData = [&] { steps.push_back(std::filesystem::exists(named) ? "close, renamed" : "close"); };
  services.openChartData = [&] { steps.push_back(std::filesystem::exists(named) ? "open, renamed" : "open"); };
  std::unique_ptr<UpdateScreens> screens = updateScreens(services);
  static_cast<IUpdateView&>(*screens).offerReload();
  irr::gui::IGUIElement* box = lastBox();
  ASSERT_NE(box, nullptr);
  // Another box's answer is not this one's.
  screens->processEvent(guiEventOf(device->getGUIEnvironment()->getRootGUIElement(), irr::gui::EGET_MESSAGEBOX_OK));
  EXPECT_TRUE(steps.empty());

  screens->processEvent(guiEventOf(box, irr::gui::EGET_MESSAGEBOX_OK));
  EXPECT_EQ(steps, (std::vector<std::string>{"close", "open, renamed"}));
  EXPECT_EQ(TempDir::read(named), "names");
  service.forget();
  screens->update();
  EXPECT_EQ(service.methods(), std::vector<std::string>{"getSubscriptionData"});
  // Answered once.
  screens->processEvent(guiEventOf(box, irr::gui::EGET_MESSAGEBOX_OK));
  EXPECT_EQ(steps.size(), 2u);
}
