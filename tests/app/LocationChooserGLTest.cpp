// The location chooser drawn by the program's skin and chooser font on a real OpenGL window.

#include "GLTestWindow.h"
#include "IniFile.h"
#include "LocationChooser.h"
#include "Skin.h"
#include "SystemHarness.h"
#include "SystemManager.h"
#include "TempDir.h"
#include "FlexibleFont.h"

#include <IGUIComboBox.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>
#include <IVideoDriver.h>

#include <gtest/gtest.h>

#include <filesystem>

using namespace irr;

namespace {

TEST(LocationChooserGLTest, Screenshot) {
  // Declared first and so destroyed last, because the harness and the chooser both use its device.
  GLTestWindow window(960, 600);
  ASSERT_TRUE(window.ok());
  TempDir tmp;
  SystemHarness harness(tmp, video::EDT_OPENGL, window.device());
  // An installed home, so that the start-up itself asks nothing.
  tmp.write("home/data/data.ini", "Backgrounds = " + tmp.path() + "/\nData = " + tmp.path() + "/\nLogs = " +
                                      tmp.path() + "/\nTerrain = " + tmp.path() + "/\n");
  tmp.write("home/data/3.3_data_created", "");
  SystemManager& system = harness.start();
  system.getSkin()->setGUITransparency(255);
  FlexibleFont* font = LoadFFont(&system, harness.context->fontManager, "Roboto");
  ASSERT_NE(font, nullptr);
  // The scale is worked out from a sample of eight wide letters and an area of 190 by 50, then
  // applied equally in both directions.
  const f32 scale = font->calculateOptimalScale(L"OOOOOOOO", core::dimension2du(190, 50));
  font->setDefaultScale(core::vector2df(scale, scale));
  system.getSkin()->setFont(font);

  const IniFile layout(sourceDir() + "/media/GUI/location.gui");
  // Three candidates, so index 2 chosen for the logs below is the last entry, the one whose label
  // differs from its path.
  const std::vector<MountPoint> candidates = {
      {"/media/pilot/CARD", "/media/pilot/CARD", 57300000000ull, 63900000000ull},
      {"/opt/vantrel", "/opt/vantrel", 21400000000ull, 118000000000ull},
      {"User home: /home/pilot", "/home/pilot", 21300000000ull, 118000000000ull}};
  LocationChooser chooser(window.device(), layout, [&] { return candidates; });
  chooser.show();
  chooser.getBox(LocationChooser::LOGS)->setSelected(2);
  // setSelected() sends no event, so the change a user would cause is built by hand and given to
  // the chooser.
  SEvent changed{};
  changed.EventType = EET_GUI_EVENT;
  changed.GUIEvent.EventType = gui::EGET_COMBO_BOX_CHANGED;
  changed.GUIEvent.Caller = chooser.getBox(LocationChooser::LOGS);
  chooser.OnEvent(changed);
  for (int i = 0; i < 2; ++i) {
    window.beginFrame();
    window.device()->getGUIEnvironment()->drawAll();
    window.endFrame();
  }
  EXPECT_TRUE(window.save((std::filesystem::path(artefactDir()) / "location-chooser.png").string()));

  // The window's content is drawn over the black screen: its lists and texts cover a good share.
  const core::recti frame = chooser.getWindow()->getAbsolutePosition();
  // Every second pixel is sampled in both directions, about a quarter of the area, and more than a
  // tenth of the samples must not be black. A frame of 400 by 300 gives 30000 samples, of which
  // more than 3000 have to be drawn.
  int drawn = 0;
  for (s32 y = frame.UpperLeftCorner.Y; y < frame.LowerRightCorner.Y; y += 2)
    for (s32 x = frame.UpperLeftCorner.X; x < frame.LowerRightCorner.X; x += 2)
      drawn += window.pixel(x, y) != video::SColor(255, 0, 0, 0);
  EXPECT_GT(drawn, frame.getArea() / 4 / 10);
  const core::recti box = chooser.getBox(LocationChooser::IMAGES)->getAbsolutePosition();
  // The middle of a list must differ from the pixel near the screen's corner, which shows that the
  // list itself was painted.
  EXPECT_NE(window.pixel(box.getCenter().X, box.getCenter().Y), window.pixel(2, 2));

  chooser.hide();
  // The skin gets the engine's built-in font back before the harness and its font manager go, so
  // it no longer refers to the loaded font.
  system.getSkin()->setFont(window.device()->getGUIEnvironment()->getBuiltInFont());
}

}  // namespace
