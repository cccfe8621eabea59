/*
 * Checks how a container divides its area among its elements, scrolls them and selects among them.
 * Shares of space become pixel rectangles, a scroll offset of zero or less shifts these, and
 * drags, the wheel or coasting after a release change the offset. The scroll state goes from
 * released to idle as frames are drawn, so coasting tests alternate between advancing the manual
 * clock and drawing. Taps reach the elements first; the container turns their activation events
 * into list box changes for its parent, the recorder.
 */
#include "AggregateGUIElement.h"
#include "CallbackInsertGUIElement.h"
#include "EmptyGUIElement.h"
#include "ManualClock.h"
#include "ScrollBar.h"
#include "WidgetHarness.h"
#include "redrawRequest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace irr;

namespace {

class AggregateContainerTest : public WidgetTest {
 protected:
  // Uses the same space and ratio for both states, so activating a spacer never changes the
  // layout. It starts without a parent and is meant to be added to a container.
  EmptyGUIElement* spacer(f32 space, bool activable = false, bool keepRatio = false, f32 ratio = 1.f) {
    return new EmptyGUIElement(ui->env, space, ratio, space, ratio, keepRatio, activable, -1, nullptr, nullptr,
                               core::recti());
  }
  // A container under the recorder; id 4 draws nothing.
  AggregateGUIElement* container(const core::recti& rect, bool horizontal, bool scrollable,
                                 const std::vector<f32>& spaces, bool activable = false) {
    // The two empty lists are the normal elements and those shown instead while the container is
    // active.
    auto* c = new AggregateGUIElement(ui->env, 1.f, 1.f, 1.f, 1.f, false, horizontal, scrollable, {}, {}, false, 4,
                                      nullptr, ui->recorder, rect);
    // The container takes over each spacer. The update afterwards lays them out, so tests can read
    // places before the first frame is drawn.
    for (f32 space : spaces) c->addSubElement(spacer(space, activable));
    c->updateAbsolutePosition();
    return c;
  }
  static core::recti relative(AggregateGUIElement* c, u32 index) {
    return c->getSubElement(index)->getRelativePosition();
  }

