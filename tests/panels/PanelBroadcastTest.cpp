/*
 * Checks whom the broadcast tells of a change: the placed panels, those of the current page, the
 * weather or the menu. The fake pages and the fake weather write to one log, which shows both the
 * receivers and their order. Tests change the current page, the menu or the layout in the fake
 * pages between calls, and the broadcast has to follow what it finds there at the time of the
 * call.
 */
#include "PanelBroadcast.h"
#include "PartFakes.h"
#include "redrawRequest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Two panels on page 0 ("under" placed first) and one on page 1, over pages that need no manager.
class PanelBroadcastTest : public ::testing::Test {
 protected:
  PanelBroadcastTest() {
    pages.place("under", 0, 0);
    pages.place("over", 0, 1);
    pages.place("elsewhere", 1, 2);
    // The request belongs to no object here, so one left by placing panels or by an earlier test
    // is taken first.
    takeRedrawRequest();
  }

  // Declared first and so destroyed last: the fakes write to it, even in the panels' destructors.
  CallLog log;
  FakePages pages{&log};
  FakeWeather weather{&log};
  PanelBroadcast broadcast{pages, &weather};
};

TEST_F(PanelBroadcastTest, EveryNoticeReachesEveryPanelInListOrderWhateverItsPageAndAsksForARedraw) {
  const auto toEveryPanel = [](const std::string& heard) {
    return std::vector<std::string>{"under." + heard, "over." + heard, "elsewhere." + heard};
  };
  std::vector<std::string> chartHeard = toEveryPanel("OnChartChanged");
  // Only a new chart changes the weather's reports too.
  chartHeard.push_back("weather.OnChartChanged");
  const struct {
    const char* what;
    std::function<void(PanelBroadcast&)> tell;
    // The exact log, in order. The fake panel logs a profile by its enum number, so PRESET_2 reads
    // "profile2".
    std::vector<std::string> heard;
  } cases[] = {
      {"a new chart", [](PanelBroadcast& b) { b.OnChartChanged(); }, chartHeard},
      {"a new page", [](PanelBroadcast& b) { b.OnPageChange(); }, toEveryPanel("OnPageChange")},
      {"the panels' GUI hidden", [](PanelBroadcast& b) { b.hideAllPanelGUI(); }, toEveryPanel("OnHideGUI")},
      {"a flying profile", [](PanelBroadcast& b) { b.applyOptimizedSettings(IPanel::PRESET_2); },
       toEveryPanel("profile2")},
  };
  for (const auto& c : cases) {
    log.calls.clear();
    c.tell(broadcast);
    EXPECT_EQ(log.calls, c.heard) << c.what;
    EXPECT_TRUE(takeRedrawRequest()) << c.what;
  }
}

TEST_F(PanelBroadcastTest, APanelEventGoesToThePageCurrentAtEachCallOrToEveryPage) {
  pages.currentPage = 1;
  // The last argument limits the event to the current page; false, as used below, reaches the
  // panels of both pages.
  broadcast.emitPanelEvent("gotoPos", {}, true);
  EXPECT_EQ(log.calls, std::vector<std::string>{"elsewhere.gotoPos"});
  EXPECT_TRUE(takeRedrawRequest());

  log.calls.clear();
  pages.currentPage = 0;
  broadcast.emitZoomEvent(true);
  broadcast.emitZoomEvent(false);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"under.zoom1", "over.zoom1", "under.zoom0", "over.zoom0"}));

  log.calls.clear();
  broadcast.emitPanelEvent("gotoPos", {}, false);
  EXPECT_EQ(log.calls.size(), 3u);
}

TEST_F(PanelBroadcastTest, TheMenuOfTheMomentHearsOfNewSensorsAndNoMenuIsNoFault) {
  // No menu is set yet, so both calls must return without using one.
  broadcast.OnSensorChanged();
  broadcast.OnProcedureChanged();
  EXPECT_EQ(broadcast.getMainMenu(), nullptr);

  FakeMenu menu(0, 600, &log);
  pages.menu = &menu;
  log.calls.clear();
  broadcast.OnSensorChanged();
  EXPECT_EQ(log.calls, std::vector<std::string>{"menu.OnSensorChanged"});
  EXPECT_EQ(broadcast.getMainMenu(), &menu);
  // The menu dies at the end of this test, before the fixture's pages, which must not keep its
  // address.
  pages.menu = nullptr;
}

TEST_F(PanelBroadcastTest, APanelIsValidWhileItIsPlaced) {
  FakePanel stranger("stranger", &log);
  EXPECT_TRUE(broadcast.isValidPanel(pages.panels.front().get()));
  EXPECT_FALSE(broadcast.isValidPanel(&stranger));
  // Removes the panels from the layout while pages.panels still owns them: validity follows the
  // placement, not whether the object is alive.
  pages.layout.removePanels();
  EXPECT_FALSE(broadcast.isValidPanel(pages.panels.front().get()));
}

TEST(PanelBroadcastAlone, WithoutWeatherANewChartReachesThePanelsOnly) {
  CallLog log;
  FakePages pages(&log);
  pages.place("only", 0, 0);
  // The weather is optional, so a null pointer is accepted and the chart notice ends with the
  // panels.
  PanelBroadcast broadcast(pages, nullptr);
  broadcast.OnChartChanged();
  EXPECT_EQ(log.calls, std::vector<std::string>{"only.OnChartChanged"});
}

}  // namespace
