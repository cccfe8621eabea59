// Scripted sessions of the panel layout editor on OpenGL: the pointer goes through the engine as a
// user's would, onto the bar, the add window's list and the move window's arrows, over the standard
// configuration with the real panel kinds. One session confirms and finds its change in
// config.ini, one cancels and finds the file as it was; the editor is kept as panel-editor.png.

#include "BeautifulGUIText.h"
#include "BeautifulListBox.h"
#include "Context.h"
#include "EventReceiver.h"
#include "HomePaths.h"
#include "IniFile.h"
#include "PanelManager.h"
#include "PanelSettingsConfigurator.h"
#include "ScriptedSteps.h"
#include "SharedGLWindowTest.h"
#include "TempDir.h"
#include "iniLastGoodCopy.h"
#include "iniSection.h"
#include "panelFactoryList.h"
#include "standardFiles.h"
#include "widgets/InputEvents.h"
#include "panels/PanelContextParts.h"
#include "StandInPanelFactory.h"

#include <IGUIButton.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

using namespace irr;
using Editor = PanelSettingsConfigurator;

namespace {

constexpr int compassIndex = 5;

class LayoutEditorGLTest : public SharedGLWindowTest, protected PanelContextParts {
 public:
  static void SetUpTestSuite() { openWindow(1280, 720); }

 protected:
  void SetUp() override {
    ASSERT_TRUE(window.ok());
    tmp.write("data/data.ini", "");
    tmp.write("ChartData/.keep", "");
    std::filesystem::create_directory_symlink(sourceDir() + "/media", tmp.file("media"));
    ASSERT_TRUE(buildStandardConfig().save(configPath()));
    openPanelContext(window.device(), &paths);
    ui->recorder->remove();
    window.device()->setEventReceiver(receiver.get());
    panels = std::make_unique<PanelManager>(context.get());
    registerPanelFactories(panels.get(), context.get(), nullptr, nullptr, {},
                           standInPanelFactory(context->getIrrlichtDevice()));
    IniFile config(configPath());
    panels->loadPanelSettingsFromIni(&config, nullptr, false, false);
    script.device = window.device();
    context->managers = &script;
    editor = std::make_unique<Editor>(context.get(), panels->layoutEditorServices());
    script.leave = [this] { tapOn(editor->getBarButton(Editor::CANCEL)); };
  }
  void TearDown() override {
    editor.reset();
    context->managers = nullptr;
    window.device()->setEventReceiver(nullptr);
    panels.reset();
    closePanelContext();
  }

  std::string configPath() const { return tmp.file("data/config.ini"); }

  // The pointer as the window system delivers it: to the program's receiver, then the engine's GUI.
  void post(EMOUSE_INPUT_EVENT kind, int x, int y) {
    window.device()->postEventFromUser(mouseEvent(kind, x, y, kind != EMIE_LMOUSE_LEFT_UP));
  }
  void tapAt(int x, int y) {
    post(EMIE_LMOUSE_PRESSED_DOWN, x, y);
    post(EMIE_LMOUSE_LEFT_UP, x, y);
  }
  void tapOn(gui::IGUIElement* element) {
    const core::vector2d<int> centre = element->getAbsolutePosition().getCenter();
    tapAt(centre.X, centre.Y);
  }
  // A drag from (x, y) by (dx, dy), after the few pixels that start it.
  void dragFrom(int x, int y, int dx, int dy) {
    post(EMIE_LMOUSE_PRESSED_DOWN, x, y);
    post(EMIE_MOUSE_MOVED, x + 10, y);
    post(EMIE_MOUSE_MOVED, x + 10 + dx, y + dy);
    post(EMIE_LMOUSE_LEFT_UP, x + 10 + dx, y + dy);
  }
  int pageHeight() { return panels->pageAreaBottom() - panels->pageAreaTop(); }

  // Adds a compass to page 0 through the add window and drags it 100 pixels to the right. Steps
  // that only wait let a frame lay out what the step before opened.
  std::vector<std::function<void()>> addCompassAndDragIt() {
    return {
        [this] { tapOn(editor->getBarButton(Editor::ADD)); },
        [] {},
        [this] {
          ASSERT_TRUE(editor->getAddWindow()->isVisible());
          tapOn(editor->getFactoryList()->getItemText(compassIndex));
        },
        [this] {
          EXPECT_EQ(editor->getFactoryList()->getSelected(), compassIndex);
          tapOn(editor->getAddElement("badd"));
        },
        // The new panel covers the upper-left quarter; a tap in it selects it, being the smallest there.
        [this] { tapAt(320, pageHeight() / 4); },
        [this] {
          ASSERT_GE(editor->getSelected(), 0);
          EXPECT_EQ(editor->getPagePanels()[static_cast<size_t>(editor->getSelected())], newSection);
          dragFrom(320, pageHeight() / 4, 100, 0);
        },
    };
  }

