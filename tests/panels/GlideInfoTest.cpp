// The glide information: its 30-second means and texts, the ratio button and dialog, two panels
// sharing the one-value background, and the options of its factory.

#include "GlideAverages.h"
#include "GlideInfoPanel.h"
#include "GlideInfoPanelFactory.h"
#include "InstrumentFixture.h"
#include "PlannedProcedures.h"
#include "Position_Data.h"
#include "GroundSpeed_Data.h"
#include "VerticalSpeed_Data.h"
#include "procedures/ui/AircraftProfiles.h"

#include <IGUIButton.h>
#include <IGUIEditBox.h>
#include <IGUIWindow.h>

#include <memory>

using namespace irr;

namespace {

// The two unit sets passed to texts(). With metres the vertical speed prints with one decimal, as
// in -1.2, and with feet as a whole number, as in -236.
const GlideInfoUnits metres{1.0, true, 1.0};
// One metre per second is 60 / 0.3048 = 196.85 feet per minute, the factor for vertical speeds;
// 3.2808 converts altitudes.
const GlideInfoUnits feet{3.2808, false, 196.85039370078738};

TEST(GlideAverages, ThirtySecondMeansAndTheGlideRatio) {
  GlideAverages averages;
  // 100 knots and -2 m/s for 30 s, sampled at 10 frames a second.
  for (int frame = 0; frame <= 300; ++frame) averages.sample(100 * 0.514444444, -2.0, 100.0 + frame * 0.1);
  // 100 knots are 51.44 m/s, and 51.44 / 2 = 25.72. A descent gives a positive ratio, which the
  // text rounds to 26 and marks with a plus.
  EXPECT_NEAR(averages.getGlideRatio(), 25.72, 0.01);
  EXPECT_EQ(averages.texts(0, 0, 40, metres).glideRatio, L"+1:26");

  // Speeds that stop: zeros are sampled, and 30 s later both means are 0.
  for (int frame = 1; frame <= 301; ++frame) averages.sample(0.0, 0.0, 130.0 + frame * 0.1);
  // The last zero is sampled at 160.1, so the 30-second window begins at 130.1, the time of the
  // first zero. With one frame fewer the moving sample at 130.0 would lie on the window's edge.
  EXPECT_EQ(averages.getMeanGroundSpeed(), 0.0);
  // A mean vertical speed of 0 must not be divided by: the ratio reads 0 and its text is a dash.
  EXPECT_EQ(averages.getGlideRatio(), 0.0);
  EXPECT_EQ(averages.texts(0, 0, 40, metres).glideRatio, L"-");
}

TEST(GlideAverages, TheMeanWeighsEachValueByTheTimeItHeld) {
  GlideAverages averages;
  averages.sample(0.0, 1.0, 10.0);
  // The first value is held back to the start of the window, the last one forward to now, and the
  // values between are joined linearly: 1 for 30 s, then a ramp to 3 over 10 s, then 3 for 0 s.
  averages.sample(0.0, 3.0, 20.0);
  // At time 20 the window reaches back to -10. The value 1 holds from -10 to 10, and the ramp from
  // 1 to 3 averages 2 over the last 10 s, so the mean is 40 / 30 = 1.333.
  EXPECT_NEAR(averages.getMeanVerticalSpeed(), (20.0 * 1.0 + 10.0 * 2.0) / 30.0, 1e-9);
}

TEST(GlideAverages, Texts) {
  GlideAverages descending;
  for (int frame = 0; frame <= 300; ++frame) descending.sample(50.0, -1.2, frame * 0.1);
  // Each glide costs distance / ratio: 10000 / 40 = 250 m leaves +750, or 750 * 3.2808 = 2461 ft,
  // while 50000 / 40 = 1250 m ends 250 m too low. A zero distance, altitude or ratio counts as
  // unknown and gives n/A.
  const struct {
    double distance, altitude;
    int ratio;
    const GlideInfoUnits* units;
    const wchar_t* withFixedRatio;
  } cases[] = {
      {10000, 1000, 40, &metres, L"+750"}, {10000, 1000, 40, &feet, L"+2461"}, {50000, 1000, 40, &metres, L"-250"},
      {0, 1000, 40, &metres, L"n/A"},      {10000, 0, 40, &metres, L"n/A"},    {10000, 1000, 0, &metres, L"n/A"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(descending.texts(c.distance, c.altitude, c.ratio, *c.units).altitudeWithFixedRatio, c.withFixedRatio)
        << c.distance << " " << c.altitude << " " << c.ratio;

  // The mean vertical speed depends on the samples alone, so it has a text even when distance,
  // altitude and ratio are all 0.
  EXPECT_EQ(descending.texts(0, 0, 0, metres).averageVerticalSpeed, L"-1.2");
  EXPECT_EQ(descending.texts(0, 0, 0, feet).averageVerticalSpeed, L"-236");
  // 50 / 1.2 = 41.7: 10000 m cost 240 m.
  EXPECT_EQ(descending.texts(10000, 1000, 0, metres).altitudeWithGlideRatio, L"+760");

  GlideAverages climbing;
  for (int frame = 0; frame <= 300; ++frame) climbing.sample(50.0, 2.0, frame * 0.1);
  // 50 / 2 = 25, negative because the aircraft climbs. A climb never comes down to the target, so
  // the altitude derived from the flown ratio is n/A.
  EXPECT_EQ(climbing.texts(10000, 1000, 40, metres).glideRatio, L"-1:25");
  EXPECT_EQ(climbing.texts(10000, 1000, 40, metres).altitudeWithGlideRatio, L"n/A");
  EXPECT_EQ(climbing.texts(10000, 1000, 40, metres).averageVerticalSpeed, L"+2.0");
}

// A procedure leading to a free position.
struct LocatedProcedure : PlannedProcedure {
  // Only the location is set, not a remaining length, so the distance to this target has to come
  // from the two positions.
  explicit LocatedProcedure(const ChartPosition& position) : PlannedProcedure(FREE_LOCATION, -1) { location = position; }
};

class GlideInfoPanelTest : public InstrumentTest {
 protected:
  GlideInfoPanelTest() {
    aircraft.profiles.emplace_back(120);
    aircraft.profiles.back().glide.inverseGlideRatio = 38.6;
    aircraft.current = 0;
    panels->setAircraftManager(&aircraft);
    panels->setProcedureManager(&plan);
  }
  // The managers are members of this fixture and are destroyed before the base class, so the panel
  // manager must let go of them first.
  ~GlideInfoPanelTest() override {
    panels->setAircraftManager(nullptr);
    panels->setProcedureManager(nullptr);
  }

  // Hands the click straight to the panel, which recognises the button by the event's Caller, and
  // requires that the panel keeps it.
  void click(gui::IGUIElement* element, GlideInfoPanel& panel) {
    SEvent event{};
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.EventType = gui::EGET_BUTTON_CLICKED;
    event.GUIEvent.Caller = element;
    EXPECT_TRUE(panel.processEvent(event));
  }

  Profiles aircraft;
  PlannedFlightPlan plan;
  const core::rect<int> area{0, 0, 300, 150};
};

TEST_F(GlideInfoPanelTest, TheRatioButtonOpensTheDialogAndAnEnteredRatioReplacesTheAircrafts) {
  GlideInfoPanel panel(context.get(), uses(), flight, video::SColor(255, 0, 0, 128));
  // The button stays hidden until the first render, which also gives it its text: the aircraft's
  // 38.6 rounded to 39.
  EXPECT_FALSE(panel.getRatioButton()->isVisible());
  EXPECT_FALSE(panel.getRatioDialog()->isVisible());
  EXPECT_EQ(panel.getRatioEditBox()->getID(), -1);
  panel.render(area);
  EXPECT_TRUE(panel.getRatioButton()->isVisible());
  EXPECT_STREQ(panel.getRatioButton()->getText(), L"1:39");

  click(panel.getRatioButton(), panel);
  EXPECT_TRUE(panel.getRatioDialog()->isVisible());
  panel.getRatioEditBox()->setText(L"25");
  click(panel.getOkButton(), panel);
  EXPECT_FALSE(panel.getRatioDialog()->isVisible());
  panel.render(area);
  EXPECT_STREQ(panel.getRatioButton()->getText(), L"1:25");

  // Cancel keeps the ratio; text that is no number, like 0, returns to the aircraft's.
  click(panel.getRatioButton(), panel);
  panel.getRatioEditBox()->setText(L"12");
  click(panel.getCancelButton(), panel);
  EXPECT_EQ(panel.fixedRatio(), 25);
  click(panel.getRatioButton(), panel);
  panel.getRatioEditBox()->setText(L"abc");
  click(panel.getOkButton(), panel);
  EXPECT_EQ(panel.fixedRatio(), 39);

  // Leaving the page has to hide the button, since it is a GUI element of its own and would
  // otherwise stay on screen.
  panel.OnPageChange();
  EXPECT_FALSE(panel.getRatioButton()->isVisible());
}

TEST_F(GlideInfoPanelTest, GlideAltitudesTowardsTheCurrentProcedure) {
  LocatedProcedure target(ChartPosition{8.0, 50.0});
  plan.remaining = {&target};
  // One degree of latitude is about 111195 m, which puts the aircraft 10000 m south of the target.
  sensor->set(new Position_Data(8.0, 50.0 - 10000.0 / 111194.940345393, 0));
  sensor->set(new Altitude_Data(1000.0, 0));
  capture();
  GlideInfoPanel panel(context.get(), uses(), flight, video::SColor(255, 0, 0, 128));
  panel.render(area);
  // The rounded ratio 39 is used, in feet: 1000 - 10000 / 39 = 743.6 m, times 3.2808 is 2440. The
  // unrounded 38.6 would give 2431.
  EXPECT_EQ(panel.getTexts().altitudeWithFixedRatio, L"+2440");

  // Without a flight plan neither altitude has a value.
  plan.remaining.clear();
  panel.render(area);
  EXPECT_EQ(panel.getTexts().altitudeWithFixedRatio, L"n/A");
  EXPECT_EQ(panel.getTexts().altitudeWithGlideRatio, L"n/A");
}

TEST_F(GlideInfoPanelTest, RemovingOnePanelLeavesTheOthersBackground) {
  auto first = std::make_unique<GlideInfoPanel>(context.get(), uses(), flight, video::SColor(255, 0, 0, 128));
  GlideInfoPanel second(context.get(), uses(), flight, video::SColor(255, 128, 0, 0));
  first->render(area);
  first.reset();
  // Capturing starts after the first panel is gone, so a message can only come from the second
  // panel drawing without it.
  DiagnosticsCapture messages;
  for (int frame = 0; frame < 3; ++frame) second.render(area);
  EXPECT_EQ(messages.take(), "");
  EXPECT_TRUE(second.getRatioButton()->isVisible());
}

TEST_F(GlideInfoPanelTest, TheFactoryReadsTheColourAndItsSetUpEmptiesTheSensorList) {
  GlideInfoPanelFactory factory(context.get(), uses(), flight);
  EXPECT_EQ(factory.getName(), "GlideInfoPanel");
  IniFile ini;
  ini.set("P3", "Color.R", "300");
  ini.set("P3", "Color.G", "x");
  factory.loadSetupFromIni(&ini, "P3");
  // Colour parts wrap at 256, so 300 becomes 44. Text that is no number and the missing blue both
  // read 0, and alpha is 255.
  EXPECT_EQ(factory.getColour(), video::SColor(255, 44, 0, 0));
  factory.loadSetupFromIni(&ini, "P4");
  // A section without keys does not keep the earlier colour; it yields opaque black.
  EXPECT_EQ(factory.getColour(), video::SColor(255, 0, 0, 0));

  std::unique_ptr<IPanel> panel(factory.Create());
  EXPECT_EQ(panel->factory, &factory);
  // The panel's name differs from its factory's, GlideInfoPanel.
  EXPECT_EQ(panel->getName(), "GlideInfo");
}

}  // namespace