  ManualClock clock{100.0};
};

TEST_F(AggregateContainerTest, ColumnsShareTheirHeight) {
  struct Case {
    std::vector<f32> spaces;
    std::vector<core::recti> rects;
  };
  // A container of 51 by 101 pixels has 50 by 100 to share out. Without scrolling the shares are
  // relative to their sum: 1, 1 and 2 become 25, 25 and 50 pixels.
  const Case cases[] = {
      {{0.2f, 0.3f, 0.5f}, {{0, 0, 50, 20}, {0, 20, 50, 50}, {0, 50, 50, 100}}},
      {{1, 1, 2}, {{0, 0, 50, 25}, {0, 25, 50, 50}, {0, 50, 50, 100}}},
  };
  for (const Case& c : cases) {
    AggregateGUIElement* column = container({10, 10, 61, 111}, false, false, c.spaces);
    for (u32 i = 0; i < c.rects.size(); ++i) EXPECT_EQ(relative(column, i), c.rects[i]) << i;
    EXPECT_EQ(column->getScrollRange(), 0);
    EXPECT_FALSE(column->isTrulyScrollable());
    // Absolute places follow the container's.
    EXPECT_EQ(column->getSubElement(2)->getAbsolutePosition(), core::recti(10, 60, 60, 110));
    column->remove();
  }
}

TEST_F(AggregateContainerTest, ARowFitsAnElementToItsAspectRatio) {
  auto* row = new AggregateGUIElement(ui->env, 1.f, 1.f, 1.f, 1.f, false, true, true, {spacer(0.5f, false, true, 1.f)},
                                      {}, false, 4, nullptr, ui->recorder, core::recti(0, 0, 201, 100));
  row->updateAbsolutePosition();
  // The share of 0.5 gives a slot 100 pixels wide, but at a ratio of 1 the height of 99 is the
  // tighter limit. The element is centred and leaves about a pixel on either side.
  EXPECT_EQ(relative(row, 0), core::recti(1, 0, 99, 99));
}

TEST_F(AggregateContainerTest, ScrollableColumnPositionsAndWheelSteps) {
  AggregateGUIElement* column = container({0, 0, 51, 101}, false, true, {0.5f, 0.5f, 0.5f, 0.5f});
  // In a scrollable container shares are fractions of the visible extent and may exceed 1 in sum:
  // four times 50 pixels make 200, of which 100 are out of view.
  EXPECT_EQ(column->getScrollRange(), 100);
  EXPECT_TRUE(column->isTrulyScrollable());
  column->setScrollPosition(0.5f, false);
  // The offset is the negated position times the range: 0.5 * 100 moves the content up by 50
  // pixels.
  EXPECT_EQ(column->getScrollOffset(), -50);
  EXPECT_FLOAT_EQ(column->getScrollPosition(), 0.5f);
  ui->draw();
  EXPECT_EQ(relative(column, 0), core::recti(0, -50, 50, 0));
  EXPECT_EQ(relative(column, 3), core::recti(0, 100, 50, 150));

  EXPECT_FLOAT_EQ(column->getScrollStepSize(), 0.26f);
  column->setScrollPosition(1.f, false);
  ui->wheel(25, 50, 1.f);
  // One wheel step is 0.26 of the range of 100, so the offset goes from -100 to -74.
  EXPECT_EQ(column->getScrollOffset(), -74);
  EXPECT_NEAR(column->getScrollPosition(), 0.74f, 1e-6);
  // The wheel stops at the ends.
  for (int i = 0; i < 5; ++i) ui->wheel(25, 50, 1.f);
  EXPECT_EQ(column->getScrollOffset(), 0);
  for (int i = 0; i < 5; ++i) ui->wheel(25, 50, -1.f);
  EXPECT_EQ(column->getScrollOffset(), -100);
}

TEST_F(AggregateContainerTest, ContentFollowsTheDragWithinItsRange) {
  AggregateGUIElement* column = container({0, 0, 51, 101}, false, true, {0.5f, 0.5f, 0.5f, 0.5f});
  ui->press(25, 80);
  ui->move(25, 50);
  EXPECT_EQ(column->getScrollOffset(), -30);
  ui->draw();
  EXPECT_EQ(relative(column, 0).UpperLeftCorner.Y, -30);
  // The pointer is far outside the container now, yet the drag goes on; the offset is held at the
  // end of the range.
  ui->move(25, -200);
  EXPECT_EQ(column->getScrollOffset(), -100);
  ui->move(25, 300);
  EXPECT_EQ(column->getScrollOffset(), 0);
  ui->release(25, 300);
  // Releasing does not make the container idle at once, even with the content at its end; that
  // takes drawn frames.
  EXPECT_EQ(column->getScrollState(), AggregateGUIElement::RELEASED);
}

TEST_F(AggregateContainerTest, ASmallMoveStillSelectsALargerOneDrags) {
  struct Case {
    s32 moveBy;
    bool selects;
  };
  // 1 % of the 101-pixel extent is 1.01 pixels.
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{-2, false}}) {
    AggregateGUIElement* column = container({0, 0, 51, 101}, false, true, {0.5f, 0.5f, 0.5f, 0.5f}, true);
    // Starting at the middle leaves room to drag either way, so the moves by 2 and by -2 can both
    // take effect.
    column->setScrollPosition(0.5f, false);
    ui->draw();
    clock.advanceSecs(1);
    ui->press(25, 60);
    ui->move(25, 60 + c.moveBy);
    ui->release(25, 60 + c.moveBy);
    EXPECT_EQ(column->getSingleSelected(nullptr) >= 0, c.selects) << c.moveBy;
    // The lock of the drag is lifted at its release.
    clock.advanceSecs(2);
    // Lets any coasting end first, since a tap on moving content only stops it.
    ui->draw();
    // This hits another element than the press at y = 60. Tapping the same one again would
    // deselect it and leave nothing selected in the cases that selected before.
    ui->tap(25, 20);
    EXPECT_GE(column->getSingleSelected(nullptr), 0) << c.moveBy;
    column->remove();
  }
}

