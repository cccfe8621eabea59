/*
 * Checks the edits of a flight plan, the walk along its procedures, the chaining of their courses
 * and the placing of a new procedure where the route grows least. Plans are built from short texts
 * and read back as such texts, so a row of the case table shows the order and the current
 * procedure at once. The fixture counts the notices the plan gives, and the helpers that build a
 * plan set the count back to 0, so that what remains belongs to the operation under test.
 */
#include "FlightPlan.h"
#include "PlanProcedures.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace {

// Plans are written as their procedures' one-letter names in order, "*" after the current one;
// an upper-case procedure flies 1 km, a lower-case one nowhere.
class FlightPlanTest : public ::testing::Test {
 protected:
  FlightPlanTest() : plan(FlightPlanServices{flight.data(), nullptr, [this] { ++notices; }, {}}) {
    flight.flyTo(FIXTURE_ORIGIN, 1000.0, 100.0, 0.0);
  }

  // The course is calculated at once, since the removal of short courses needs one to measure. The
  // cast matters because isupper is undefined for a negative char.
  std::unique_ptr<IProcedure> make(char name) {
    const bool flies = std::isupper(static_cast<unsigned char>(name)) != 0;
    auto procedure = factory.make(std::string(1, name), flies ? offset(0, 1000) : FIXTURE_ORIGIN);
    procedure->calculateCourseList(FIXTURE_ORIGIN, 0.0, 0.0);
    return procedure;
  }

  void build(const std::string& text) {
    int current = -1;
    for (char c : text) {
      if (c == '*') {
        // Only noted here and set after the loop, because addProcedure makes the new procedure
        // current: "A*B" notes 0, then adds B, then goes back to A.
        current = plan.getProcedureCount() - 1;
        continue;
      }
      plan.addProcedure(make(c));
    }
    plan.setCurrentProcedure(current);
    notices = 0;
  }

  std::string written() const {
    std::string text;
    for (const auto& procedure : plan.getProcedures()) {
      text += procedure->getName();
      if (procedure.get() == plan.getCurrentProcedure()) text += '*';
    }
    return text;
  }

  // The plan keeps ownership, so the pointer is good only while the procedure stays in the plan.
  // An absent name gives null.
  IProcedure* named(char name) const {
    for (const auto& procedure : plan.getProcedures()) {
      if (procedure->getName() == std::string(1, name)) return procedure.get();
    }
    return nullptr;
  }

  // Declared before plan, because the constructor of plan takes its data; it is also destroyed
  // after plan.
  FlightHub flight;
  StraightFactory factory;
  FlightPlan plan;
  int notices = 0;
};

// A case holds a function that takes FlightPlanCases, and the run method of that class takes a
// case. This declaration breaks the circle, and run is defined once both types are complete.
struct PlanCase;

// Exposes the fixture's helpers to the case table.
class FlightPlanCases : public FlightPlanTest {
 public:
  using FlightPlanTest::make;
  using FlightPlanTest::named;
  void run(const PlanCase& c);
};

struct PlanCase {
  const char* operation;
  const char* before;
  // The plan is passed on its own because it is a protected member of the fixture, out of reach of
  // the lambdas in the table.
  std::function<void(FlightPlanCases&, FlightPlan&)> apply;
  const char* after;
  int notices;
};

void FlightPlanCases::run(const PlanCase& c) {
  SCOPED_TRACE(std::string(c.operation) + " on \"" + c.before + "\"");
  // The rows share one fixture, so the plan of the row before has to go first. The build that
  // follows clears any notice this raises.
  plan.deleteAllProcedures();
  build(c.before);
  c.apply(*this, plan);
  EXPECT_EQ(written(), c.after);
  EXPECT_EQ(notices, c.notices);
}

}  // namespace

