/*
 * Checks the direct-to factory from offer to finished procedure: which element types it offers,
 * what setup and Create make of an offer, where the planned ground speed comes from, and how a
 * procedure survives a trip through an IniFile. The fixture installs a data set with one VOR and
 * opens a chart on it, and the factories reach that chart through a callback. Refusals show as
 * null procedures together with the text captured from the diagnostics.
 */
#include "DiagnosticsCapture.h"
#include "DirectProcedure.h"
#include "DirectProcedureFactory.h"
#include "AircraftProfiles.h"
#include "SamplePointElement.h"
#include "navdb/ChartHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class DirectProcedureFactoryTest : public ::testing::Test {
 protected:
  DirectProcedureFactoryTest() {
    home.installDataSet("set", "V", {SamplePointElement(IChartElement::VOR, "KLO", {{8.55, 47.45}})});
    chart = home.open();
  }

  ProcedureFactoryServices services(IAircraftManager* aircraft = nullptr) {
    ProcedureFactoryServices s;
    // Looked up at each call, so the factory follows the fixture's chart member rather than a
    // pointer taken when the services were built.
    s.chart = [this]() -> IChartElementSource* { return chart.get(); };
    s.aircraft = aircraft;
    return s;
  }

  ChartHome home;
  // Declared after home, so the chart is destroyed before the home it was opened from.
  std::unique_ptr<ExtendedChart> chart;
};

}  // namespace

TEST_F(DirectProcedureFactoryTest, OffersDirectAtNavaidsWaypointsAndAirportsOnly) {
  DirectProcedureFactory factory(services());
  EXPECT_EQ(factory.getName(), "Direct");
  EXPECT_EQ(factory.getType(), IProcedure::DIRECT);
  for (int type = 0; type < IChartElement::TYPE_COUNT; ++type) {
    SamplePointElement element(static_cast<IChartElement::Type>(type), "E", {{8, 47}});
    const bool offered = type == IChartElement::WAYPOINT || type == IChartElement::NDB || type == IChartElement::VOR ||
                         type == IChartElement::AIRPORT;
    EXPECT_EQ(factory.areProceduresPossible(&element), offered) << type;
    const std::list<IndicatedProcedure> offers = factory.getPossibleProcedures(&element, 17);
    // Stops the test on a wrong count, because front() on an empty list below would be undefined.
    ASSERT_EQ(offers.size(), offered ? 1u : 0u) << type;
    if (!offered) continue;
    EXPECT_EQ(offers.front().name, "Direct");
    EXPECT_EQ(offers.front().chartIndex, 17);
    EXPECT_EQ(offers.front().factory, &factory);
    EXPECT_TRUE(offers.front().parameters.empty());
  }
  EXPECT_FALSE(factory.areProceduresPossible(nullptr));
  EXPECT_TRUE(factory.getPossibleProcedures(nullptr, 0).empty());
}

TEST_F(DirectProcedureFactoryTest, MakesTheDirectToTheSetUpElementWithItsGeneralValues) {
  DiagnosticsCapture diagnostics;
  DirectProcedureFactory factory(services());
  IndicatedProcedure offer{0, "Direct", &factory, {}};
  // Index 0 is the fixture's only element, the VOR KLO, which gives the name checked below.
  EXPECT_EQ(factory.setup(offer, chart->getChartElement(0)), IProcedureFactory::ADD_AFTER_CURRENT);
  const std::unique_ptr<IProcedure> direct = factory.Create();
  ASSERT_TRUE(direct);
  EXPECT_EQ(direct->getName(), "Direct: KLO");
  const ProcedureSettings& s = direct->getSettings();
  EXPECT_EQ(s.targetTurnRate, 2.5);
  EXPECT_EQ(s.targetGroundSpeed, 120.0);
  // The default tolerances are 50 feet, held in metres: 50 * 0.3048 = 15.24.
  EXPECT_DOUBLE_EQ(s.positionTolerance, 15.24);
  EXPECT_DOUBLE_EQ(s.altitudeTolerance, 15.24);
  EXPECT_EQ(s.speedTolerance, 10.0);
  EXPECT_EQ(s.targetAltitude, ProcedureSettings::AUTO_ALTITUDE);
  EXPECT_TRUE(s.checkAltitude && s.checkCourse);
  EXPECT_FALSE(s.checkGroundSpeed);

  // An element the chart no longer holds is no direct-to at 0 N 0 E.
  offer.chartIndex = 5;
  factory.setup(offer, nullptr);
  EXPECT_EQ(factory.Create(), nullptr);
  EXPECT_NE(diagnostics.take().find("Direct-to refused"), std::string::npos);
}

// A profile's Vno is the planned ground speed; a missing one reads 0, on which no course can be
// planned (turns of no radius), so it counts as none.
TEST_F(DirectProcedureFactoryTest, TheCurrentAircraftsVnoIsThePlannedGroundSpeed) {
  // Vno 140 with index 0 is used as it is; -1, 0 and 5000 fall back to the standard 120, and so
  // does a usable 140 when index -1 selects no aircraft.
  const struct {
    int vno;
    int current;
    int groundSpeed;
  } cases[] = {{140, 0, 140}, {-1, 0, 120}, {0, 0, 120}, {140, -1, 120}, {5000, 0, 120}};
  for (const auto& c : cases) {
    Profiles profiles;
    profiles.profiles.emplace_back(c.vno);
    profiles.current = c.current;
    DirectProcedureFactory factory(services(&profiles));
    EXPECT_EQ(factory.getGeneralValues().targetGroundSpeed, c.groundSpeed) << c.vno;
    ProcedureSettings settings;
    factory.writeGeneralValues(settings);
    EXPECT_EQ(settings.targetGroundSpeed, c.groundSpeed) << c.vno;
  }
}

TEST_F(DirectProcedureFactoryTest, ASavedDirectToWithoutAUsableLocationIsLeftOut) {
  DirectProcedureFactory factory(services());
  // Built from a bare position without a chart element, hence the name User Position after
  // reading.
  DirectProcedure saved(ChartPosition{8.6, 47.5}, &factory);
  IniFile file;
  saved.insertInIni(chart.get(), &file, "Plan", 0);
  EXPECT_EQ(file.get("Plan", "proc[0].name"), "Direct");
  const std::unique_ptr<IProcedure> read = factory.CreateFromIni(chart.get(), file, "Plan", 0);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->getName(), "Direct: User Position");
  EXPECT_EQ(read->getLocationPosition().latitude, 47.5);

  // Capturing starts after the good read, so the text found comes from the refused one.
  DiagnosticsCapture diagnostics;
  file.removeValue("Plan", "proc[0].locpos.latitude");
  EXPECT_EQ(factory.CreateFromIni(chart.get(), file, "Plan", 0), nullptr);
  EXPECT_NE(diagnostics.take().find("Saved direct-to 0 of Plan left out: its position is missing"), std::string::npos);
}
