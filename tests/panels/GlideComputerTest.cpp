// The glide computer's figures and table: the worked examples of altitudes above the destination,
// glide ratios and vertical speeds, the one-sample-per-second averages, and when its cells say n/A.

#include "GlideComputer.h"
#include "GliderPanel.h"
#include "GliderPanelFactory.h"
#include "InstrumentFixture.h"
#include "PlannedProcedures.h"
#include "glideFigures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glidefigures;

namespace {

std::wstring cellAt(const std::vector<GlideCell>& cells, int row, int column) {
  for (const GlideCell& cell : cells)
    if (cell.row == row && cell.column == column) return cell.text;
  return L"<none>";
}

// A glide towards an airport at 328 ft, 5 NM away, at 1000 m, sinking 1 m/s at 48.6 knots (1:25).
GlideInputs towardsAirport() {
  GlideInputs in;
  in.hasTarget = true;
  in.remainingNM = 5.0;
  in.destination = L"EDFE";
  in.isAirport = true;
  in.elevationFeet = 328.0;
  in.altitudeValid = true;
  in.altitude = 1000.0;
  in.groundSpeedValid = true;
  in.groundSpeed = 48.6;
  in.verticalSpeedValid = true;
  in.verticalSpeed = -1.0;
  in.hasAircraft = true;
  in.aircraft.vbe = 50;
  in.aircraft.vbg = 54;
  in.aircraft.inverseGlideRatio = 40.0;
  return in;
}

TEST(GlideFigures, AltitudeAboveTheDestination) {
  const struct {
    double ratio, factor, altitude, nm, elevation;
    double metres;
  } cases[] = {
      {1.0 / 25, 1.0, 1000, 5, 328, 1000 - 5 * 1852.0 / 25 - 328 * 0.3048},
      {1.0 / 25, 0.5, 1000, 5, 328, 1000 - 5 * 1852.0 * 2 / 25 - 328 * 0.3048},
      // A climb, a level flight and the marker of a ground speed below 5 knots give no value, the
      // marker in every degraded row too.
      {-0.02, 1.0, 1000, 5, 0, NO_ALTITUDE},
      {0.0005, 1.0, 1000, 5, 0, NO_ALTITUDE},
      {SLOW_MARKER, 1.0, 1000, 5, 0, NO_ALTITUDE},
      {SLOW_MARKER, 0.25, 1000, 5, 0, NO_ALTITUDE},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(altitudeAbove(c.ratio, c.factor, c.altitude, c.nm, c.elevation), c.metres, 1e-6) << c.ratio << " " << c.factor;

  const double a = altitudeAbove(1.0 / 25, 1.0, 1000, 5, 328);
  EXPECT_NEAR(a, 529.6, 0.05);
  EXPECT_EQ(altitudeAboveText(true, METRIC, a), L"529");
  EXPECT_EQ(altitudeAboveText(true, IMPERIAL, a), L"1735");
  EXPECT_EQ(altitudeAboveText(false, METRIC, a), L"n/A");
  EXPECT_EQ(altitudeAboveText(true, METRIC, -999001.0), L"n/A");
  EXPECT_EQ(altitudeAboveText(true, METRIC, -250.7), L"-250");
}

TEST(GlideFigures, GlideRatiosAndSpeeds) {
  EXPECT_EQ(glideRatioText(L"current GR: ", sinkRatio(-1.0, 4.9)), L"current GR: n/A");
  EXPECT_EQ(glideRatioText(L"current GR: ", sinkRatio(1.0, 97.2)), L"current GR: -1 : 50");
  EXPECT_EQ(glideRatioText(L"average GR: ", sinkRatio(-1.0, 48.6)), L"average GR: 1 : 25");
  EXPECT_EQ(glideRatioText(L"current GR: ", 0.0), L"current GR: n/A");

  EXPECT_EQ(verticalSpeedText(IMPERIAL, -1.5), L"-295");
  EXPECT_EQ(verticalSpeedText(METRIC, -1.5), L"-1.5");
  EXPECT_EQ(verticalSpeedText(METRIC, 0.0), L"0.0");
  EXPECT_EQ(verticalSpeedText(IMPERIAL, 0.0), L"0");

  EXPECT_EQ(profileSpeedText(IMPERIAL, 54), L"54");
  EXPECT_EQ(profileSpeedText(METRIC, 54), L"100");
  EXPECT_EQ(profileSpeedText(METRIC, 0), L"n/A");
  EXPECT_EQ(profileSpeedText(IMPERIAL, -3), L"n/A");
}

TEST(GlideFigures, AveragesTakeOneSamplePerSecondOverTheWindow) {
  Samples samples;
  // Sixty frames a second for 70 s: one sample a second is kept, none older than the window.
  double mean = 0.0;
  for (uint32_t frame = 0; frame <= 70 * 60; ++frame) mean = updateAverage(samples, frame / 60.0, 1000 + frame * 1000 / 60, 60000);
  EXPECT_GE(samples.size(), 59u);
  EXPECT_LE(samples.size(), 61u);
  EXPECT_LE(samples.back().second - samples.front().second, 60000u);
  EXPECT_NEAR(mean, 40.0, 1.0);

  // A window of 0 ms keeps only the newest sample.
  Samples newest;
  updateAverage(newest, 3.0, 1000, 0);
  EXPECT_EQ(updateAverage(newest, 5.0, 2500, 0), 5.0);
  EXPECT_EQ(newest.size(), 1u);
}

TEST(GlideComputerTable, TheWorkedGlideTowardsAnAirport) {
  GlideComputer computer(METRIC, 60000);
  const std::vector<GlideCell> cells = computer.update(towardsAirport(), 1000);
  EXPECT_EQ(cellAt(cells, 0, 0), L"VSpeed: -1.0");
  EXPECT_EQ(cellAt(cells, 1, 0), L"current GR: 1 : 25");
  EXPECT_EQ(cellAt(cells, 2, 0), L"MinSinkSpeed: 93");
  EXPECT_EQ(cellAt(cells, 3, 0), L"Altitude above destination EDFE");
  EXPECT_EQ(cellAt(cells, 5, 1), L"529");
  // The best glide, 1:40: 1000 - 9260 / 40 - 100 = 668.5.
  EXPECT_EQ(cellAt(cells, 5, 3), L"668");
  EXPECT_EQ(cellAt(cells, 8, 0), L"25%");
  EXPECT_EQ(cells.size(), 11u + 16u);
}

TEST(GlideComputerTable, CellsThatHaveNoValue) {
  const std::wstring none = L"n/A";
  {
    // Below 5 knots no row of the current or average column has a value.
    GlideInputs in = towardsAirport();
    in.groundSpeed = 4.9;
    const std::vector<GlideCell> cells = GlideComputer(IMPERIAL, 60000).update(in, 1000);
    EXPECT_EQ(cellAt(cells, 1, 0), L"current GR: n/A");
    for (int row = 5; row <= 8; ++row) {
      EXPECT_EQ(cellAt(cells, row, 1), none) << row;
      EXPECT_EQ(cellAt(cells, row, 2), none) << row;
      EXPECT_NE(cellAt(cells, row, 3), none) << row;
    }
  }
  {
    // A waypoint: its name, and no altitude anywhere.
    GlideInputs in = towardsAirport();
    in.isAirport = false;
    in.destination = L"WP1";
    const std::vector<GlideCell> cells = GlideComputer(METRIC, 60000).update(in, 1000);
    EXPECT_EQ(cellAt(cells, 3, 0), L"Altitude above destination WP1");
    for (int row = 5; row <= 8; ++row)
      for (int column = 1; column <= 3; ++column) EXPECT_EQ(cellAt(cells, row, column), none) << row << column;
  }
  {
    // No vertical speed, no profile ratio.
    GlideInputs in = towardsAirport();
    in.verticalSpeedValid = false;
    in.aircraft.inverseGlideRatio = 0.0;
    const std::vector<GlideCell> cells = GlideComputer(METRIC, 60000).update(in, 1000);
    EXPECT_EQ(cellAt(cells, 0, 0), L"VSpeed: n/A");
    EXPECT_EQ(cellAt(cells, 0, 2), L"Av. VSpeed: 0.0");
    EXPECT_EQ(cellAt(cells, 5, 3), none);
  }
  {
    // No aircraft profile.
    GlideInputs in = towardsAirport();
    in.hasAircraft = false;
    const std::vector<GlideCell> cells = GlideComputer(METRIC, 60000).update(in, 1000);
    EXPECT_EQ(cellAt(cells, 2, 0), L"MinSinkSpeed: n/A");
    EXPECT_EQ(cellAt(cells, 2, 2), L"BestGlideSpeed: n/A");
    EXPECT_EQ(cellAt(cells, 6, 3), none);
  }
}

class GliderPanelTest : public InstrumentTest {
 protected:
  GliderPanelTest() { panels->setProcedureManager(&plan); }
  ~GliderPanelTest() override { panels->setProcedureManager(nullptr); }

  PlannedFlightPlan plan;
};

TEST_F(GliderPanelTest, TheDestinationOfTheCurrentProcedure) {
  GliderPanel panel(context.get(), uses(), flight, chartSource(), irr::video::SColor(0xff000000),
                    irr::video::SColor(0xffffffff), METRIC, 60000);
  EXPECT_EQ(panel.readInputs().destination, L"n/A");
  EXPECT_FALSE(panel.readInputs().hasTarget);

  PlannedProcedure free(IProcedure::FREE_LOCATION, -1);
  plan.remaining = {&free};
  // Before its first update a procedure does not know its remaining length.
  EXPECT_FALSE(panel.readInputs().hasTarget);
  free.guidance.length = 5.0;
  const GlideInputs in = panel.readInputs();
  EXPECT_TRUE(in.hasTarget);
  EXPECT_EQ(in.remainingNM, 5.0);
  EXPECT_EQ(in.destination, L"-");
  EXPECT_FALSE(in.isAirport);

  // An element the chart does not have.
  PlannedProcedure missing(IProcedure::CHART_ELEMENT_LOCATION, 12345);
  missing.guidance.length = 5.0;
  plan.remaining = {&missing};
  EXPECT_EQ(panel.readInputs().destination, L"n/A");

  sensor->set(new Altitude_Data(812.0, 0));
  capture();
  panel.render(irr::core::rect<int>(0, 0, 400, 270));
  EXPECT_EQ(panel.getCells().size(), 27u);
  EXPECT_EQ(panel.readInputs().altitude, 812.0);
}

TEST_F(GliderPanelTest, TheFactoryReadsItsOptions) {
  GliderPanelFactory factory(context.get(), uses(), flight, chartSource());
  EXPECT_EQ(factory.getAverageTimeSpan(), 60000);
  IniFile ini;
  ini.set("P1", "color1.R", "300");
  ini.set("P1", "color2.B", "17");
  ini.set("P1", "units", "km|m|m/s");
  ini.set("P1", "averageTimeSpan", "30000");
  factory.loadSetupFromIni(&ini, "P1");
  EXPECT_EQ(factory.getColour1(), irr::video::SColor(255, 44, 0, 0));
  EXPECT_EQ(factory.getColour2(), irr::video::SColor(255, 0, 0, 17));
  EXPECT_EQ(factory.getUnits(), METRIC);
  EXPECT_EQ(factory.getAverageTimeSpan(), 30000);

  // A unit text that is not exactly a choice leaves the units; missing keys read 0.
  for (const char* text : {"KM|M|M/S", "", "NM|feet"}) {
    ini.set("P2", "units", text);
    factory.loadSetupFromIni(&ini, "P2");
    EXPECT_EQ(factory.getUnits(), METRIC) << text;
  }
  EXPECT_EQ(factory.getColour1(), irr::video::SColor(0xff000000));
  EXPECT_EQ(factory.getAverageTimeSpan(), 0);
  ini.set("P2", "units", "NM|feet|feet/min");
  factory.loadSetupFromIni(&ini, "P2");
  EXPECT_EQ(factory.getUnits(), IMPERIAL);

  std::unique_ptr<IPanel> panel(factory.Create());
  EXPECT_EQ(panel->factory, &factory);
  EXPECT_EQ(panel->getName(), "GliderPanel");
  EXPECT_EQ(factory.getName(), "GliderPanel");
}

}  // namespace
