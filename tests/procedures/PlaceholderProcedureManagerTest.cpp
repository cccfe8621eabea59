/*
 * Checks a procedure manager through its public calls while the services it is given write into
 * members of the test fixture: plan changes are counted, messages to the pilot and offered names
 * collected, and the pilot's choice is answered from a preset value. The chart holds one VOR and
 * one airport, and only the VOR gets offers from the factories here. A test moves the aircraft
 * with flyTo, which steps the sensor hub, and then calls the plan's Update, which builds missing
 * courses and refreshes the guidance.
 */
#include "DiagnosticsCapture.h"
#include "DirectProcedure.h"
#include "PlaceholderProcedureManager.h"
#include "ProcedureFixture.h"
#include "navdb/ChartHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Offers a direct-to to every VOR; the procedure it makes goes to the element set up last.
class VORFactory : public FixtureFactory {
 public:
  explicit VORFactory(IChartElementSource* chart) : chart(chart) {}
  IProcedure::Type getType() const override { return IProcedure::DIRECT; }
  bool areProceduresPossible(IChartElement* element) override {
    return element && element->getType() == IChartElement::VOR;
  }
  std::list<IndicatedProcedure> getPossibleProcedures(IChartElement* element, int index) override {
    if (!areProceduresPossible(element)) return {};
    return {IndicatedProcedure{index, "Direct", this, {}}};
  }
  // Keeps only the offer's chart index for Create, so setup has to come first: Create alone would
  // go to element 0, and a second setup replaces the first.
  int setup(IndicatedProcedure& offer, IChartElement*) override {
    pending = offer.chartIndex;
    return ADD_AFTER_CURRENT;
  }
  std::unique_ptr<IProcedure> Create() override { return DirectProcedure::toElement(chart, pending, this); }

  IChartElementSource* chart;
  int pending = 0;
};

// Offers a holding at every VOR; what it makes flies an empty course.
class HoldingOffers : public FixtureFactory {
 public:
  // The same condition as in VORFactory, so a VOR gets two offers once both factories are in the
  // plan, and the airport still none.
  std::list<IndicatedProcedure> getPossibleProcedures(IChartElement* element, int index) override {
    if (!element || element->getType() != IChartElement::VOR) return {};
    return {IndicatedProcedure{index, "Holding", this, {}}};
  }
  int setup(IndicatedProcedure&, IChartElement*) override {
    ++setUps;
    return ADD_AFTER_CURRENT;
  }
  // The type HOLDING comes from CourseProcedure itself; that is how a test tells this result from
  // the DIRECT one of VORFactory.
  std::unique_ptr<IProcedure> Create() override { return std::make_unique<CourseProcedure>(CourseList{}); }

  int setUps = 0;
};

class PlaceholderProcedureManagerTest : public ::testing::Test {
 protected:
  PlaceholderProcedureManagerTest() {
    // The order here gives the chart indices the tests use: 0 is KLO, 30 km north of the origin, 1
    // is LSZH.
    home.installDataSet("set", "V",
                        {SamplePointElement(IChartElement::VOR, "KLO", {offset(0, 30000)}),
                         SamplePointElement(IChartElement::AIRPORT, "LSZH", {offset(-20000, 5000)})});
    chart = home.open();
    ProcedureManagerServices services;
    services.sensors = flight.hub.get();
    // Asks the fixture at each call, whereas VORFactory below keeps the plain pointer it gets
    // once.
    services.chart = [this] { return chart.get(); };
    services.planChanged = [this] { ++changes; };
    services.tellPilot = [this](const std::wstring& text) { told.push_back(text); };
    services.chooseOffer = [this](const std::vector<std::wstring>& names) {
      asked.push_back(names);
      return answer;
    };
    plan = std::make_unique<PlaceholderProcedureManager>(services);
    plan->addProcedureFactory(std::make_unique<VORFactory>(chart.get()));
  }

