#include "AggregateGUIElement.h"
#include "EmptyGUIElement.h"
#include "ScrollBar.h"
#include "WidgetHarness.h"

#include <gtest/gtest.h>

#include <vector>

using namespace irr;

namespace {

// A 1280 × 800 screen (diagonal 1011.93); extension 1 sizes the thumb to at most 0.1 of the diagonal
// and 0.3 of the bar.
class ScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = createNullDevice(1280, 800);
    ASSERT_NE(device, nullptr);
    ui = std::make_unique<WidgetHarness>(device);
    bar = new ScrollBar(ui->env, 1.f, false, 1, nullptr, ui->recorder, core::recti(10, 100, 30, 300));
    ui->draw();
  }
  void TearDown() override {
    ui.reset();
    device->drop();
  }
  // A scrollable column of the given content length in a 101-pixel view.
  AggregateGUIElement* column(int halves) {
    auto* c = new AggregateGUIElement(ui->env, 1.f, 1.f, 1.f, 1.f, false, false, true, {}, {}, false, 4, nullptr,
                                      ui->recorder, core::recti(100, 0, 151, 101));
    for (int i = 0; i < halves; ++i) {
      c->addSubElement(new EmptyGUIElement(ui->env, 0.5f, 1.f, 0.5f, 1.f, false, false, -1, nullptr, nullptr,
                                           core::recti()));
    }
    c->updateAbsolutePosition();
    return c;
  }

  IrrlichtDevice* device = nullptr;
  std::unique_ptr<WidgetHarness> ui;
  ScrollBar* bar = nullptr;
};

TEST_F(ScrollBarTest, ThumbSizeAndPlace) {
  EXPECT_EQ(bar->getThumbLength(), 60);
  EXPECT_EQ(bar->getTrackLength(), 140);
  bar->setPos(0.5f, false);
  ui->draw();
  EXPECT_EQ(bar->getThumbRect(), core::recti(10, 170, 30, 230));
  // A horizontal bar measures its width.
  auto* across = new ScrollBar(ui->env, 1.f, true, 1, nullptr, ui->recorder, core::recti(0, 400, 100, 420));
  EXPECT_EQ(across->getThumbLength(), 30);
  across->setPos(1.f, false);
  ui->draw();
  EXPECT_EQ(across->getThumbRect(), core::recti(70, 400, 100, 420));
  // An id without a scroll-bar look keeps its thumb, draws nothing and still takes the track.
  auto* plain = new ScrollBar(ui->env, 1.f, false, 13, nullptr, ui->recorder, core::recti(0, 0, 10, 100));
  EXPECT_EQ(plain->getThumbLength(), 0);
  EXPECT_EQ(plain->getTrackLength(), 100);
}

TEST_F(ScrollBarTest, TrackTapsCentreTheThumbAtTheRelease) {
  struct Case {
    s32 releaseY;
    f32 position;
  };
  // The bar runs from 100 to 300; 50 below its top gives (50 - 30) / 140.
  const Case cases[] = {{150, 20.f / 140.f}, {102, 0.f}, {299, 1.f}, {200, 0.5f}};
  for (const Case& c : cases) {
    bar->setPos(0.f, false);
    ui->draw();  // the thumb covers 100 to 160
    ui->press(20, 250);
    EXPECT_FLOAT_EQ(bar->getPos(), 0.f);  // nothing happens at the press
    ui->release(20, c.releaseY);
    EXPECT_NEAR(bar->getPos(), c.position, 1e-6) << c.releaseY;
  }
}

TEST_F(ScrollBarTest, DraggingTheThumb) {
  ui->press(20, 120);  // on the thumb
  ui->move(20, 134);
  EXPECT_NEAR(bar->getPos(), 0.1f, 1e-6);
  ui->move(20, 600);
  EXPECT_FLOAT_EQ(bar->getPos(), 1.f);
  ui->move(20, -600);
  EXPECT_FLOAT_EQ(bar->getPos(), 0.f);
  ui->release(20, -600);
  // A press beside the thumb does not drag.
  ui->press(20, 250);
  ui->move(20, 280);
  EXPECT_FLOAT_EQ(bar->getPos(), 0.f);
  ui->release(20, 400);  // outside the bar: no jump either
  EXPECT_FLOAT_EQ(bar->getPos(), 0.f);
}

