/*
 * Checks that the query object answers from the plan's present state: after the current procedure
 * moves from A to B, the same object gives different answers for element 5, without being rebuilt.
 */
#include "FlightPlan.h"
#include "FlightPlanTargets.h"
#include "procedures/PlanProcedures.h"

#include <gtest/gtest.h>

// The renderers' questions reach the flight plan: A (element 5, flown now) and B (element 7) lead
// to chart elements, C to a free position.
TEST(FlightPlanTargetsTest, AnswersFromTheFlightPlan) {
  FlightPlan plan{FlightPlanServices{}};
  StraightFactory factory;
  for (const auto& [name, index] : {std::pair<const char*, int>{"A", 5}, {"B", 7}, {"C", -1}}) {
    auto procedure = factory.make(name, offset(0, 1000));
    // C's -1 skips this, so C stays in the plan without a chart element.
    if (index >= 0) procedure->place(index, offset(0, 1000));
    plan.addProcedure(std::move(procedure));
  }
  plan.setCurrentProcedure(0);
  const FlightPlanTargets targets(plan);

  EXPECT_TRUE(targets.isProcedureTarget(5));
  // B is planned but not yet flown, so 7 is in the plan without being the target.
  EXPECT_FALSE(targets.isProcedureTarget(7));
  EXPECT_TRUE(targets.isInFlightplan(7));
  EXPECT_FALSE(targets.isInFlightplan(9));
  EXPECT_TRUE(targets.isNextInFlightplan(IChartElement::AIRPORT, 5));
  EXPECT_FALSE(targets.isNextInFlightplan(IChartElement::AIRPORT, 9));
  EXPECT_FALSE(targets.isNextInFlightplan(IChartElement::TYPE_COUNT, 5)) << "no element type";
  EXPECT_FALSE(targets.isNextInFlightplan(-1, 5)) << "no element type";

  plan.setCurrentProcedure(1);
  EXPECT_FALSE(targets.isProcedureTarget(5));
  EXPECT_FALSE(targets.isInFlightplan(5)) << "behind the procedure flown";
}
