/*
 * Exercises a list box assembled from a container, a scrollable list of row elements and a scroll
 * bar. Tests build a box with listBox() or filled(), act on it through its methods or through
 * taps, and then compare its selection, its rows' active state and the change events that reached
 * the recorder above it. Taps depend on where rows lie on the screen, so frames have to be drawn
 * first, and the manual clock is moved on between taps.
 */
#include "AggregateGUIElement.h"
#include "BeautifulGUIText.h"
#include "BeautifulListBox.h"
#include "ManualClock.h"
#include "ScrollBar.h"
#include "WidgetHarness.h"

#include <gtest/gtest.h>

using namespace irr;

namespace {

// A 1920 × 1080 screen: rows are 72 pixels high.
class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    device = createNullDevice(1920, 1080);
    ASSERT_NE(device, nullptr);
    ui = std::make_unique<WidgetHarness>(device);
  }
  void TearDown() override {
    // The harness was built on the device, so it has to go before the device is dropped.
    ui.reset();
    device->drop();
  }
  // 400 × 360 at (100, 100): five rows fit.
  BeautifulListBox* listBox(bool keepEmpty = false, gui::IGUIElement* parent = nullptr) {
    // The ids 2, 4, 10 and 5 go to the outer container, the list, the scroll bar and each row, in
    // that order; the tests look them up again.
    return new BeautifulListBox(ui->env, 2, 4, 10, 5, 0, parent ? parent : ui->recorder,
                                core::recti(100, 100, 500, 460), -1, keepEmpty);
  }
  BeautifulListBox* filled(int rows, bool keepEmpty = false) {
    BeautifulListBox* box = listBox(keepEmpty);
    for (int i = 0; i < rows; ++i) box->addItem((L"Row " + std::to_wstring(i)).c_str());
    // Two frames let the layout and the scroll bar settle before a test reads positions or taps.
    ui->draw();
    ui->draw();
    return box;
  }
  // Taps the middle of a row as it lies now, then lets a frame pass.
  void tapRow(BeautifulListBox* box, u32 row) {
    // The row's place is read first, then the clock moves by 0.1 s and a frame is drawn, and the
    // tap comes last. The row must already have been laid out.
    const core::recti r = box->getListContainer()->getSubElement(row)->getAbsolutePosition();
    clock.advanceSecs(0.1);
    ui->draw();
    ui->tap(r.getCenter().X, r.getCenter().Y);
  }
  // Counts what the recorder has gathered since it was created or its events were last cleared.
  std::size_t changes() const { return ui->recorder->of(gui::EGET_LISTBOX_CHANGED).size(); }

  ManualClock clock{50.0};
  IrrlichtDevice* device = nullptr;
  std::unique_ptr<WidgetHarness> ui;
};

TEST_F(ListBoxTest, PartsAndSizes) {
  BeautifulListBox* box = listBox();
  EXPECT_EQ(box->getType(), gui::EGUIET_LIST_BOX);
  // One reference remains after construction, so the caller must not drop the box.
  EXPECT_EQ(box->getReferenceCount(), 1);
  EXPECT_EQ(box->getOuterContainer()->getID(), 2);
  EXPECT_EQ(box->getListContainer()->getID(), 4);
  EXPECT_EQ(box->getScrollBar()->getID(), 10);
  EXPECT_EQ(box->getScrollBar()->getLinkedScrollable(), box->getListContainer());
  // 1920 × 0.011 / 400 = 0.0528 of the width: 21.12 pixels.
  EXPECT_NEAR(box->getScrollBarShare(), 0.0528f, 1e-6);
  // Sizes are shares of the box: a row of 72 pixels in 360 is 0.2.
  EXPECT_NEAR(box->getRowHeight(), 72.f / 360.f, 1e-6);
  EXPECT_EQ(box->getVerticalScrollBar(), nullptr);

  auto* wide = new BeautifulListBox(ui->env, 2, 4, 10, 5, 0, nullptr, core::recti(0, 0, 2500, 100), -1, false);
  EXPECT_EQ(wide->getParent(), ui->env->getRootGUIElement());
  // The share has a lower bound: 21.12 pixels of 2500 would be about 0.0084, so 0.011 is used
  // instead.
  EXPECT_FLOAT_EQ(wide->getScrollBarShare(), 0.011f);
  auto* flat = new BeautifulListBox(ui->env, 2, 4, 10, 5, 0, nullptr, core::recti(0, 0, 0, 0), -1, false);
  // An empty rectangle leaves nothing to divide by, so both shares take fixed values.
  EXPECT_FLOAT_EQ(flat->getScrollBarShare(), 0.011f);
  EXPECT_FLOAT_EQ(flat->getRowHeight(), 0.1f);

  // A new width shares the bar anew, down to each row's spacer.
  box->addItem(L"one");
  box->setRelativePosition(core::recti(100, 100, 900, 460));
  // 21.12 pixels of the new width of 800 make 0.0264.
  EXPECT_NEAR(box->getScrollBarShare(), 0.0264f, 1e-6);
  auto* row = static_cast<AggregateGUIElement*>(box->getListContainer()->getSubElement(0));
  EXPECT_NEAR(row->getSubElement(0)->getRecommendedSpace(), 0.0264f, 1e-6);
  EXPECT_EQ(box->getOuterContainer()->getAbsolutePosition(), core::recti(100, 100, 900, 460));
}