// A new procedure becomes current when added at the end, next to the current one or in front of an
// earlier one; in front of a later one it does not. Deleting the current one passes to its
// successor, or at the end to its predecessor. Removal of short courses spares the current
// procedure even when it is short. Reordering and setting the current index give no notice, while
// next and previous give one only when they move.
TEST_F(FlightPlanCases, EditsAndWalksMoveTheCurrentProcedureAsPlanned) {
  const PlanCase cases[] = {
      {"add", "A*B", [](auto& t, auto& p) { p.addProcedure(t.make('D')); }, "ABD*", 1},
      {"after current", "A*BC", [](auto& t, auto& p) { p.addProcedureAfterCurrent(t.make('D')); }, "AD*BC", 1},
      {"after current", "", [](auto& t, auto& p) { p.addProcedureAfterCurrent(t.make('D')); }, "D*", 1},
      {"before current", "AB*C", [](auto& t, auto& p) { p.addProcedureBeforeCurrent(t.make('D')); }, "AD*BC", 1},
      {"before later", "A*BC", [](auto& t, auto& p) { p.addProcedureBeforeOther(t.make('D'), t.named('C')); }, "A*BDC", 1},
      {"before current", "AB*C", [](auto& t, auto& p) { p.addProcedureBeforeOther(t.make('D'), t.named('B')); }, "AD*BC", 1},
      {"before earlier", "AB*C", [](auto& t, auto& p) { p.addProcedureBeforeOther(t.make('D'), t.named('A')); }, "D*ABC", 1},
      {"before absent", "A*B", [](auto& t, auto& p) { p.addProcedureBeforeOther(t.make('D'), nullptr); }, "A*BD", 1},
      {"before absent", "", [](auto& t, auto& p) { p.addProcedureBeforeOther(t.make('D'), nullptr); }, "D*", 1},
      {"replace current", "AB*C", [](auto& t, auto& p) { p.replaceCurrentProcedure(t.make('D')); }, "AD*C", 1},
      {"delete current", "AB*C", [](auto&, auto& p) { p.deleteCurrentProcedure(); }, "AC*", 1},
      {"delete current", "ABC*", [](auto&, auto& p) { p.deleteCurrentProcedure(); }, "AB*", 1},
      {"delete current", "A*", [](auto&, auto& p) { p.deleteCurrentProcedure(); }, "", 1},
      {"delete current", "", [](auto&, auto& p) { p.deleteCurrentProcedure(); }, "", 0},
      {"delete other", "AB*C", [](auto& t, auto& p) { p.deleteProcedure(t.named('A')); }, "B*C", 1},
      {"delete absent", "AB*C", [](auto&, auto& p) { p.deleteProcedure(nullptr); }, "AB*C", 0},
      {"delete all", "AB*C", [](auto&, auto& p) { p.deleteAllProcedures(); }, "", 1},
      {"remove short", "aB*c", [](auto&, auto& p) { p.removeProceduresWithShortCourseLists(0.01); }, "B*", 1},
      {"remove short", "a*b", [](auto&, auto& p) { p.removeProceduresWithShortCourseLists(0.01); }, "a*", 1},
      {"remove short", "A*B", [](auto&, auto& p) { p.removeProceduresWithShortCourseLists(0.01); }, "A*B", 0},
      {"forwards", "A*BC", [](auto&, auto& p) { p.moveCurrentProcedureForwards(); }, "BA*C", 0},
      {"forwards", "ABC*", [](auto&, auto& p) { p.moveCurrentProcedureForwards(); }, "ABC*", 0},
      {"backwards", "AB*C", [](auto&, auto& p) { p.moveCurrentProcedureBackwards(); }, "B*AC", 0},
      {"backwards", "A*BC", [](auto&, auto& p) { p.moveCurrentProcedureBackwards(); }, "A*BC", 0},
      {"next", "A*BC", [](auto&, auto& p) { p.nextProcedure(); }, "AB*C", 1},
      {"next", "ABC*", [](auto&, auto& p) { p.nextProcedure(); }, "ABC*", 0},
      {"next", "", [](auto&, auto& p) { p.nextProcedure(); }, "", 0},
      {"previous", "AB*C", [](auto&, auto& p) { p.previousProcedure(); }, "A*BC", 1},
      {"previous", "A*BC", [](auto&, auto& p) { p.previousProcedure(); }, "A*BC", 0},
      {"set 5", "A*BC", [](auto&, auto& p) { p.setCurrentProcedure(5); }, "A*BC", 0},
      {"set -3", "AB*C", [](auto&, auto& p) { p.setCurrentProcedure(-3); }, "A*BC", 0},
      {"set 2", "A*BC", [](auto&, auto& p) { p.setCurrentProcedure(2); }, "ABC*", 0},
  };
  for (const PlanCase& c : cases) run(c);
}

TEST_F(FlightPlanTest, AnEmptyPlanStandsOnTheNullProcedure) {
  EXPECT_EQ(plan.getCurrentProcedure(), plan.getNullProcedure());
  // The iterator stands at the end and must not be dereferenced, while getCurrentProcedure still
  // gives an object, the null procedure.
  EXPECT_EQ(plan.getProcedureIterator(), plan.getProcedures().end());
  EXPECT_EQ(plan.getProcedureCount(), 0);
  EXPECT_EQ(plan.getCurrentProcedureTargetName(nullptr), "---");
  EXPECT_FALSE(plan.isProcedureTarget(0));
  EXPECT_FALSE(plan.isInFlightplan(0));
  EXPECT_FALSE(plan.calculateCourseList());
  EXPECT_TRUE(plan.getRemainingProcedures().empty());
}

