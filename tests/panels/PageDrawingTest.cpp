/*
 * Checks what the panel manager draws, in which order and into which rectangles, by reading the
 * log and the rectangles that the fakes keep. The fixture puts three panels on page 0 and one on
 * page 1, then loads them. A test changes the state through the manager, draws, and compares. The
 * last test looks at the redraw request instead of the log.
 */
#include "PanelManagerFixture.h"
#include "redrawRequest.h"

#include <functional>
#include <vector>

using irr::core::rect;

namespace {

// The three panels of the page example: the second wants a second on-top pass.
class PageDrawingTest : public PanelManagerTest {
 protected:
  void SetUp() override {
    addPanel(0, 0, "first", 0, 0, 0.5, 0.5);
    addPanel(1, 0, "second", 0.5, 0, 1, 0.5);
    // Set before load, since the factory copies OnTopPasses from the section into the panel it
    // creates.
    config.set("P1", "OnTopPasses", "2");
    addPanel(2, 0, "third", 0, 0.5, 1, 1);
    addPanel(3, 1, "other page", 0, 0, 1, 1);
    load();
    // Calls logged while loading would otherwise stand in front of the expected ones.
    log.calls.clear();
  }
};

TEST_F(PageDrawingTest, ThePageIsDrawnInSectionOrderThenOnTopPassesUntilEveryPanelIsDone) {
  panels->Render();
  // Drawing steps nothing (terrain and weather go on in the frame step, drawn or not).
  const std::vector<std::string> expected = {"menu.render",  "first.render",  "second.render", "third.render",
                                             "first.onTop1", "second.onTop1", "first.onTop2",  "second.onTop2",
                                             "third.onTop2"};
  // A pass stops at the first panel that is not done. In pass 1 "first" is done, "second" (two
  // passes) is not, so "third" is not asked; pass 2 starts again at "first" and gets through.
  EXPECT_EQ(log.calls, expected);
  EXPECT_EQ(menu->renderedOver, rect<int>(0, 0, 1000, 700));
  // The fractions count on the page area, here 1000 by 600, so 0.5 to 1 downwards gives 300 to
  // 600. The menu is given the full height of 700.
  EXPECT_EQ(panel("third")->lastRect, rect<int>(0, 300, 1000, 600));
}

TEST_F(PageDrawingTest, AFullScreenPanelIsDrawnAloneOverThePageAreaAndOnlyOnItsPage) {
  panels->setFullScreenPanel(panel("second"));
  EXPECT_EQ(log.count("first.OnHideGUI"), 1);
  log.calls.clear();
  panels->Render();
  EXPECT_EQ(log.count("first.render") + log.count("third.render"), 0);
  EXPECT_EQ(log.count("second.render"), 1);
  const int buttonHeight = context->getRecommendedButtonHeight();
  // The panel's own fractions are ignored, and the area reaches below the page area's 600, down to
  // the button row.
  EXPECT_EQ(panel("second")->lastRect, rect<int>(0, 0, 1000, 700 - buttonHeight));

  panels->setFullScreenPanel(panel("other page"));
  log.calls.clear();
  panels->Render();
  // "other page" is on page 1 while page 0 is current, so neither it nor the panels of page 0 are
  // drawn.
  EXPECT_EQ(log.endingWith(".render"), std::vector<std::string>{"menu.render"});
  EXPECT_TRUE(log.endingWith(".onTop1").empty());

  log.calls.clear();
  panels->setFullScreenPanel(nullptr);
  EXPECT_TRUE(log.calls.empty());
}

TEST_F(PageDrawingTest, WhileTheManualIsShownNoPanelIsDrawn) {
  panels->getForms().setManualVisible();
  panels->Render();
  // The streamed front() is evaluated only when the check fails, which is when the list has an
  // entry.
  EXPECT_TRUE(log.calls.empty()) << log.calls.front();
}

TEST_F(PageDrawingTest, AnEmptyPageDrawsTheMenuAndRunsNoPass) {
  panels->nextPage();
  panels->nextPage();
  // With pages 0 and 1, going forward wraps 0, 1, 0, and going back from 0 wraps to 1.
  EXPECT_EQ(panels->getCurrentPage(), 0);
  panels->previousPage();
  EXPECT_EQ(panels->getCurrentPage(), 1);
  // Every panel hears of each change, whatever its page.
  EXPECT_EQ(log.count("first.OnPageChange"), 3);
  EXPECT_EQ(log.count("other page.OnPageChange"), 3);

  panels->unload();
  // Moving "other page" to page 2 leaves page 1 without panels, and nextPage stops there.
  config.set("P3", "Page", "2");
  panels->loadPanelSettingsFromIni(&config, nullptr, false, false);
  panels->nextPage();
  log.calls.clear();
  panels->Render();
  EXPECT_EQ(log.calls, std::vector<std::string>{"menu.render"});
}

TEST_F(PageDrawingTest, APreviewScalesTheRequestedPageIntoTheTarget) {
  panels->renderPagePreview(rect<int>(100, 100, 200, 170), -1);
  // There are two pages, so the requested number wraps: -1 gives page 1, and 2 further down gives
  // page 0.
  EXPECT_EQ(log.endingWith(".preview"), std::vector<std::string>{"other page.preview"});
  // A target of 100 by 70 is a tenth of the 1000 by 700 screen, so the page area's 600 becomes 60:
  // from 100 to 160.
  EXPECT_EQ(panel("other page")->previewRect, rect<int>(100, 100, 200, 160));

  log.calls.clear();
  panels->renderPagePreview(rect<int>(0, 0, 500, 350), 2);
  EXPECT_EQ(log.endingWith(".preview"), (std::vector<std::string>{"first.preview", "second.preview", "third.preview"}));
  EXPECT_EQ(panel("third")->previewRect, rect<int>(0, 150, 500, 300));
}

TEST_F(PageDrawingTest, OverlaysAreDrawnAfterTheGUIInTheirChosenRectangles) {
  panels->RenderAfterGUI();
  EXPECT_EQ(log.calls, std::vector<std::string>{"menu.renderAfterGUI"});

  rect<int> custom(10, 20, 110, 120);
  panels->getOverlays().setAttitudeIndicatorOverlay(true, &custom);
  panels->getOverlays().setCompassOverlay(true, nullptr);
  log.calls.clear();
  panels->RenderAfterGUI();
  // The compass comes before the attitude indicator although it was switched on after it.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"menu.renderAfterGUI", "compass.render", "attitude.render"}));
  EXPECT_EQ(attitude->lastRect, custom);

  // While the manual is shown they stand at the top right, the attitude indicator rightmost.
  panels->getForms().setManualVisible();
  panels->RenderAfterGUI();
  const int bh = context->getRecommendedButtonHeight();
  // The custom rectangle gives way to 819 to 985 across; the compass ends where this one begins,
  // at 819.
  EXPECT_EQ(attitude->lastRect, rect<int>(1000 - 166 - 15, bh + 15, 985, 166 + bh + 15));
  EXPECT_EQ(compass->lastRect, rect<int>(1000 - 333 - 15, bh + 15, 1000 - 166 - 15, 166 + bh + 15));
}

// A loop draws the page only when asked: drawing a still page asks for nothing more, and every
// change of what the page shows asks, also when no input event came with it (the knob's zoom).
TEST_F(PageDrawingTest, APageIsDrawnAgainOnlyWhenWhatItShowsChanged) {
  rect<int> custom(10, 20, 110, 120);
  const struct {
    const char* change;
    std::function<void(PanelManager&)> make;
  } cases[] = {
      {"next page", [](PanelManager& p) { p.nextPage(); }},
      {"zoom", [](PanelManager& p) { p.getBroadcast().emitZoomEvent(true); }},
      {"full-screen panel", [this](PanelManager& p) { p.setFullScreenPanel(panel("second")); }},
      {"overlay", [&custom](PanelManager& p) { p.getOverlays().setAttitudeIndicatorOverlay(true, &custom); }},
      {"chart changed", [](PanelManager& p) { p.getBroadcast().OnChartChanged(); }},
      {"sensors changed", [](PanelManager& p) { p.getBroadcast().OnSensorChanged(); }},
      {"reload", [this](PanelManager& p) {
         p.unload();
         p.loadPanelSettingsFromIni(&config, nullptr, false, false);
       }},
  };
  // The cases share one manager, so each starts from what the earlier ones left, such as the page
  // turned by the first.
  for (const auto& c : cases) {
    // Taking a request also clears it; without this, one left from before would be blamed on the
    // drawing.
    takeRedrawRequest();
    panels->Render();
    panels->RenderAfterGUI();
    EXPECT_FALSE(takeRedrawRequest()) << c.change;
    c.make(*panels);
    EXPECT_TRUE(takeRedrawRequest()) << c.change;
  }
}

}  // namespace