TEST_F(ListBoxTest, ItemsLikeTheEngineListBox) {
  BeautifulListBox* box = listBox();
  EXPECT_EQ(box->addItem(L"Alpha"), 0u);
  EXPECT_EQ(box->addItem(L"Bravo", 3), 1u);
  // The requested position 0 is not honoured: the item goes to the end and its index 2 is
  // returned.
  EXPECT_EQ(box->insertItem(0, L"Charlie", 0), 2);
  EXPECT_EQ(box->getItemCount(), 3u);
  EXPECT_STREQ(box->getListItem(2), L"Charlie");
  // An index past the end reads as an empty string, and setting one, as with 9 below, changes
  // nothing.
  EXPECT_STREQ(box->getListItem(3), L"");
  box->setItem(1, L"Beta", 0);
  box->setItem(9, L"None", 0);
  EXPECT_STREQ(box->getListItem(1), L"Beta");
  // The answer is -1 even though this point lies inside the box.
  EXPECT_EQ(box->getItemAt(150, 150), -1);
  EXPECT_EQ(box->getIcon(0), 0);
  EXPECT_FALSE(box->isAutoScrollEnabled());
  EXPECT_FALSE(box->hasItemOverrideColor(0, gui::EGUI_LBC_TEXT));
  EXPECT_EQ(box->getItemOverrideColor(0, gui::EGUI_LBC_TEXT), video::SColor(0xffffffff));
  box->swapItems(0, 1);
  // Swapping leaves the rows as they were.
  EXPECT_STREQ(box->getListItem(0), L"Alpha");

  box->setSelected(L"Beta");
  EXPECT_EQ(box->getSelected(), 1);
  box->setSelected(L"Bet");
  // Selecting by text needs the whole string. "Bet" matches no row, and the earlier selection
  // stays.
  EXPECT_EQ(box->getSelected(), 1);
  box->removeItem(7);
  EXPECT_EQ(box->getItemCount(), 3u);
  box->removeItem(0);
  EXPECT_EQ(box->getSelected(), 0);  // the selected row moved up
  EXPECT_STREQ(box->getListItem(0), L"Beta");
}

TEST_F(ListBoxTest, TappingARowSelectsItAndTellsTheParentOnce) {
  BeautifulListBox* box = filled(4);
  tapRow(box, 1);
  EXPECT_EQ(box->getSelected(), 1);
  auto events = ui->recorder->of(gui::EGET_LISTBOX_CHANGED);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Caller, box);
  tapRow(box, 3);
  EXPECT_EQ(box->getSelected(), 3);
  // Selecting row 3 also has to switch off the row that was active before.
  EXPECT_FALSE(box->getListContainer()->getSubElement(1)->isActive());
  EXPECT_EQ(changes(), 2u);
  // The pointer events stop at the list box.
  EXPECT_TRUE(ui->recorder->of(activationEventType).empty());
}

