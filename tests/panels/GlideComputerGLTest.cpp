// The glide computer's table drawn on OpenGL in a glide towards no destination, kept as a picture
// in the build tree and checked by its cells' colours.

#include "Context.h"
#include "GliderPanel.h"
#include "GroundSpeed_Data.h"
#include "InstrumentFixture.h"
#include "SharedGLWindowTest.h"
#include "VerticalSpeed_Data.h"

using namespace irr;

namespace {

class GlideComputerGLTest : public SharedGLWindowTest {
 public:
  static void SetUpTestSuite() { openWindow(640, 360); }

 protected:
  GlideComputerGLTest() : instruments(tmp.file("BAT0")) {}

  TempDir tmp;
  HomePaths paths{tmp.path()};
  InstrumentHub instruments;
};

TEST_F(GlideComputerGLTest, TheTable) {
  ASSERT_TRUE(window.ok());
  WidgetHarness ui(window.device(), Skin::DARK);
  Context context(window.device());
  context.pathResolver = &paths;
  context.skin = ui.skin;
  context.drawer = ui.skins->drawer.get();
  context.font = ui.font;
  PanelServices hubOnly;
  hubOnly.sensors = instruments.hub.get();
  hubOnly.battery = instruments.hub.get();
  hubOnly.pushed = &instruments.hub->getPushedValues();
  instruments.sensor->set(new Altitude_Data(1000.0, 0));
  instruments.sensor->set(new GroundSpeed_Data(48.6, 0));
  instruments.sensor->set(new VerticalSpeed_Data(-1.0, 0));
  instruments.capture();
  GliderPanel panel(&context, &hubOnly, &instruments.flight, nullptr, video::SColor(0xff000000),
                    video::SColor(0xffffffff), glidefigures::METRIC, 60000);
  window.beginFrame(video::SColor(255, 60, 60, 60));
  panel.render(core::rect<int>(0, 0, 640, 360));
  window.endFrame();
  EXPECT_TRUE(window.save(artefactDir() + "/glide-computer.png"));

  ASSERT_EQ(panel.getCells().size(), 27u);
  EXPECT_EQ(panel.getCells()[2].text, L"current GR: 1 : 25");
  // Row 0 over the first two columns is dark blue, row 8's last column green 128 and no blue.
  const video::SColor first = window.pixel(4, 4);
  EXPECT_NEAR(first.getBlue(), 128, 2);
  EXPECT_LT(first.getGreen(), 4);
  const video::SColor last = window.pixel(636, 356);
  EXPECT_NEAR(last.getGreen(), 128, 2);
  EXPECT_LT(last.getBlue(), 4);
}

}  // namespace