TEST_F(FlightPlanTest, TargetsAreAskedFromTheCurrentProcedureOn) {
  build("ABC");
  dynamic_cast<StraightTo*>(named('A'))->place(4, offset(0, 1000));
  dynamic_cast<StraightTo*>(named('B'))->place(7, offset(0, 2000));
  // With B current, element 4 lies behind with A and no longer counts, while 7 does. Once C is
  // current, 7 is behind as well, and C, which was not placed on an element, is named USER-WPT.
  plan.setCurrentProcedure(1);
  EXPECT_FALSE(plan.isInFlightplan(4));
  EXPECT_TRUE(plan.isInFlightplan(7));
  EXPECT_TRUE(plan.isProcedureTarget(7));
  EXPECT_FALSE(plan.isProcedureTarget(4));
  plan.setCurrentProcedure(2);
  EXPECT_FALSE(plan.isProcedureTarget(7));
  EXPECT_EQ(plan.getCurrentProcedureTargetName(nullptr), "USER-WPT");
}

TEST_F(FlightPlanTest, CoursesAreChainedFromTheAircraftOnward) {
  plan.addProcedure(factory.make("A", offset(0, 5000)));
  plan.addProcedure(factory.make("B", offset(3000, 5000)));
  plan.setCurrentProcedure(0);
  // A course starts where the one before it ends: A at the aircraft, B at the target of A, 5 km
  // north.
  ASSERT_TRUE(plan.calculateCourseList());
  const auto& procedures = plan.getProcedures();
  EXPECT_NEAR(calcDistance2(procedures.front()->getStartPosition(), FIXTURE_ORIGIN), 0.0, 1e-6);
  EXPECT_NEAR(calcDistance2(procedures.back()->getStartPosition(), offset(0, 5000)), 0.0, 1e-6);
  // Only the procedures from the current one on are built.
  plan.setCurrentProcedure(1);
  // Read after setCurrentProcedure, so the comparison covers calculateCourseList alone.
  const int firstBuilds = dynamic_cast<StraightTo*>(procedures.front().get())->builds;
  plan.calculateCourseList();
  EXPECT_EQ(dynamic_cast<StraightTo*>(procedures.front().get())->builds, firstBuilds);
}

TEST_F(FlightPlanTest, WithoutThePositionTheCoursesStayAsTheyWere) {
  FlightHub silent;
  FlightPlan blind(FlightPlanServices{silent.data(), nullptr, nullptr, {}});
  // Taken straight from the factory and not through make(), which would already have given it a
  // course.
  blind.addProcedure(factory.make("A", offset(0, 5000)));
  EXPECT_FALSE(blind.calculateCourseList());
  EXPECT_TRUE(blind.getCurrentProcedure()->getCourse().empty());
}

// Aircraft at the origin; procedures to points north of it, in kilometres.
class InsertShortestTest : public FlightPlanTest {
 protected:
  void plan2(int currentIndex, std::initializer_list<std::pair<char, double>> points) {
    for (const auto& [name, km] : points) plan.addProcedure(factory.make(std::string(1, name), offset(0, km * 1000)));
    plan.setCurrentProcedure(currentIndex);
    notices = 0;
  }
  void insert(char name, double km) { plan.insertShortest(factory.make(std::string(1, name), offset(0, km * 1000))); }
};

// Along one line the lengths are easy to add up: X between A and B keeps the route at 20 km, while
// in front of A it would be 30 and at the end 25. Y adds 10 km at the end, but 20 in front of B.
TEST_F(InsertShortestTest, GoesWhereTheRouteGrowsLeast) {
  plan2(0, {{'A', 10}, {'B', 20}});
  insert('X', 15);
  EXPECT_EQ(written(), "A*XB");
  EXPECT_EQ(notices, 1);
  insert('Y', 30);
  EXPECT_EQ(written(), "A*XBY");
}

TEST_F(InsertShortestTest, IntoAnEmptyPlanItBecomesTheCurrentProcedure) {
  insert('X', 15);
  EXPECT_EQ(written(), "X*");
}

// X gives a route of 20 km in front of A or B, against 30 at the end. Y gives 20 km in front of B
// or at the end, against 40 in front of A.
TEST_F(InsertShortestTest, OnEqualLengthsTheEarlierPlaceWinsAndInsertingBeatsAppending) {
  plan2(0, {{'A', 10}, {'B', 20}});
  // In front of A or in front of B: the same length; in front of A, it becomes current.
  insert('X', 10);
  EXPECT_EQ(written(), "X*AB");
  plan.deleteAllProcedures();
  plan2(0, {{'A', 10}, {'B', 20}});
  // In front of B or appended: the same length.
  insert('Y', 20);
  EXPECT_EQ(written(), "A*YB");
}

// X goes directly in front of B, the current procedure, and becomes current in its place. The spot
// in front of A is not taken, though 0, 9, 10, 20 would also make 20 km, because A lies before the
// current procedure.
TEST_F(InsertShortestTest, NeverGoesInFrontOfTheCurrentProcedure) {
  plan2(1, {{'A', 10}, {'B', 20}});
  insert('X', 9);
  EXPECT_EQ(written(), "AX*B");
  // The trials left the flown procedure alone and the order restored.
  EXPECT_EQ(plan.getProcedureCount(), 3);
}