  TempDir tmp;
  HomePaths paths{tmp.path()};
  std::unique_ptr<PanelManager> panels;
  std::unique_ptr<Editor> editor;
  ScriptedSteps script;
  // The section the added panel gets: the standard configuration's panel count.
  int newSection = getFromIniSection(buildStandardConfig(), "", "PanelCount", 0);
};

TEST_F(LayoutEditorGLTest, APanelAddedDraggedAndSnappedIsInConfigIniAfterOK) {
  std::vector<std::function<void()>> steps = addCompassAndDragIt();
  const std::vector<std::function<void()>> rest = {
      [this] { tapOn(editor->getBarButton(Editor::MOVE_WINDOW)); },
      [] {},
      // Down until one of its edges meets the nearest edge of another panel or of the page.
      [this] { tapOn(editor->getMoveElement("movedd")); },
      [] {},
      [this] {
        window.keepFrame();
        window.save(artefactDir() + "/panel-editor.png");
        // The selected panel's golden outline along its left edge, 100 pixels in.
        const int y = pageHeight() / 2;
        bool outlined = false;
        for (int x = 97; x <= 103; ++x) {
          const video::SColor c = window.pixel(x, y);
          outlined = outlined || (c.getRed() > 150 && c.getGreen() > 120 && c.getBlue() < 120);
        }
        EXPECT_TRUE(outlined);
        tapOn(editor->getBarButton(Editor::OK));
      },
  };
  steps.insert(steps.end(), rest.begin(), rest.end());
  script.start(steps);
  EXPECT_TRUE(editor->selectPanelSettings());
  EXPECT_EQ(script.overrun, 0);

  const IniFile written(configPath());
  const std::string s = "P" + std::to_string(newSection);
  EXPECT_EQ(written.get("", "PanelCount"), std::to_string(newSection + 1));
  EXPECT_EQ(written.get(s, "FactoryName"), "Compass");
  EXPECT_EQ(written.get(s, "FactoryIndex"), std::to_string(compassIndex));
  EXPECT_EQ(written.get(s, "Page"), "0");
  EXPECT_EQ(written.get(s, "Portrait"), "0");
  EXPECT_EQ(written.get(s, "ViewPortSX"), "0.078125");
  EXPECT_EQ(written.get(s, "ViewPortTX"), "0.578125");
  // Snapped down: its top edge now lies on an edge of another panel of the page, half a page above
  // its bottom edge.
  const double top = getFromIniSection(written, s, "ViewPortSY", 0.0);
  EXPECT_GT(top, 0);
  EXPECT_NEAR(getFromIniSection(written, s, "ViewPortTY", 0.0) - top, 0.5, 1e-6);
  bool onAnEdge = false;
  for (int i = 0; i < newSection; ++i) {
    const IniFile::Section& other = written.getSection("P" + std::to_string(i));
    if (getFromIniSection(other, "Portrait", 0) != 0 || getFromIniSection(other, "Page", 0) != 0) continue;
    for (const char* key : {"ViewPortSY", "ViewPortTY"})
      onAnEdge = onAnEdge || std::abs(getFromIniSection(other, key, 0.0) - top) < 1e-6;
  }
  EXPECT_TRUE(onAnEdge) << top;
  EXPECT_EQ(TempDir::read(configPath()), TempDir::read(lastGoodCopyPath(configPath())));
  // The running panels come from the new layout: the compass lies where the editor put it.
  bool found = false;
  for (const PageLayout::Placement& placement : panels->getLayout().getPlacements()) {
    if (placement.section != newSection) continue;
    found = true;
    EXPECT_EQ(placement.page, 0);
    EXPECT_EQ(placement.rect.UpperLeftCorner.X, 100);
  }
  EXPECT_TRUE(found);
}

TEST_F(LayoutEditorGLTest, ACancelledSessionLeavesConfigIniByteForByte) {
  const std::string before = TempDir::read(configPath());
  std::vector<std::function<void()>> steps = addCompassAndDragIt();
  steps.push_back([this] { tapOn(editor->getBarButton(Editor::CANCEL)); });
  script.start(steps);
  EXPECT_FALSE(editor->selectPanelSettings());
  EXPECT_EQ(script.overrun, 0);
  EXPECT_EQ(TempDir::read(configPath()), before);
  EXPECT_FALSE(std::filesystem::exists(lastGoodCopyPath(configPath())));
}

}  // namespace