TEST_F(AggregateContainerTest, ReleasedContentCoastsAndSlowsDown) {
  std::vector<f32> spaces(20, 0.5f);  // 1000 pixels of content in 100
  AggregateGUIElement* column = container({0, 0, 51, 101}, false, true, spaces);
  ui->press(25, 90);
  ui->draw();
  // Two moves of 30 pixels in 0.05 seconds each, with a frame after each, give the content a
  // steady speed to coast with.
  for (s32 y : {60, 30}) {
    clock.advanceSecs(0.05);
    ui->move(25, y);
    ui->draw();
  }
  ui->release(25, 30);
  const s32 atRelease = column->getScrollOffset();
  EXPECT_EQ(atRelease, -60);
  std::vector<s32> offsets;
  // The frame limit only ends the loop if the content never comes to rest; the check for IDLE
  // below then fails.
  for (int frame = 0; frame < 30 && column->getScrollState() == AggregateGUIElement::RELEASED; ++frame) {
    clock.advanceSecs(0.05);
    ui->draw();
    offsets.push_back(column->getScrollOffset());
  }
  EXPECT_EQ(column->getScrollState(), AggregateGUIElement::IDLE);
  ASSERT_GE(offsets.size(), 5u);
  EXPECT_LT(offsets.size(), 21u);  // within a second
  // Moving on in the drag's direction, each step shorter than the one before.
  s32 previous = atRelease, step = 1 << 30;
  for (s32 offset : offsets) {
    // The drag went up, so offsets fall. The step starts with a huge value so that the first frame
    // passes, and may only shrink or stay equal from then on.
    EXPECT_LE(offset, previous);
    EXPECT_LE(previous - offset, step);
    step = previous - offset;
    previous = offset;
  }
  EXPECT_LT(offsets.back(), atRelease - 30);
  clock.advanceSecs(1);
  ui->draw();
  // Once idle, the offset no longer depends on the clock.
  EXPECT_EQ(column->getScrollOffset(), offsets.back());
}

// A drag that holds still and content that coasts change with time alone: each frame asks for the
// next until the content rests.
TEST_F(AggregateContainerTest, DraggedOrCoastingContentAsksForFramesUntilItRests) {
  std::vector<f32> spaces(20, 0.5f);
  AggregateGUIElement* column = container({0, 0, 51, 101}, false, true, spaces);
  ui->press(25, 90);
  // Drops the request left by the press, so that the next check shows what a frame with a
  // motionless drag asks for.
  takeRedrawRequest();
  clock.advanceSecs(0.05);
  ui->draw();
  EXPECT_TRUE(takeRedrawRequest());
  clock.advanceSecs(0.05);
  ui->move(25, 30);
  ui->draw();
  ui->release(25, 30);
  int frames = 0;
  for (; frames < 40 && column->getScrollState() != AggregateGUIElement::IDLE; ++frames) {
    takeRedrawRequest();
    clock.advanceSecs(0.05);
    ui->draw();
    // This includes the frame in which the content comes to rest: it still asks for one more, and
    // only the frame after the loop asks for none.
    EXPECT_TRUE(takeRedrawRequest()) << frames;
  }
  EXPECT_GT(frames, 2);
  EXPECT_EQ(column->getScrollState(), AggregateGUIElement::IDLE);
  clock.advanceSecs(0.05);
  ui->draw();
  EXPECT_FALSE(takeRedrawRequest());
}

