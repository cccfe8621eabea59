// An AML page, the file chooser and the settings form drawn by the program's skin on a real OpenGL
// window; the pictures stay in the build tree for a person to look at.

#include "AMLGUIElement.h"
#include "CommonIniEditor.h"
#include "Context.h"
#include "EasyWindowItemSelectCallback.h"
#include "GLTestWindow.h"
#include "IIniEditorCustomization.h"
#include "IniFile.h"
#include "ItemSelectElement.h"
#include "TempDir.h"
#include "widgets/WidgetHarness.h"

#include <IGUIWindow.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

using namespace irr;
using video::SColor;

namespace {

class Customization : public IIniEditorCustomization {
 public:
  s32 getCancelButtonId() override { return -1; }
  s32 getOkButtonId() override { return -1; }
  void OnHelpButtonPressed(const char*) override {}
  video::ITexture* getAlphaBackground() override { return nullptr; }
  video::ITexture* getWhiteBackground() override { return nullptr; }
  s32 getAggregationID() override { return 3; }
  s32 getInvisibleAggregationID() override { return 4; }
  s32 getAggregatableID() override { return -1; }
  s32 getScrollBarID() override { return 10; }
};

// Draws a few frames and keeps the last; returns how many pixels of the area differ from the
// background.
int drawFrames(GLTestWindow& window, WidgetHarness& ui, const core::recti& area, const std::string& name,
               const std::function<void()>& afterGUI = [] {}) {
  // Serves both as clear colour and as reference for the count below, so a pixel that nothing was
  // drawn on compares equal.
  const SColor background = ui.skin->getBackgroundColor();
  for (int i = 0; i < 3; ++i) {
    window.beginFrame(background);
    ui.env->drawAll();
    // Runs between the GUI and the end of the frame, so whatever it draws lies over the widgets in
    // the same picture.
    afterGUI();
    window.endFrame();
  }
  // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot be used
  // in a function that returns int.
  EXPECT_TRUE(window.save((std::filesystem::path(artefactDir()) / name).string()));
  int drawn = 0;
  // Samples every second pixel in both directions, with the lower right edge excluded. The 1024 by
  // 570 area of the page gives 512 * 285 = 145920 samples, of which the caller wants more than
  // 2000 to differ.
  for (s32 y = area.UpperLeftCorner.Y; y < area.LowerRightCorner.Y; y += 2)
    for (s32 x = area.UpperLeftCorner.X; x < area.LowerRightCorner.X; x += 2) drawn += window.pixel(x, y) != background;
  return drawn;
}

TEST(DialogsGLTest, PageChooserAndSettingsForm) {
  GLTestWindow window(1024, 600);
  ASSERT_TRUE(window.ok());
  WidgetHarness ui(window.device());
  ASSERT_NE(ui.font, nullptr);
  Context context(window.device());
  // The skins keep ownership of the drawer. ui is declared before context and is therefore
  // destroyed after it.
  context.drawer = ui.skins->drawer.get();
  context.calculateScreenDependentParams();

  auto* page = new AMLGUIElement(&context, 1.0f, 1.0f, false, 4, 4, 10, ".", "en", &AMLGUIElement::defaultNavButtons,
                                 nullptr, core::recti(0, 0, 1024, 600), 4, nullptr);
  ASSERT_TRUE(page->gotoFile(sourceDir() + "/media/amlDoc/welcome.aml"));
  EXPECT_GT(drawFrames(window, ui, core::recti(0, 30, 1024, 600), "aml-welcome-page.png"), 2000);
  // Takes the page off the screen, so that the next count and picture hold the chooser alone.
  ui.env->clear();

  TempDir dir;
  dir.write("logs/flight-2024-03-07.ini", std::string(2048, 'x'));
  dir.write("logs/flight-2024-03-08.ini", std::string(150000, 'y'));
  dir.write("logs/notes.txt", "n");
  dir.write("logs/archive/old.ini", "o");
  // track.ini is not among the files written above: in save mode the path supplies the start
  // folder and the proposed name. Nothing is chosen here, so the callback is empty.
  createItemSelectElement(window.device(), context.drawer, dir.path() + "/logs/track.ini", 3, 2, 4, 11, true,
                          [](IItemSelectCallback::Action, IItemOrganizer::Item*, const std::string&,
                             ItemSelectElement*, IItemOrganizer*) {},
                          ui.skin->getIconSource(), 0.98f, 0.98f, nullptr, true, ItemSelectElement::makeFilter(".*.ini"));
  EXPECT_GT(drawFrames(window, ui, core::recti(100, 100, 900, 500), "item-chooser.png"), 2000);
  ui.env->clear();

  Customization customization;
  // Fields end with a semicolon and consist of name, label, value and type. A backslash keeps a
  // separator inside the value, so the three warning levels and the four colour components each
  // stay one value.
  CommonIniEditor form(&context, "S1",
                       L"name,Aircraft name,D-EXYZ,STRING;vne,Never exceed speed (kt),156,INT;"
                       L"factor,Fuel factor,1.05,DOUBLE;metric,Use metric units,1,BOOLEAN;"
                       L"version,Configuration version: ,3.12,NOT_EDITABLE;"
                       L"level,Warning level,WRONG\\;MAYBE_WRONG\\;GOOD,ONE_OF;"
                       L"input,Colour of input devices,0\\,255\\,0\\,160,COLOR_RGBA;",
                       &customization, "GeneralSetup.hti");
  IniFile file;
  form.edit(&file);
  EXPECT_GT(drawFrames(window, ui, core::recti(0, 0, 1024, 500), "settings-form.png", [&] { form.render(); }), 2000);
}

}  // namespace