  // Members are destroyed in reverse order, so the plan goes before the hub and the chart to which
  // it and its factory hold plain pointers. Keep the plan declared after them.
  ChartHome home;
  std::unique_ptr<ExtendedChart> chart;
  FlightHub flight;
  std::unique_ptr<PlaceholderProcedureManager> plan;
  int changes = 0;
  std::vector<std::wstring> told;
  // The offers the pilot was asked to choose from, and the answer.
  std::vector<std::vector<std::wstring>> asked;
  // An index into the names offered; -1 chooses none.
  int answer = -1;
};

}  // namespace

TEST_F(PlaceholderProcedureManagerTest, AnEmptyPlanReportsTheNullProcedure) {
  IProcedure* current = plan->getCurrentProcedure();
  ASSERT_NE(current, nullptr);
  // An empty plan still hands out an object, so callers can ask for its name without a null check;
  // hasActiveProcedure is what tells the two states apart.
  EXPECT_EQ(current, plan->getNullProcedure());
  EXPECT_EQ(current->getName(), "Unspecified");
  EXPECT_FALSE(plan->hasActiveProcedure());
  EXPECT_TRUE(plan->getRemainingProcedures().empty());
  plan->Update(true);
  EXPECT_EQ(changes, 0);
}

TEST_F(PlaceholderProcedureManagerTest, ADirectToIsFlownFromTheAircraftAndGuidesItEveryFrame) {
  flight.flyTo(offset(0, 0), 800, 115, 90);
  plan->addDirectAfterCurrent({offset(0, 30000), 0});
  EXPECT_EQ(changes, 1);
  ASSERT_TRUE(plan->hasActiveProcedure());
  IProcedure* direct = plan->getCurrentProcedure();
  EXPECT_EQ(direct->getName(), "Direct: KLO");
  EXPECT_EQ(plan->getRemainingProcedures(), std::vector<IProcedure*>{direct});
  const CourseList& course = direct->getCourse();
  ASSERT_GT(course.size(), 10u);
  EXPECT_LT(calcDistance2(course.front().position, offset(0, 0)), 0.01);

  // Heading east with the target north: the aim lies on the turn to the left.
  plan->Update(true);
  EXPECT_LT(direct->getBearing(), 90.0);
  // 30000 m are about 16.2 NM in a straight line; the turn from east to north makes the way
  // longer.
  EXPECT_GT(direct->getLength(), 30000.0 / 1852.0);
  // Further on, on the leg north.
  flight.flyTo(offset(-2000, 15000), 800, 115, 0);
  plan->Update(true);
  // The bearing leads to the aim point of the guidance, while the length is the straight distance
  // to the target: sqrt(2000² + 15000²) is about 15133 m or 8.17 NM, at 115 kt some 256 seconds.
  EXPECT_NEAR(direct->getBearing(), calcBearing2(offset(-2000, 15000), direct->getGuidance().aimPosition), 1e-9);
  EXPECT_NEAR(direct->getLength(), (calcDistance2(offset(-2000, 15000), offset(0, 30000))) / 1852.0, 0.01);
  EXPECT_EQ(direct->getETE(), static_cast<int>(direct->getLength() / 115.0 * 3600.0 + 0.5));

  // At the target it stays the active procedure, as the last one of a plan does.
  flight.flyTo(offset(0, 29950), 800, 115, 0);
  plan->Update(true);
  EXPECT_EQ(plan->getCurrentProcedure(), direct);
  EXPECT_EQ(changes, 1);

  // The null procedure is no entry of the plan: deleting it changes nothing and reports no change.
  plan->deleteProcedure(plan->getNullProcedure());
  EXPECT_EQ(changes, 1);
  plan->deleteProcedure(direct);
  EXPECT_FALSE(plan->hasActiveProcedure());
  EXPECT_EQ(changes, 2);
}

