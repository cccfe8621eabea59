#include "HelpBox.h"
#include "HelpCanvas.h"
#include "HelpDocument.h"
#include "HelpFixture.h"
#include "HelpView.h"
#include "redrawRequest.h"
#include "widgets/WidgetHarness.h"

#include <ICursorControl.h>
#include <IGUIButton.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using irr::core::rect;

// The viewer on a NULL device with the program's skin and font, over a help folder of its own.
class HelpLayoutTest : public WidgetTest {
 protected:
  HelpLayoutTest() : WidgetTest(800, 600), folder(tmp) {}

  HelpStyle fontStyle() const {
    HelpStyle style;
    style.font = ui->font;
    style.scale = 1.0f;
    return style;
  }
  // The page laid out in the width from a buffer.
  const HelpBox* laidOut(HelpDocument& document, HelpCanvas& canvas, const char* page, int width) {
    document.setHTI(page);
    canvas.render(fontStyle(), rect<int>(0, 0, width, 400));
    return canvas.getRoot();
  }
  // The page index.hti, whose first box is a link to next.hti, opened and laid out in the view;
  // the link's centre.
  irr::core::position2d<int> openLinkPage(HelpDocument& document, HelpCanvas& canvas, const std::string& index,
                                          const rect<int>& view) {
    folder.page("index.hti", index);
    folder.page("next.hti", "\\T\"next\"\\n");
    document.gotoFile("index.hti");
    canvas.render(fontStyle(), view);
    return canvas.getRoot()->getChildren()[0]->getRect().getCenter();
  }
  void mouse(HelpCanvas& canvas, irr::EMOUSE_INPUT_EVENT kind, int x, int y) {
    device->getCursorControl()->setPosition(x, y);
    canvas.processMouse(mouseEvent(kind, x, y, kind != irr::EMIE_LMOUSE_LEFT_UP, 0.0f).MouseInput);
  }

  TempDir tmp;
  HelpFolder folder;
};

TEST_F(HelpLayoutTest, AFigureKeepsItsProportionsInsideItsSpaces) {
  folder.figure(device, "wide.png", 200, 100, irr::video::SColor(255, 255, 0, 0));
  HelpDocument document(folder.path());
  HelpCanvas canvas(device, document);
  // The NULL driver's textures report 0 x 0: the size comes from the image.
  const HelpBox* figure = laidOut(document, canvas, "\\F\"wide.png\"\\0.1\\0.1\\n", 500);
  ASSERT_TRUE(figure->hasImage());
  EXPECT_EQ(figure->getImageRect(), rect<int>(50, 25, 450, 225));
  EXPECT_EQ(figure->getRect(), rect<int>(0, 0, 500, 250));
  EXPECT_DOUBLE_EQ(canvas.getPageHeight(), 250.0);

  // A figure without its image takes no height; so does one outside the help folder.
  tmp.write("outside.png", TempDir::read(tmp.file("doc/wide.png")));
  for (const char* page : {"\\F\"missing.png\"\\0.1\\0\\n", "\\F\"../outside.png\"\\0.1\\0\\n"}) {
    const HelpBox* none = laidOut(document, canvas, page, 500);
    EXPECT_FALSE(none->hasImage()) << page;
    EXPECT_EQ(none->getRect(), rect<int>(0, 0, 500, 0)) << page;
    EXPECT_EQ(none->getImageRect(), rect<int>(50, 0, 50, 0)) << page;
  }
}

TEST_F(HelpLayoutTest, TextWrapsAtTheLastSpaceThatFits) {
  HelpDocument document(folder.path());
  HelpCanvas canvas(device, document);
  ui->font->setDefaultScale(irr::core::vector2df(1.0f, 1.0f));
  const int twoWords = static_cast<int>(ui->font->getDimension(L"ab cd").Width);
  const int threeWords = static_cast<int>(ui->font->getDimension(L"ab cd ef").Width);
  ASSERT_LT(twoWords + 1, threeWords);
  const HelpBox* text = laidOut(document, canvas, "\\T\"ab cd ef\"\\n", twoWords + 1);
  EXPECT_EQ(text->getWrappedText(), L"ab cd\nef");
  EXPECT_EQ(text->getRect().getWidth(), twoWords);

  // A word wider than the width stays on its line, its rectangle held to the width.
  const HelpBox* word = laidOut(document, canvas, "\\T\"abcdefghijklmnop\"\\n", 20);
  EXPECT_EQ(word->getWrappedText(), L"abcdefghijklmnop");
  EXPECT_EQ(word->getRect(), rect<int>(0, 0, 20, word->getRect().getHeight()));

  // Centred, the rectangle sits about the middle of the width.
  const int width = static_cast<int>(ui->font->getDimension(L"ab").Width);
  const HelpBox* centred = laidOut(document, canvas, "\\S0\\0\\0\\0\\1\\\\T\"ab\"\\n\\n", 101);
  EXPECT_EQ(centred->getRect().UpperLeftCorner.X, 50 - width / 2);
  EXPECT_EQ(centred->getRect().LowerRightCorner.X, 50 + width / 2);
}