TEST_F(ListBoxTest, TappingTheSelectedRowAgain) {
  for (bool keepEmpty : {false, true}) {
    SCOPED_TRACE(keepEmpty ? "may become empty" : "keeps its selection");
    // The recorder outlives each box, so events of the first pass would otherwise be counted in
    // the second.
    ui->recorder->events.clear();
    BeautifulListBox* box = filled(3, keepEmpty);
    tapRow(box, 2);
    tapRow(box, 2);
    EXPECT_EQ(box->getSelected(), keepEmpty ? -1 : 2);
    EXPECT_EQ(box->getListContainer()->getSubElement(2)->isActive(), !keepEmpty);
    // Only the first tap is reported. The second sends no event, even where it empties the
    // selection.
    EXPECT_EQ(changes(), 1u);
    // The next pass puts its box at the same place, so this one must not remain there to take the
    // taps.
    box->remove();
  }
}

TEST_F(ListBoxTest, SetSelectedIsSilent) {
  BeautifulListBox* box = filled(3);
  box->setSelected(1);
  EXPECT_TRUE(box->getListContainer()->getSubElement(1)->isActive());
  box->setSelected(1);
  EXPECT_TRUE(box->getListContainer()->getSubElement(1)->isActive());
  box->setSelected(7);
  // The index is stored unchecked: with three rows, 7 is kept and no row is active.
  EXPECT_EQ(box->getSelected(), 7);
  EXPECT_FALSE(box->getListContainer()->getSubElement(1)->isActive());
  box->setSelected(-1);
  EXPECT_EQ(changes(), 0u);
}

TEST_F(ListBoxTest, RemovingAndClearingScrollBackToTheStart) {
  BeautifulListBox* box = filled(12);
  AggregateGUIElement* list = box->getListContainer();
  // Twelve rows of 72 pixels need 864, far more than the 360 available.
  EXPECT_TRUE(list->isTrulyScrollable());
  box->getScrollBar()->setPos(1.f, true);
  // Scrolling down makes the offset negative. Without this check the test could pass on a list
  // that never moved.
  ASSERT_LT(list->getScrollOffset(), 0);
  box->removeItem(11);
  EXPECT_EQ(list->getScrollOffset(), 0);
  EXPECT_FLOAT_EQ(box->getScrollBar()->getPos(), 0.f);
  box->setSelected(4);
  // Eleven rows still overflow the box, so the list can be scrolled again before clear().
  box->getScrollBar()->setPos(1.f, true);
  box->clear();
  EXPECT_EQ(list->getScrollOffset(), 0);
  EXPECT_EQ(box->getItemCount(), 0u);
  EXPECT_EQ(box->getSelected(), -1);
}

TEST_F(ListBoxTest, TheScrollBarGivesWayWhileTheRowsFit) {
  BeautifulListBox* box = filled(3);
  EXPECT_TRUE(box->getScrollBar()->isCollapsed());
  // Elements span the container's width less one pixel.
  EXPECT_EQ(box->getListContainer()->getAbsolutePosition().getWidth(), 399);
  for (int i = 0; i < 5; ++i) box->addItem(L"more");
  ui->draw();
  ui->draw();
  // Eight rows need 576 pixels, so the bar comes back, at 21 whole pixels out of about 21.1.
  EXPECT_FALSE(box->getScrollBar()->isCollapsed());
  EXPECT_EQ(box->getScrollBar()->getAbsolutePosition().getWidth(), 21);
}

TEST_F(ListBoxTest, RowsKeepTheirColourAndFollowTheCentring) {
  ui->skin->setMode(Skin::DARK);
  BeautifulListBox* box = filled(2);
  ui->skin->setMode(Skin::LIGHT);
  // A row takes its text colour from the skin mode in force when it is added. The later switch to
  // light leaves it white, while the row added next is black.
  EXPECT_EQ(box->getItemText(0)->getColor(), video::SColor(0xffffffff));
  box->addItem(L"new");
  EXPECT_EQ(box->getItemText(2)->getColor(), video::SColor(0xff000000));
  EXPECT_EQ(box->getItemText(0)->getID(), 0);
  EXPECT_EQ(box->getListContainer()->getSubElement(0)->getID(), 5);
  const f32 flushLeft = box->getItemText(0)->getMeshBuffer()->Vertices[0].Pos.X;
  box->setTextCentered(true);
  // Repeating the call must not shift the text a second time.
  box->setTextCentered(true);
  EXPECT_FLOAT_EQ(box->getItemText(0)->getMeshBuffer()->Vertices[0].Pos.X, flushLeft);  // one line: no shift
  ui->draw();
  // An index without a row gives null, so callers have to check the result.
  EXPECT_EQ(box->getItemText(5), nullptr);
}

}  // namespace