TEST_F(PlaceholderProcedureManagerTest, AnElementTheChartDoesNotHoldIsRefusedWithAMessage) {
  DiagnosticsCapture diagnostics;
  flight.flyTo(offset(0, 0), 800, 115, 90);
  // The position given along with the unknown index 42 does not serve as a substitute; the request
  // fails as a whole.
  plan->insertDirectShortest({offset(1000, 1000), 42});
  EXPECT_FALSE(plan->hasActiveProcedure());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(told, std::vector<std::wstring>{L"No direct-to: the destination is not in the chart data."});
}

TEST_F(PlaceholderProcedureManagerTest, ACourseSetBeforeThePositionWasKnownIsBuiltWithTheFirstPosition) {
  // Index -1 stands for a free position, unlike an index the chart lacks. No sensor record has
  // been set yet, so the procedure enters the plan with an empty course.
  plan->addDirectBeforeOther({offset(5000, 5000), -1}, nullptr);
  ASSERT_TRUE(plan->hasActiveProcedure());
  EXPECT_EQ(plan->getCurrentProcedure()->getName(), "Direct: User Position");
  EXPECT_TRUE(plan->getCurrentProcedure()->getCourse().empty());
  plan->Update(true);
  EXPECT_TRUE(plan->getCurrentProcedure()->getCourse().empty());
  flight.flyTo(offset(0, 0), 800, 115, 0);
  plan->Update(true);
  EXPECT_FALSE(plan->getCurrentProcedure()->getCourse().empty());
  EXPECT_GT(plan->getCurrentProcedure()->getLength(), 0.0);
}

TEST_F(PlaceholderProcedureManagerTest, TheNewProcedureDialogIsTheDirectToFactorys) {
  flight.flyTo(offset(0, 0), 800, 115, 0);
  IChartElement* vor = chart->getChartElement(0);
  IChartElement* airport = chart->getChartElement(1);
  EXPECT_TRUE(plan->areProceduresPossible(vor));
  EXPECT_FALSE(plan->isDirectToPossible(airport));
  plan->newProcedure(airport, 1, false);
  EXPECT_FALSE(plan->hasActiveProcedure());
  // The fixture's answer is still -1 here, so a procedure appears only because a single offer is
  // taken without asking.
  plan->newProcedure(vor, 0, true);
  ASSERT_TRUE(plan->hasActiveProcedure());
  EXPECT_EQ(plan->getCurrentProcedure()->getName(), "Direct: KLO");
  EXPECT_FALSE(plan->getCurrentProcedure()->getCourse().empty());
}

// Where several factories offer procedures, the pilot chooses one of them by name; a choice of
// none makes nothing.
TEST_F(PlaceholderProcedureManagerTest, OfSeveralOffersThePilotChoosesOne) {
  flight.flyTo(offset(0, 0), 800, 115, 0);
  // The plan takes ownership; the plain pointer stays to read setUps while the plan lives.
  auto* holdings = new HoldingOffers();
  plan->addProcedureFactory(std::unique_ptr<IProcedureFactory>(holdings));
  IChartElement* vor = chart->getChartElement(0);
  EXPECT_FALSE(plan->areProceduresPossible(chart->getChartElement(1)));
  plan->newProcedure(vor, 0, true);
  EXPECT_FALSE(plan->hasActiveProcedure());
  ASSERT_EQ(asked.size(), 1u);
  // Names come in the order the factories were added, Direct from the fixture's constructor first,
  // so answer 1 means Holding.
  EXPECT_EQ(asked[0], (std::vector<std::wstring>{L"Direct", L"Holding"}));
  answer = 1;
  plan->newProcedure(vor, 0, true);
  // One setup after two requests: the declined one set up nothing.
  EXPECT_EQ(holdings->setUps, 1);
  ASSERT_TRUE(plan->hasActiveProcedure());
  EXPECT_EQ(plan->getCurrentProcedure()->getType(), IProcedure::HOLDING);
}
