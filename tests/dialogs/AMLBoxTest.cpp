/*
 * Opens the page box in a test GUI and checks its layout, its ways of closing, and the markup
 * helpers that frame a page. The box is driven as a user would drive it, by taps, key events and
 * redraws, and read back through its window, button and view. Boxes are created on the heap and
 * leave the GUI when they close or are removed, so tests ask the GUI whether a box is still there.
 * The last tests build the frame around a text and load the pages shipped with the program.
 */
#include "AMLBox.h"
#include "AMLHelpers.h"
#include "AMLParseCallback.h"
#include "AMLTestSupport.h"
#include "widgets/FixedWidthFont.h"
#include "ScrollBar.h"
#include "TempDir.h"

#include <IGUIButton.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

#include <sstream>

using namespace irr;

namespace {

class AMLBoxTest : public AMLTest {
 protected:
  // The factor is the share of the screen for both width and height, so 1.0 fills it and 0.5 gives
  // a centred window of half the size.
  AMLBox* open(f32 factor, bool modal = true) {
    return new AMLBox(context.get(), amlContainerId, amlContainerId, amlScrollBarId, nullptr, "", factor, factor,
                      L"OK", -1, modal, amlLinkId, nullptr);
  }
  // Compares addresses and never looks inside the element, so it may be asked about a box that has
  // already closed.
  bool isOpen(gui::IGUIElement* element) {
    for (gui::IGUIElement* child : ui->env->getRootGUIElement()->getChildren())
      if (child == element) return true;
    return false;
  }
  // Hands the event straight to the target, so the result does not depend on which element has the
  // focus.
  void key(gui::IGUIElement* target, bool pressed) {
    SEvent event;
    event.EventType = EET_KEY_INPUT_EVENT;
    event.KeyInput.Key = static_cast<EKEY_CODE>(0xA6);
    event.KeyInput.Char = 0;
    event.KeyInput.Shift = false;
    event.KeyInput.Control = false;
    event.KeyInput.PressedDown = pressed;
    target->OnEvent(event);
  }
};

TEST_F(AMLBoxTest, WholeScreenGeometry) {
  AMLBox* box = open(1.0f);
  EXPECT_EQ(box->getWindow()->getAbsolutePosition(), core::recti(0, 0, 1280, 800));
  EXPECT_FALSE(box->getWindow()->isDraggable());
  // On the 1280 by 800 screen the button is half as wide as the window and centred, from 320 to
  // 960. It is 50 high and ends 10 above the lower edge; the view stops 10 above the button.
  EXPECT_EQ(box->getButton()->getAbsolutePosition(), core::recti(320, 740, 960, 790));
  EXPECT_EQ(box->getView()->getAbsolutePosition(), core::recti(10, 10, 1270, 730));
  EXPECT_EQ(ui->env->getFocus(), box->getButton());
}

// A font larger than the touch size (as on a narrow portrait screen) keeps the button's caption
// whole: the button grows to it.
TEST_F(AMLBoxTest, TheButtonKeepsALargeCaptionWhole) {
  FixedWidthFont large(60, 80);
  gui::IGUIFont* before = ui->env->getSkin()->getFont();
  // The skin gives up its reference when another font is set, so the old font is held here until
  // it is put back.
  before->grab();
  ui->env->getSkin()->setFont(&large);
  auto* box = new AMLBox(context.get(), amlContainerId, amlContainerId, amlScrollBarId, nullptr, "", 1.0f, 1.0f,
                         L"Continue", -1, true, amlLinkId, nullptr);
  const core::recti button = box->getButton()->getRelativePosition();
  EXPECT_GE(button.getHeight(), 80);
  // The caption has 8 letters of 60 pixels each, so it needs at least 480.
  EXPECT_GE(button.getWidth(), 8 * 60);
  EXPECT_LE(button.LowerRightCorner.Y, box->getWindow()->getRelativePosition().getHeight());
  EXPECT_LE(box->getView()->getRelativePosition().LowerRightCorner.Y, button.UpperLeftCorner.Y);
  // The box goes first and the old font is restored next, because the large font is a local
  // variable and nothing may use it after the test ends.
  box->remove();
  ui->env->getSkin()->setFont(before);
  before->drop();
}

TEST_F(AMLBoxTest, SmallerWindowsStayOnScreen) {
  AMLBox* box = open(0.5f);
  EXPECT_EQ(box->getWindow()->getAbsolutePosition(), core::recti(320, 200, 960, 600));
  EXPECT_TRUE(box->getWindow()->isDraggable());
  box->getWindow()->setRelativePosition(core::recti(-200, -100, 440, 300));
  // The window may lie off the screen until the next draw, which moves it back.
  ui->draw();
  const core::recti moved = box->getWindow()->getAbsolutePosition();
  EXPECT_GE(moved.UpperLeftCorner.X, 0);
  EXPECT_GE(moved.UpperLeftCorner.Y, 0);
}

TEST_F(AMLBoxTest, ButtonBackKeyAndScreenChanges) {
  TempDir dir;
  dir.write("a.aml", "<text>a</text>");
  dir.write("b.aml", "<text>b</text>");
  int closed = 0;
  AMLBox* box = open(1.0f);
  box->setOnClosedCallback([&] { ++closed; });
  ASSERT_TRUE(box->gotoFile(dir.file("a.aml")));
  ASSERT_TRUE(box->gotoFile(dir.file("b.aml")));
  key(box, true);
  EXPECT_EQ(box->getView()->getCurrentFile(), dir.file("b.aml"));
  // The press leaves the page alone and the release goes back, so one push of the key moves one
  // page and not two.
  key(box, false);
  EXPECT_EQ(box->getView()->getCurrentFile(), dir.file("a.aml"));

  // Read before the tap, since the box must not be touched once it has closed.
  const core::vector2di at = box->getButton()->getAbsolutePosition().getCenter();
  ui->tap(at.X, at.Y);
  EXPECT_FALSE(isOpen(box));
  EXPECT_EQ(closed, 1);

  // A changed screen closes the box at its next event, unless asked not to.
  AMLBox* kept = open(1.0f);
  kept->setCloseOnScreenResize(false);
  AMLBox* closing = open(1.0f);
  closing->setOnClosedCallback([&] { ++closed; });
  device->getVideoDriver()->OnResize(core::dimension2du(1024, 600));
  // The resize alone closes nothing. Each box decides at its next event, and only the one still
  // set to close on a resize goes.
  ui->draw();
  key(closing, true);
  EXPECT_FALSE(isOpen(closing));
  EXPECT_EQ(closed, 2);
  key(kept, true);
  EXPECT_TRUE(isOpen(kept));
  kept->setOnClosedCallback(std::function<void()>());
  kept->remove();
}

TEST_F(AMLBoxTest, PageFrame) {
  std::stringstream page;
  addAMLStart(page);
  page << "<text>body</text>";
  addAMLEnd(page);
  EXPECT_EQ(page.str(),
            "<aggregate space=\"1.0\" align=\"horizontal\" scrollable=\"no\"> <empty space=\"0.01\" /> <aggregate "
            "space=\".97\" align=\"vertical\" scrollable=\"yes\" scrollId=\"mainScroll\"><text>body</text> "
            "</aggregate> <scrollbar align=\"vertical\" scrollId=\"mainScroll\" space=\"0.02\" /></aggregate>");
  EXPECT_EQ(getColorAttr(video::SColor(255, 255, 255, 255)), " color=\"255,255,255,255\"");
  EXPECT_EQ(getColorAttr(video::SColor(0, 0, 0, 0)), " color=\"0,0,0,0\"");
  // The attribute is a blank, the word color, an equals sign and a quote, so the value starts at
  // position 8, and 10,20,30,40 is 11 characters long. Four different numbers would show a swapped
  // channel, and the fallback colour differs from the expected one.
  EXPECT_EQ(AMLParseCallback::getColorValue(getColorAttr(video::SColor(10, 20, 30, 40)).substr(8, 11),
                                            video::SColor(0, 0, 0, 0)),
            video::SColor(10, 20, 30, 40));

  AMLGUIElement* view = makeView();
  setAMLText(view, "");
  // The row mirrors the frame checked above: a thin gap, the scrolling body and the bar, at
  // positions 0, 1 and 2.
  AggregateGUIElement* row = dynamic_cast<AggregateGUIElement*>(root(view)->getSubElement(0));
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->getSubElementCount(), 3u);
  auto* body = dynamic_cast<AggregateGUIElement*>(row->getSubElement(1));
  auto* bar = dynamic_cast<ScrollBar*>(row->getSubElement(2));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->getLinkedScrollable(), static_cast<IScrollable*>(body));
  ASSERT_EQ(body->getSubElementCount(), 1u);
  EXPECT_EQ(textOf(body->getSubElement(0)), L"");
  ui->draw();
  // An empty text leaves nothing to scroll, so the bar folds away once the page has been laid out
  // by a draw.
  EXPECT_TRUE(bar->isCollapsed());
  // The text goes into the page as markup, not escaped, so closing and reopening the tag in the
  // middle yields two text elements. The tree is looked up anew, as row and body were taken from
  // the earlier page.
  setAMLText(view, "a</text><text>b");
  EXPECT_EQ(dynamic_cast<AggregateGUIElement*>(dynamic_cast<AggregateGUIElement*>(root(view)->getSubElement(0))
                                                   ->getSubElement(1))
                ->getSubElementCount(),
            2u);
}

TEST_F(AMLBoxTest, ShippedPagesBuild) {
  // Two pages in two languages, each in a fresh view, so a page that fails cannot affect the next.
  for (const char* page : {"media/amlDoc/welcome.aml", "media/amlDoc/worldmap.aml"}) {
    for (const char* language : {"en", "de"}) {
      AMLGUIElement* view = makeView(".", language);
      EXPECT_TRUE(view->gotoFile(sourceDir() + "/" + page)) << page << " " << language;
      EXPECT_NE(root(view), nullptr) << page;
    }
  }
}

}  // namespace