TEST_F(AggregateContainerTest, CoastingStopsAtTheEnd) {
  AggregateGUIElement* column = container({0, 0, 51, 101}, false, true, {0.5f, 0.5f, 0.5f});  // range 50
  ui->press(25, 90);
  ui->draw();
  clock.advanceSecs(0.04);
  // Moves 40 of the 50 pixels in 0.04 seconds. The remaining 10 are soon used up, and the content
  // must stop there and turn idle instead of coasting past the end.
  ui->move(25, 50);
  ui->draw();
  ui->release(25, 50);
  for (int frame = 0; frame < 5; ++frame) {
    clock.advanceSecs(0.05);
    ui->draw();
  }
  EXPECT_EQ(column->getScrollOffset(), -50);
  EXPECT_EQ(column->getScrollState(), AggregateGUIElement::IDLE);
}

TEST_F(AggregateContainerTest, ATapOnCoastingContentOnlyStopsIt) {
  std::vector<f32> spaces(20, 0.5f);
  AggregateGUIElement* column = container({0, 0, 51, 101}, false, true, spaces, true);
  ui->press(25, 90);
  ui->draw();
  clock.advanceSecs(0.05);
  ui->move(25, 30);
  ui->draw();
  ui->release(25, 30);
  clock.advanceSecs(0.05);
  ui->draw();
  // The tap only tests something while the content still coasts, so the test stops here if it has
  // come to rest already.
  ASSERT_EQ(column->getScrollState(), AggregateGUIElement::RELEASED);
  ui->tap(25, 50);
  EXPECT_EQ(column->getSingleSelected(nullptr), -1);
  // It no longer coasts, and the next tap selects.
  clock.advanceSecs(0.05);
  ui->draw();
  clock.advanceSecs(0.05);
  ui->draw();
  ui->tap(25, 50);
  EXPECT_GE(column->getSingleSelected(nullptr), 0);
}

TEST_F(AggregateContainerTest, SingleAndMultipleSelection) {
  for (bool multi : {false, true}) {
    SCOPED_TRACE(multi ? "multiple" : "single");
    // Both rounds share one recorder, so the events of the first must go before the second counts
    // its own.
    ui->recorder->events.clear();
    AggregateGUIElement* column = container({0, 0, 51, 101}, false, false, {1, 1, 1, 1}, true);
    column->setMultiSelectable(multi);
    EXPECT_EQ(column->getMultiSelectable(), multi);
    EXPECT_EQ(column->getSingleSelected(nullptr), -1);
    // Equal shares make each element 25 pixels high, so y = 10 lies in element 0 and y = 60 in
    // element 2.
    ui->tap(25, 10);  // element 0
    ui->tap(25, 60);  // element 2
    EXPECT_EQ(column->getSubElement(0)->isActive(), multi);
    EXPECT_TRUE(column->getSubElement(2)->isActive());
    IAggregatableGUIElement* selected = nullptr;
    // Returns the lowest active index. With multiple selection elements 0 and 2 are both active
    // and 0 is reported; with single selection the second tap has deactivated element 0.
    EXPECT_EQ(column->getSingleSelected(&selected), multi ? 0 : 2);
    EXPECT_EQ(selected, column->getSubElement(multi ? 0 : 2));
    auto changes = ui->recorder->of(gui::EGET_LISTBOX_CHANGED);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].Caller, column);
    EXPECT_EQ(changes[1].Element, column->getSubElement(2));
    // The activation events stop at the container.
    EXPECT_TRUE(ui->recorder->of(activationEventType).empty());

    // Tapping the active element deactivates it alone, and still reports.
    ui->tap(25, 60);
    EXPECT_FALSE(column->getSubElement(2)->isActive());
    EXPECT_EQ(column->getSingleSelected(nullptr), multi ? 0 : -1);
    EXPECT_EQ(ui->recorder->of(gui::EGET_LISTBOX_CHANGED).size(), 3u);
    column->remove();
  }
}