TEST_F(HelpLayoutTest, ScalesFlowDownTheTree) {
  HelpDocument document(folder.path());
  HelpCanvas canvas(device, document);
  ui->font->setDefaultScale(irr::core::vector2df(1.0f, 1.0f));
  canvas.zoomIn();
  canvas.zoomIn();
  const HelpBox* text = laidOut(document, canvas, "\\T\"a\"\\n", 300);
  EXPECT_NEAR(text->getStyle().scale, 1.21f, 1e-5);
  canvas.resetZoom();
  const HelpBox* style = laidOut(document, canvas, "\\S1\\0\\0\\0\\0\\\\H\\T\"a\"\\n\\n\\n", 300);
  const HelpBox* headText = style->getChildren()[0]->getChildren()[0].get();
  EXPECT_NEAR(headText->getStyle().scale, 1.0f * 1.1f * 1.3f, 1e-5);
  EXPECT_TRUE(headText->getStyle().centered);
  EXPECT_EQ(ui->font->getDefaultScale(), irr::core::vector2df(1.0f, 1.0f));  // put back after the layout
}

TEST_F(HelpLayoutTest, ColumnsShareTheWidthAndRowsStack) {
  HelpDocument document(folder.path());
  HelpCanvas canvas(device, document);
  const HelpBox* columns =
      laidOut(document, canvas, "\\C\\Fa.png\\0\\0\\n\\\\Fb.png\\0\\0\\n\\\\Fc.png\\0\\0\\n\\n", 100);
  for (const auto& child : columns->getChildren()) EXPECT_EQ(child->getRect(), rect<int>(0, 0, 33, 0));
  const HelpBox* rows = laidOut(document, canvas, "\\R\\T\"a\"\\n\\\\T\"b\"\\n\\n", 300);
  EXPECT_EQ(rows->getRect().getHeight(),
            rows->getChildren()[0]->getRect().getHeight() + rows->getChildren()[1]->getRect().getHeight());
}

TEST_F(HelpLayoutTest, ALinkOpensItsPageTheFrameAfterTheClickUnlessThePageWasDragged) {
  HelpDocument document(folder.path());
  HelpCanvas canvas(device, document);
  const rect<int> view(0, 0, 300, 400);
  const irr::core::position2d<int> at =
      openLinkPage(document, canvas, "\\R\\L\"next.hti\"\\\\T\"Next\"\\n\\n\\\\T\"filler\"\\n\\n", view);

  // A drag of more than 5 % of the view's height, released over the link, follows nothing.
  mouse(canvas, irr::EMIE_LMOUSE_PRESSED_DOWN, at.X, at.Y + 30);
  canvas.render(fontStyle(), view);
  mouse(canvas, irr::EMIE_MOUSE_MOVED, at.X, at.Y);
  canvas.render(fontStyle(), view);
  mouse(canvas, irr::EMIE_LMOUSE_LEFT_UP, at.X, at.Y);
  canvas.render(fontStyle(), view);
  canvas.render(fontStyle(), view);
  EXPECT_EQ(document.getCurrentFile(), "index.hti");
  EXPECT_FLOAT_EQ(canvas.getScroll(), 0.0f);  // a page shorter than the view does not move

  // A small slip is still a click: the page opens in the frame after the release.
  mouse(canvas, irr::EMIE_LMOUSE_PRESSED_DOWN, at.X, at.Y + 5);
  canvas.render(fontStyle(), view);
  mouse(canvas, irr::EMIE_MOUSE_MOVED, at.X, at.Y);
  mouse(canvas, irr::EMIE_LMOUSE_LEFT_UP, at.X, at.Y);
  canvas.render(fontStyle(), view);
  EXPECT_EQ(document.getCurrentFile(), "index.hti");
  canvas.render(fontStyle(), view);
  EXPECT_EQ(document.getCurrentFile(), "next.hti");
  EXPECT_EQ(document.getBackHistory(), std::vector<std::string>{"index.hti"});
}

// A click as quick as a tap (press and release between two frames) follows the link, and the
// frame that shows it asks for the next, which opens the page without another event.
TEST_F(HelpLayoutTest, AQuickClickOnALinkOpensItsPageInTheNextFrameItAsksFor) {
  HelpDocument document(folder.path());
  HelpCanvas canvas(device, document);
  const rect<int> view(0, 0, 300, 400);
  const irr::core::position2d<int> at = openLinkPage(document, canvas, "\\R\\L\"next.hti\"\\\\T\"Next\"\\n\\n\\n", view);

  mouse(canvas, irr::EMIE_LMOUSE_PRESSED_DOWN, at.X, at.Y);
  mouse(canvas, irr::EMIE_LMOUSE_LEFT_UP, at.X, at.Y);
  // The pointer has gone elsewhere by the time the frame is drawn.
  device->getCursorControl()->setPosition(at.X, at.Y + 300);
  takeRedrawRequest();
  canvas.render(fontStyle(), view);
  EXPECT_TRUE(takeRedrawRequest()) << "the frame showing the click asks for no next one";
  canvas.render(fontStyle(), view);
  EXPECT_EQ(document.getCurrentFile(), "next.hti");
  // Once seen, the click is spent.
  document.back();
  canvas.render(fontStyle(), view);
  canvas.render(fontStyle(), view);
  EXPECT_EQ(document.getCurrentFile(), "index.hti");
}

