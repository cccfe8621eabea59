// The help viewer on a real OpenGL window: its figures, links and pages checked by their pixels, and
// pictures of manual pages in both orientations in the build tree.

#include "ColorNear.h"
#include "GLTestWindow.h"
#include "HelpFixture.h"
#include "HelpView.h"
#include "TempDir.h"
#include "widgets/WidgetHarness.h"

#include <IGUIButton.h>
#include <IGUIEnvironment.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

using irr::core::rect;
using irr::video::SColor;

namespace {

const SColor red(255, 255, 0, 0);
const SColor green(255, 0, 255, 0);

// A window of the size with the program's skin and font and a help view filling it but for a
// margin, as the panel manager's help window holds it.
class HelpViewWindow {
 public:
  HelpViewWindow(unsigned width, unsigned height, const std::string& folder, const std::string& page)
      : window(width, height) {
    if (!window.ok()) return;
    ui = std::make_unique<WidgetHarness>(window.device());
    const int bar = static_cast<int>(height) / 12;
    view = new HelpView(window.device(), ui->env->getRootGUIElement(),
                        rect<int>(10, 10, static_cast<int>(width) - 10, static_cast<int>(height) - 10), page,
                        static_cast<int>(0.3 * width), bar, folder);
    view->drop();
    view->setStyleTextColor(ui->skin->getColor(irr::gui::EGDC_BUTTON_TEXT));
    view->setFlexibleFont(ui->font);
  }
  ~HelpViewWindow() { ui.reset(); }

  void frame() {
    window.beginFrame(SColor(255, 0, 0, 0));
    ui->env->drawAll();
    window.endFrame();
  }
  // A click of the view's button, as the engine's button sends it.
  void click(int button) {
    irr::SEvent event{};
    event.EventType = irr::EET_GUI_EVENT;
    event.GUIEvent.EventType = irr::gui::EGET_BUTTON_CLICKED;
    event.GUIEvent.Caller = view->getButton(button);
    view->OnEvent(event);
    frame();
  }

  GLTestWindow window;
  std::unique_ptr<WidgetHarness> ui;
  HelpView* view = nullptr;
};

TEST(HelpViewGL, FiguresShowAndTheButtonsChangeThePage) {
  TempDir tmp;
  HelpFolder folder(tmp);
  HelpViewWindow screen(640, 480, folder.path(), "first.hti");
  ASSERT_TRUE(screen.window.ok());
  folder.figure(screen.window.device(), "red.png", 200, 100, red);
  folder.figure(screen.window.device(), "green.png", 200, 100, green);
  folder.page("first.hti", "\\R\\H\\T\"First\"\\n\\n\\\\F\"red.png\"\\0.1\\0.1\\n\\\\L\"second.hti\"\\\\T\"Second\"\\n\\n\\n");
  folder.page("second.hti", "\\R\\H\\T\"Second\"\\n\\n\\\\F\"green.png\"\\0.1\\0.1\\n\\n");
  screen.view->gotoFile("second.hti");  // the pages are written after the view opened
  screen.view->gotoFile("first.hti");
  screen.frame();

  const HelpBox* page = screen.view->getCanvas().getRoot();
  ASSERT_NE(page, nullptr);
  const rect<int> content = screen.view->getContentRect();
  const irr::core::position2d<int> corner(content.UpperLeftCorner.X + 3, content.UpperLeftCorner.Y + 3);
  const int headHeight = page->getChildren()[0]->getRect().getHeight();
  const rect<int> image = page->getChildren()[1]->getImageRect() + corner + irr::core::position2d<int>(0, headHeight);
  const irr::core::position2d<int> centre = image.getCenter();
  EXPECT_TRUE(near(screen.window.pixel(centre.X, centre.Y), red, 8));
  screen.window.save(artefactDir() + "/HelpViewGL.first.png");

  // Another page takes the figure's place; Back brings the first again. (Links are clicked on the
  // NULL driver: the X server moves the pointer in its own time.)
  screen.view->gotoFile("second.hti");
  screen.frame();
  EXPECT_TRUE(near(screen.window.pixel(centre.X, centre.Y), green, 8));
  screen.click(HelpView::BACK);
  EXPECT_EQ(screen.view->getDocument().getCurrentFile(), "first.hti");
  EXPECT_TRUE(near(screen.window.pixel(centre.X, centre.Y), red, 8));
  // A larger heading pushes the figure down; its drawn top lies a tenth of its height inside.
  const int top = image.UpperLeftCorner.Y + image.getHeight() / 10 + 1;
  EXPECT_TRUE(near(screen.window.pixel(centre.X, top), red, 8));
  screen.click(HelpView::ZOOM_IN);
  EXPECT_FALSE(near(screen.window.pixel(centre.X, top), red, 8));
  screen.click(HelpView::ZOOM_RESET);
  EXPECT_TRUE(near(screen.window.pixel(centre.X, top), red, 8));
}

// The manual's pages as a pilot sees them, with their figures and links, on a landscape and on a
// portrait screen.
TEST(HelpViewGL, ManualPagesInBothOrientations) {
  for (const auto& [width, height, orientation] :
       {std::make_tuple(800u, 480u, "landscape"), std::make_tuple(480u, 800u, "portrait")}) {
    for (const char* page : {"index.hti", "Holdings.hti", "PanelSetup.hti"}) {
      HelpViewWindow screen(width, height, sourceDir() + "/media/doc", page);
      ASSERT_TRUE(screen.window.ok());
      screen.frame();
      const HelpBox* root = screen.view->getCanvas().getRoot();
      ASSERT_NE(root, nullptr) << page;
      EXPECT_GT(screen.view->getCanvas().getPageHeight(), 100.0) << page;
      const std::string name = std::string(page).substr(0, std::string(page).find('.'));
      EXPECT_TRUE(screen.window.save(artefactDir() + "/HelpViewGL." + name + "." + orientation + ".png"));
    }
  }
}

}  // namespace
