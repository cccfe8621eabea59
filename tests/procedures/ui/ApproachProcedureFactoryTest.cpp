// The approach factory on the NULL driver with the program's layouts: its offers, the dialog's
// profiles, distance, altitude and descent rate, and the approaches it makes and reads back.

#include "FactoryDialogHarness.h"
#include "ApproachProcedureFactory.h"
#include "FinalApproach.h"
#include "NumberEditBox.h"
#include "TrafficPatternApproach.h"

#include <IGUIListBox.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

namespace {

constexpr double FT = 0.3048;
constexpr int LSZX = 0;

class ApproachProcedureFactoryTest : public ::testing::Test {
 protected:
  ApproachProcedureFactoryTest() {
    h.chart.open();
    factory = std::make_unique<ApproachProcedureFactory>(h.services());
  }

  irr::gui::IGUIElement* element(const char* id) { return factory->getDialog()->element(id); }
  std::function<void()> click(const char* id) {
    return h.send(irr::gui::EGET_BUTTON_CLICKED, [this, id] { return element(id); });
  }
  std::function<void()> chooseProfile(int row) {
    return [this, row] {
      static_cast<irr::gui::IGUIListBox*>(element("lprofiles"))->setSelected(row);
      h.receiver->OnEvent(guiEvent(irr::gui::EGET_LISTBOX_CHANGED, element("lprofiles")));
    };
  }
  // A number box stepped to the value, as its buttons tell it.
  std::function<void()> step(NumberEditBox* (ApproachProcedureFactory::*box)() const, int value) {
    return [this, box, value] {
      NumberEditBox* stepped = (factory.get()->*box)();
      stepped->setValue(value);
      h.receiver->OnEvent(guiEvent(irr::gui::EGET_COUNT, stepped));
    };
  }
  struct Shown {
    int distance, altitude;
    std::wstring rate;
  };
  std::function<void()> read(Shown& shown) {
    return [this, &shown] {
      shown = {factory->getDistanceBox()->getValue(), factory->getAltitudeBox()->getValue(),
               element("tdescentrate")->getText()};
    };
  }

  FactoryDialogHarness h;
  std::unique_ptr<ApproachProcedureFactory> factory;
};

}  // namespace

// Two offers per runway, first ends first, named with the stored designators.
TEST_F(ApproachProcedureFactoryTest, OffersBothEndsOfEveryRunwayAtAnAirport) {
  EXPECT_EQ(factory->getName(), "Approach");
  EXPECT_EQ(factory->getType(), IProcedure::APPROACH);
  const std::list<IndicatedProcedure> offers = factory->getPossibleProcedures(h.chart.chart->getChartElement(LSZX), LSZX);
  const struct {
    const char *name, *runway, *otherSide;
  } expected[] = {{"RWY 09L Approach", "0", "0"},
                  {"RWY 27R Approach", "0", "1"},
                  {"RWY 18 Approach", "1", "0"},
                  {"RWY 36 Approach", "1", "1"}};
  ASSERT_EQ(offers.size(), 4u);
  auto offer = offers.begin();
  for (const auto& e : expected) {
    EXPECT_EQ(offer->name, e.name);
    EXPECT_EQ(offer->parameters.at("RWY"), e.runway) << e.name;
    EXPECT_EQ(offer->parameters.at("otherSide"), e.otherSide) << e.name;
    EXPECT_EQ(offer->chartIndex, LSZX);
    ++offer;
  }
  AirportElement withoutRunways;
  withoutRunways.elevation = 0;
  EXPECT_TRUE(factory->getPossibleProcedures(&withoutRunways, 7).empty());
  EXPECT_FALSE(factory->areProceduresPossible(nullptr));
}

// At 1500 ft: the 10 NM final opens at 6500 ft and 500 ft/NM; distance 5 keeps the rate (4000 ft);
// 3100 ft then makes 320 ft/NM and 3.0 degrees; 1000 ft a rate of -100; distance 0 no rate. The
// circuits open 1 NM out at 2000 ft.
TEST_F(ApproachProcedureFactoryTest, TheDialogFollowsDistanceAndAltitudeWithTheDescentRate) {
  Shown opened{}, five{}, lower{}, below{}, none{}, circuit{};
  EXPECT_EQ(h.setUp(*factory, LSZX,
                    {read(opened), step(&ApproachProcedureFactory::getDistanceBox, 5), read(five),
                     step(&ApproachProcedureFactory::getAltitudeBox, 3100), read(lower),
                     step(&ApproachProcedureFactory::getAltitudeBox, 1000), read(below),
                     step(&ApproachProcedureFactory::getDistanceBox, 0), step(&ApproachProcedureFactory::getAltitudeBox, 900),
                     read(none), chooseProfile(2), read(circuit), click("bback")}),
            IProcedureFactory::NO_PROCEDURE);
  EXPECT_EQ(opened.distance, 10);
  EXPECT_EQ(opened.altitude, 6500);
  EXPECT_EQ(opened.rate, L"=> Descent Rate: 500 ft/NM (4.7°)");
  EXPECT_EQ(five.distance, 5);
  EXPECT_EQ(five.altitude, 4000);
  EXPECT_EQ(five.rate, L"=> Descent Rate: 500 ft/NM (4.7°)");
  EXPECT_EQ(lower.rate, L"=> Descent Rate: 320 ft/NM (3.0°)");
  EXPECT_EQ(below.rate, L"=> Descent Rate: -100 ft/NM (-0.9°)");
  EXPECT_EQ(none.rate, L"=> Descent Rate: --");
  EXPECT_EQ(circuit.distance, 1);
  EXPECT_EQ(circuit.altitude, 2000);
  EXPECT_FALSE(factory->getDialog()->getWindow()->isVisible());
}