TEST_F(AggregateContainerTest, ANewShareIsLaidOutAtTheNextFrame) {
  AggregateGUIElement* column = container({0, 0, 51, 101}, false, true, {0.5f, 0.5f, 0.5f, 0.5f});
  ui->draw();
  column->getSubElement(1)->setRecommendedSpace(1.f);
  ui->draw();
  // Element 1 grew from 50 to 100 pixels, so element 2 starts at 150, and the content of 250
  // leaves a range of 150.
  EXPECT_EQ(relative(column, 2), core::recti(0, 150, 50, 200));
  EXPECT_EQ(column->getScrollRange(), 150);
  // An element that is larger while active grows when tapped.
  auto* growing = new EmptyGUIElement(ui->env, 0.5f, 1.f, 1.5f, 1.f, false, true, -1, nullptr, nullptr, core::recti());
  column->addSubElement(growing);
  ui->draw();
  EXPECT_EQ(column->getScrollRange(), 200);
  growing->setActive(true, true);
  ui->draw();
  // The new element added 50 pixels, which made the range 200. While active its share is 1.5, or
  // 150 pixels, so the content is 400 high and the range 300.
  EXPECT_EQ(column->getScrollRange(), 300);
  // Out of view it keeps its old place until it comes into view.
  column->setScrollPosition(1.f, false);
  ui->draw();
  // It spans 250 to 400 in the content; the offset of -300 puts it at -50 to 100.
  EXPECT_EQ(growing->getRelativePosition(), core::recti(0, -50, 50, 100));
}

TEST_F(AggregateContainerTest, ActivatedElementsReplaceTheOthersWhileActive) {
  EmptyGUIElement* normal = spacer(1);
  EmptyGUIElement* replacement = spacer(1);
  auto* c = new AggregateGUIElement(ui->env, 1.f, 1.f, 1.f, 1.f, false, false, false, {normal}, {replacement}, false,
                                    4, nullptr, ui->recorder, core::recti(0, 0, 51, 101));
  EXPECT_TRUE(normal->isVisible());
  EXPECT_FALSE(replacement->isVisible());
  EXPECT_EQ(c->getActivatedSubElementCount(), 1u);
  EXPECT_EQ(c->getActivatedSubElement(0), replacement);
  c->setActive(true);
  EXPECT_TRUE(c->isActive());
  EXPECT_FALSE(normal->isVisible());
  EXPECT_TRUE(replacement->isVisible());
  EXPECT_EQ(ui->recorder->of(activationEventType).size(), 1u);
  c->setActive(false);
  EXPECT_TRUE(normal->isVisible());
  EXPECT_FALSE(replacement->isVisible());
  // Both lists overlay the same area.
  ui->draw();
  EXPECT_EQ(replacement->getRelativePosition(), normal->getRelativePosition());

  // Without activated elements nothing is shown or hidden.
  AggregateGUIElement* plain = container({0, 0, 51, 101}, false, false, {1});
  // Hidden by hand. Activating a container that has no replacements must not bring it back.
  plain->getSubElement(0)->setVisible(false);
  plain->setActive(true);
  EXPECT_FALSE(plain->getSubElement(0)->isVisible());
}