TEST_F(HelpLayoutTest, DraggingScrollsALongPageWithinItsEnds) {
  std::string page = "\\R\\T\"line\"\\n";
  for (int i = 0; i < 60; ++i) page += "\\\\T\"line\"\\n";
  folder.page("long.hti", page + "\\n");
  HelpDocument document(folder.path());
  HelpCanvas canvas(device, document);
  document.gotoFile("long.hti");
  const rect<int> view(0, 0, 300, 200);
  canvas.render(fontStyle(), view);
  const double h = canvas.getPageHeight();
  ASSERT_GT(h, 400.0);

  mouse(canvas, irr::EMIE_LMOUSE_PRESSED_DOWN, 100, 150);
  mouse(canvas, irr::EMIE_MOUSE_MOVED, 100, 50);
  EXPECT_NEAR(canvas.getScroll(), 100.0 / h, 1e-6);
  mouse(canvas, irr::EMIE_MOUSE_MOVED, 100, -5000);
  EXPECT_NEAR(canvas.getScroll(), (h - 200.0) / h, 1e-6);
  mouse(canvas, irr::EMIE_MOUSE_MOVED, 100, 5000);
  EXPECT_FLOAT_EQ(canvas.getScroll(), 0.0f);
  mouse(canvas, irr::EMIE_LMOUSE_LEFT_UP, 100, 5000);

  // A new page starts at its top.
  mouse(canvas, irr::EMIE_LMOUSE_PRESSED_DOWN, 100, 150);
  mouse(canvas, irr::EMIE_MOUSE_MOVED, 100, 50);
  mouse(canvas, irr::EMIE_LMOUSE_LEFT_UP, 100, 50);
  document.setHTI("\\T\"short\"\\n");
  canvas.render(fontStyle(), view);
  EXPECT_FLOAT_EQ(canvas.getScroll(), 0.0f);
}

TEST_F(HelpLayoutTest, TheButtonBarSharesTheWidthAndTheLastReachesTheRightEdge) {
  folder.page("index.hti", "\\T\"a\"\\n");
  auto* view = new HelpView(device, nullptr, rect<int>(0, 0, 400, 300), "index.hti", 1000, 40, folder.path());
  const int lefts[] = {0, 84, 168, 252, 336};
  const int rights[] = {64, 148, 232, 316, 400};
  for (int i = 0; i < HelpView::BUTTON_COUNT; ++i)
    EXPECT_EQ(view->getButton(i)->getRelativePosition(), rect<int>(lefts[i], 0, rights[i], 40)) << i;
  EXPECT_EQ(view->getContentRect(), rect<int>(0, 40, 400, 300));
  view->remove();
  view->drop();

  auto* bare = new HelpView(device, nullptr, rect<int>(0, 0, 400, 300), "", 1000, 0, folder.path());
  EXPECT_EQ(bare->getButton(HelpView::BACK), nullptr);
  EXPECT_EQ(bare->getContentRect(), rect<int>(0, 0, 400, 300));
  EXPECT_EQ(bare->getDocument().getRoot(), nullptr);  // an empty name is the empty page already shown
  bare->remove();
  bare->drop();
}

TEST_F(HelpLayoutTest, TheButtonsGoBackForwardAndZoom) {
  folder.page("a.hti", "\\T\"a\"\\n");
  folder.page("b.hti", "\\T\"b\"\\n");
  auto* view = new HelpView(device, ui->recorder, rect<int>(0, 0, 400, 300), "a.hti", 1000, 40, folder.path());
  view->drop();  // the parent holds it
  view->gotoFile("b.hti");
  auto click = [&](int button) {
    irr::SEvent event{};
    event.EventType = irr::EET_GUI_EVENT;
    event.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
    event.GUIEvent.Caller = view->getButton(button);
    return view->OnEvent(event);
  };
  EXPECT_FALSE(click(HelpView::BACK));  // the parent's answer
  EXPECT_EQ(view->getDocument().getCurrentFile(), "a.hti");
  click(HelpView::FORWARD);
  EXPECT_EQ(view->getDocument().getCurrentFile(), "b.hti");
  click(HelpView::ZOOM_IN);
  click(HelpView::ZOOM_IN);
  click(HelpView::ZOOM_OUT);
  EXPECT_EQ(view->getCanvas().getZoom(), 1);
  click(HelpView::ZOOM_RESET);
  EXPECT_EQ(view->getCanvas().getZoom(), 0);
  EXPECT_FALSE(ui->recorder->of(irr::gui::EGET_BUTTON_CLICKED).empty());  // passed to the parent too

  // The page's area claims the pointer; elsewhere the parent answers.
  EXPECT_TRUE(view->OnEvent(mouseEvent(irr::EMIE_MOUSE_MOVED, 200, 200, false, 0.0f)));
  EXPECT_FALSE(view->OnEvent(mouseEvent(irr::EMIE_MOUSE_MOVED, 200, 20, false, 0.0f)));
}

}  // namespace
