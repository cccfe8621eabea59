/*
 * Checks how the panel manager takes its panels down and builds them again when the screen turns,
 * on unloading, and on a screen change before any load. The fixture loads a landscape and a
 * portrait layout from one configuration, and turnTo then switches between them. Panel labels and
 * the call log show which layout is in place.
 */
#include "IManualView.h"
#include "PanelManagerFixture.h"

#include <IGUIWindow.h>
#include <IVideoDriver.h>

#include <vector>

namespace {

// Landscape pages 0 to 3 and portrait pages 0 and 1.
class ReloadTest : public PanelManagerTest {
 protected:
  void SetUp() override {
    for (int page = 0; page < 4; ++page) addPanel(page, page, "landscape " + std::to_string(page), 0, 0, 1, 1);
    addPanel(4, 0, "portrait 0", 0, 0, 1, 1, 0, true);
    addPanel(5, 1, "portrait 1", 0, 0, 1, 1, 0, true);
    load();
  }
  void turnTo(unsigned width, unsigned height) {
    // The order matters: the driver takes the new size first, the context recalculates what
    // depends on it, and then the manager rebuilds for that screen.
    device->getVideoDriver()->OnResize(irr::core::dimension2du(width, height));
    context->calculateScreenDependentParams();
    panels->OnScreenChanged(&config);
  }
  // The page must exist in the loaded layout, or the loop does not end.
  void showPage(int page) {
    while (panels->getCurrentPage() != page) panels->nextPage();
  }
};

TEST_F(ReloadTest, ATurnOfTheScreenKeepsThePageWhereTheNewLayoutHasIt) {
  showPage(1);
  turnTo(700, 1000);
  EXPECT_NE(panel("portrait 1"), nullptr);
  EXPECT_EQ(panel("landscape 1"), nullptr);
  EXPECT_EQ(panels->getCurrentPage(), 1);
  EXPECT_EQ(log.count("weather.OnScreenChanged"), 1);
  EXPECT_FALSE(context->isResizeLocked());

  turnTo(1000, 700);
  // Portrait has only pages 0 and 1, so page 3 cannot be kept and the turn falls back to page 0.
  showPage(3);
  turnTo(700, 1000);
  EXPECT_EQ(panels->getCurrentPage(), 0);
}

TEST_F(ReloadTest, TheManualWindowIsBuiltAnewForTheNewScreen) {
  panels->getForms().setManualVisible();
  turnTo(700, 1000);
  EXPECT_FALSE(panels->getForms().isManualVisible());
  ASSERT_NE(panels->getForms().getManualView(), nullptr);
  EXPECT_EQ(panels->getForms().getManualView()->getParent()->getAbsolutePosition(),
            irr::core::rect<int>(0, 0, 699, 999));
}

TEST_F(ReloadTest, UnloadingDeletesThePanelsInOrder) {
  // Drops the calls logged while loading, so that the list below holds only what unloading does.
  log.calls.clear();
  panels->unload();
  EXPECT_EQ(log.endingWith(".deleted"), (std::vector<std::string>{"landscape 0.deleted", "landscape 1.deleted",
                                                                  "landscape 2.deleted", "landscape 3.deleted",
                                                                  "menu.deleted", "attitude.deleted",
                                                                  "compass.deleted"}));
  EXPECT_TRUE(panels->getLayout().getPlacements().empty());
  // The page count stays until the next load.
  EXPECT_EQ(panels->getPageCount(), 4);
}

// Uses the base fixture, because the SetUp of ReloadTest would already have loaded.
TEST_F(PanelManagerTest, AScreenChangeBeforeTheFirstLoadMakesNoPanels) {
  addPanel(0, 0, "A", 0, 0, 1, 1);
  makeManager();
  panels->OnScreenChanged(&config);
  EXPECT_TRUE(panels->getLayout().getPlacements().empty());
  EXPECT_EQ(menu, nullptr);
}

}  // namespace