TEST_F(ScrollBarTest, WheelSteps) {
  ui->wheel(20, 200, -1.f);
  EXPECT_FLOAT_EQ(bar->getPos(), 0.25f);
  ui->wheel(20, 200, -3.f);
  EXPECT_FLOAT_EQ(bar->getPos(), 1.f);
  // Linked, a notch is the container's step.
  AggregateGUIElement* content = column(4);
  bar->linkToScrollable(content);
  bar->setPos(0.f, true);
  ui->wheel(20, 200, -1.f);
  EXPECT_NEAR(bar->getPos(), 0.26f, 1e-6);
  EXPECT_EQ(content->getScrollOffset(), -26);
}

TEST_F(ScrollBarTest, PositionsReachTheLinkedContainerOnlyWhenAsked) {
  AggregateGUIElement* content = column(4);
  bar->linkToScrollable(content);
  bar->setPos(0.3f, false);
  EXPECT_EQ(content->getScrollOffset(), 0);
  bar->setPos(0.3f, true);
  EXPECT_EQ(content->getScrollOffset(), -30);
  // The container moves the bar without being told back.
  content->setScrollPosition(0.8f, true);
  EXPECT_FLOAT_EQ(bar->getPos(), 0.8f);
  ui->press(125, 50);
  ui->move(125, 70);
  EXPECT_EQ(content->getScrollOffset(), -60);
  EXPECT_FLOAT_EQ(bar->getPos(), 0.6f);
  ui->release(125, 70);
}

TEST_F(ScrollBarTest, LinksAreMutualAndDieWithEitherSide) {
  AggregateGUIElement* first = column(4);
  bar->linkToScrollable(first);
  EXPECT_EQ(first->getLinkedScrollBar(), bar);
  AggregateGUIElement* second = column(4);
  second->linkToScrollBar(bar);
  EXPECT_EQ(bar->getLinkedScrollable(), second);
  EXPECT_EQ(first->getLinkedScrollBar(), nullptr);  // the bar left it
  second->remove();
  EXPECT_EQ(bar->getLinkedScrollable(), nullptr);

  AggregateGUIElement* third = column(4);
  bar->linkToScrollable(third);
  bar->remove();
  EXPECT_EQ(third->getLinkedScrollBar(), nullptr);
}

TEST_F(ScrollBarTest, ACollapsibleBarFollowsTheContent) {
  auto* row = new AggregateGUIElement(ui->env, 1.f, 1.f, 1.f, 1.f, false, true, false, {}, {}, false, 4, nullptr,
                                      ui->recorder, core::recti(200, 0, 301, 101));
  auto* content = new AggregateGUIElement(ui->env, 0.9f, 1.f, 0.9f, 1.f, false, false, true, {}, {}, false, 4,
                                          nullptr, nullptr, core::recti());
  auto* collapsing = new ScrollBar(ui->env, 0.1f, false, 1, nullptr, nullptr, core::recti(), true);
  row->addSubElement(content);
  row->addSubElement(collapsing);
  collapsing->linkToScrollable(content);
  auto addHalf = [&] {
    content->addSubElement(new EmptyGUIElement(ui->env, 0.5f, 1.f, 0.5f, 1.f, false, false, -1, nullptr, nullptr,
                                               core::recti()));
  };
  addHalf();
  ui->draw();
  ui->draw();
  EXPECT_TRUE(collapsing->isCollapsed());
  EXPECT_FLOAT_EQ(collapsing->getRecommendedSpace(), 0.f);
  EXPECT_EQ(content->getAbsolutePosition().getWidth(), 100);  // the content takes the whole row
  // A resize meanwhile changes the space it comes back with.
  collapsing->setRecommendedSpace(0.2f);
  EXPECT_FLOAT_EQ(collapsing->getRecommendedSpace(), 0.f);
  for (int i = 0; i < 3; ++i) addHalf();
  ui->draw();
  ui->draw();
  EXPECT_FALSE(collapsing->isCollapsed());
  EXPECT_FLOAT_EQ(collapsing->getRecommendedSpace(), 0.2f);
  EXPECT_GT(collapsing->getAbsolutePosition().getWidth(), 0);
  collapsing->setCollapsed(true);
  EXPECT_FLOAT_EQ(collapsing->getRecommendedSpace(), 0.f);
}

}  // namespace