// Add Directly with the 5 NM final to 27R; Insert with the right-hand circuit to 36.
TEST_F(ApproachProcedureFactoryTest, TheSelectedProfileMakesTheApproachToTheOfferedEnd) {
  EXPECT_EQ(h.setUp(*factory, LSZX, {chooseProfile(1), click("bnext")}, 1), IProcedureFactory::ADD_AFTER_CURRENT);
  std::unique_ptr<IProcedure> made = factory->Create();
  auto* final = dynamic_cast<FinalApproach*>(made.get());
  ASSERT_NE(final, nullptr);
  EXPECT_EQ(final->getName(), "App: RWY 27R LSZX");
  EXPECT_NEAR(final->getRunway().runwayBearing, 270.0, 0.1);
  EXPECT_NEAR(final->getFafAltitude(), 4000 * FT, 1e-9);
  EXPECT_NEAR(calcDistance2(final->getThreshold(), final->getFinalPosition()), 5 * 1852.0, 1.0);

  EXPECT_EQ(h.setUp(*factory, LSZX, {chooseProfile(3), click("binsert")}, 3), IProcedureFactory::INSERT_SHORTEST);
  made = factory->Create();
  auto* circuit = dynamic_cast<TrafficPatternApproach*>(made.get());
  ASSERT_NE(circuit, nullptr);
  EXPECT_EQ(circuit->getName(), "App: RWY 36 LSZX");
  EXPECT_FALSE(circuit->isLeft());
  EXPECT_NEAR(circuit->getPatternAltitude(), 2500 * FT, 1e-9);
}

// An airport of unknown elevation gets the message box and no dialog; an offer of a runway the
// airport does not have, none either.
TEST_F(ApproachProcedureFactoryTest, NoDialogWithoutTheElevationOrTheRunway) {
  h.chart.airport(LSZX).elevation = AirportElement::UNKNOWN_ELEVATION;
  h.chart.open();
  IndicatedProcedure offer{LSZX, "RWY 09L Approach", factory.get(), {{"RWY", "0"}, {"otherSide", "0"}}};
  h.script.start({});
  EXPECT_EQ(factory->setup(offer, h.chart.chart->getChartElement(LSZX)), IProcedureFactory::NO_PROCEDURE);
  EXPECT_TRUE(h.showsText(L"Error: Unknown elevation."));
  EXPECT_FALSE(factory->getDialog()->getWindow()->isVisible());

  h.chart.airport(LSZX).elevation = 1500;
  h.chart.open();
  IndicatedProcedure missing{LSZX, "RWY 09L Approach", factory.get(), {{"RWY", "5"}, {"otherSide", "0"}}};
  EXPECT_EQ(factory->setup(missing, h.chart.chart->getChartElement(LSZX)), IProcedureFactory::NO_PROCEDURE);
  EXPECT_EQ(h.script.overrun, 0);
}

// A saved approach comes back by its exact kind; one whose runway is gone is refused and told.
TEST_F(ApproachProcedureFactoryTest, SavedApproachesAreReadByTheirKind) {
  EXPECT_EQ(h.setUp(*factory, LSZX, {chooseProfile(2), click("bnext")}), IProcedureFactory::ADD_AFTER_CURRENT);
  const std::unique_ptr<IProcedure> circuit = factory->Create();
  IniFile file;
  circuit->insertInIni(h.chart.chart.get(), &file, "Plan", 0);
  EXPECT_EQ(file.get("Plan", "proc[0].name"), "Approach");
  std::unique_ptr<IProcedure> read = factory->CreateFromIni(h.chart.chart.get(), file, "Plan", 0);
  ASSERT_NE(dynamic_cast<TrafficPatternApproach*>(read.get()), nullptr);
  EXPECT_EQ(read->getName(), "App: RWY 09L LSZX");

  file.set("Plan", "proc[0].appId", "finalapproach");
  EXPECT_FALSE(factory->CreateFromIni(h.chart.chart.get(), file, "Plan", 0));
  file.set("Plan", "proc[0].appId", "FinalApproach");
  EXPECT_NE(dynamic_cast<FinalApproach*>(factory->CreateFromIni(h.chart.chart.get(), file, "Plan", 0).get()), nullptr);

  h.chart.airport(LSZX).runways.clear();
  h.chart.open();
  EXPECT_FALSE(factory->CreateFromIni(h.chart.chart.get(), file, "Plan", 0));
  ASSERT_EQ(h.told.size(), 1u);
  EXPECT_EQ(h.told[0], L"Invalid Approach Procedure: Airport or runway not found.");
}

// The warnings of an approach leave the message area with it.
TEST_F(ApproachProcedureFactoryTest, AnApproachTakesItsWarningsWithIt) {
  h.chart.airport(LSZX).accuracy = 1;
  h.chart.open();
  EXPECT_EQ(h.setUp(*factory, LSZX, {click("bnext")}), IProcedureFactory::ADD_AFTER_CURRENT);
  std::unique_ptr<IProcedure> approach = factory->Create();
  approach->calculateCourseList(offset(-20000, 5000), 1500.0, 90.0);
  ASSERT_EQ(h.messages.shown.size(), 1u);
  EXPECT_EQ(h.messages.shown.begin()->second, "WARNING: Approach procedure\nwith low accuracy");
  approach.reset();
  EXPECT_TRUE(h.messages.shown.empty());
}