TEST_F(AggregateContainerTest, ElementsLeaveTheTreeWhenRemoved) {
  int deleted = 0;
  auto counted = [&] {
    // The last callback counts deletions, which tells an element that was freed from one that was
    // merely taken out of a list.
    return new CallbackInsertGUIElement(ui->env, 0.5f, 1.f, 0.5f, 1.f, false, false, [] {}, nullptr, nullptr,
                                        [&] { ++deleted; }, -1, nullptr, nullptr, core::recti());
  };
  AggregateGUIElement* column = container({0, 0, 51, 101}, false, true, {});
  for (int i = 0; i < 3; ++i) column->addSubElement(counted());
  column->addActivatedSubElement(counted());
  // Null and the container itself are ignored, so the count stays at three.
  column->addSubElement(nullptr);
  column->addSubElement(column);
  EXPECT_EQ(column->getSubElementCount(), 3u);
  EXPECT_EQ(column->getSubElement(3), nullptr);
  // An index out of range is ignored as well; only the next call deletes an element.
  column->removeSubElement(7);
  column->removeSubElement(0);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(column->getSubElementCount(), 2u);
  ui->draw();
  EXPECT_EQ(relative(column, 0), core::recti(0, 0, 50, 50));
  column->clear();
  // The two remaining normal elements and the activated one bring the count from 1 to 4.
  EXPECT_EQ(deleted, 4);
  EXPECT_EQ(column->getSubElementCount(), 0u);
  EXPECT_EQ(column->getActivatedSubElementCount(), 0u);
  EXPECT_TRUE(column->getChildren().empty());
}

TEST_F(AggregateContainerTest, TheLockReachesNestedElements) {
  EmptyGUIElement* inner = spacer(1, true);
  auto* nested = new AggregateGUIElement(ui->env, 1.f, 1.f, 1.f, 1.f, false, true, false, {inner}, {}, false, 4,
                                         nullptr, nullptr, core::recti());
  AggregateGUIElement* column = container({0, 0, 51, 101}, false, false, {});
  column->addSubElement(nested);
  // The lock is set on the outer container after nesting, and has to pass through the inner one to
  // its element.
  column->setActivationLock(true);
  ui->draw();
  ui->tap(25, 50);
  EXPECT_FALSE(inner->isActive());
  column->setActivationLock(false);
  ui->tap(25, 50);
  EXPECT_TRUE(inner->isActive());
}

// Ten thousand elements: only those in view get a place and a frame.
TEST_F(AggregateContainerTest, OnlyElementsInViewAreLaidOutAndDrawn) {
  std::vector<int> drawn;
  AggregateGUIElement* column = container({0, 0, 101, 201}, false, true, {});
  for (int i = 0; i < 10000; ++i) {
    column->addSubElement(new CallbackInsertGUIElement(ui->env, 0.1f, 1.f, 0.1f, 1.f, false, false,
                                                       [&drawn, i] { drawn.push_back(i); }, nullptr, nullptr, nullptr,
                                                       -1, nullptr, nullptr, core::recti()));
  }
  ui->draw();  // elements are 20 pixels high: 0 to 10 touch the 201-pixel view
  // Each element takes 0.1 of 200 pixels, so the content is 200000 high and 199800 of it lie
  // outside the view.
  EXPECT_EQ(column->getScrollRange(), 199800);
  EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(relative(column, 9999), core::recti(0, 199980, 100, 200000));

  drawn.clear();
  column->setScrollPosition(0.5f, true);
  ui->draw();
  ASSERT_FALSE(drawn.empty());
  // Offset -99900: elements 4994 (ending at the view's top edge) to 5005.
  EXPECT_EQ(drawn.front(), 4994);
  // Element 5005 starts at 100100 - 99900 = 200, the lower edge of the view, and touching counts
  // as being in view. From 4994 on that makes 12.
  EXPECT_EQ(drawn.size(), 12u);
  // In view: its true place. Left behind: out of view. Never in view: where it was put first.
  EXPECT_EQ(relative(column, 5000), core::recti(0, 100, 100, 120));
  EXPECT_LT(relative(column, 0).LowerRightCorner.Y, 0);
  EXPECT_EQ(relative(column, 9999), core::recti(0, 199980, 100, 200000));

  // A change of size lays everything out again: elements are 40 pixels high now.
  column->setRelativePosition(core::recti(0, 0, 101, 401));
  // This takes effect without a frame. The offset keeps its value of -99900 in pixels rather than
  // its fraction of the range.
  EXPECT_EQ(relative(column, 9999), core::recti(0, 399960 - 99900, 100, 400000 - 99900));
}

}  // namespace
