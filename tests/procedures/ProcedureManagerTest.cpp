/*
 * Runs ProcedureManager against a test chart and a simulated flight, and checks how it warns the
 * pilot, moves from one procedure to the next, places direct-tos and drops stale guidance. The
 * manager reaches its surroundings through ProcedureManagerServices, whose callbacks the fixture
 * ties to its own fields, so a test can change an input between frames and count what is reported
 * back. A test usually sets the flight, fills the plan, calls Update for one frame and then reads
 * the plan, messages or counters.
 */
#include "AirportChart.h"
#include "DirectProcedure.h"
#include "PlanProcedures.h"
#include "ProcedureManager.h"
#include "WaypointElement.h"
#include "units.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A procedure that reports itself finished at every frame.
class Finished : public StraightTo {
 public:
  using StraightTo::StraightTo;
  bool shallSwitchToNextProc() override { return true; }
};

// The manager over the airport chart (LSZX at the origin, 1500 ft), the aircraft flown by the test.
class ProcedureManagerTest : public ::testing::Test {
 protected:
  ProcedureManagerTest() {
    chart = airports.open();
    ProcedureManagerServices services;
    services.flight = flight.data();
    services.chart = [this] { return chart; };
    services.planChanged = [this] { ++changes; };
    services.coursesChanged = [this] { ++courseChanges; };
    services.tellPilot = [this](const std::wstring& text) { told.push_back(text); };
    services.messages = &messages;
    services.preLandingReminder = [this] { return reminder; };
    services.savedPlansPath = tmp.file("fpl.ini");
    manager = std::make_unique<ProcedureManager>(services);
    manager->addProcedureFactory(std::make_unique<StraightFactory>());
  }

  // Above the destination LSZX by feet, at the ground speed, east of it by metres.
  void flyAbove(double feet, double knots, double east = 0.0) {
    // The destination's elevation is added before converting, since flyTo takes metres: 599 ft
    // above it is 2099 ft, about 640 m.
    flight.flyTo(offset(east, 0), (1500.0 + feet) * units::METRES_PER_FOOT, knots, 0.0);
  }
  void toDestination() {
    manager->addDirectAfterCurrent(ProcedureLocation{offset(0, 0), 0});
    // A failed ASSERT in a helper leaves only the helper; the calling test runs on.
    ASSERT_EQ(manager->plan().getProcedureCount(), 1);
  }

  TempDir tmp;
  AirportChart airports;
  ExtendedChart* chart = nullptr;
  FlightHub flight;
  ShownMessages messages;
  std::wstring reminder;
  // Declared after the chart, flight and messages its services refer to, so it is destroyed before
  // them.
  std::unique_ptr<ProcedureManager> manager;
  int changes = 0;
  int courseChanges = 0;
  std::vector<std::wstring> told;
};

}  // namespace

TEST_F(ProcedureManagerTest, LowNearTheDestinationTheAltitudeWarningShowsTheHeightInTens) {
  flyAbove(2000, 100);
  toDestination();
  // The cases bracket the limits: 599 ft above or below warns and 600 does not, 16 kt warns and 15
  // does not. The height is rounded to a whole foot and then cut to tens towards zero, so 599
  // gives 590, -599 gives -590, and 9.6 first becomes 10 and stays 10.
  const struct {
    double feet;
    double knots;
    const char* shown;
  } cases[] = {{599, 16, "Altitude Warning:\n590 ft above dest."},
               {599, 15.0, nullptr},
               {600, 16, nullptr},
               {-599, 16, "Altitude Warning:\n-590 ft above dest."},
               {9.6, 16, "Altitude Warning:\n10 ft above dest."},
               {-600, 120, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.feet);
    messages.shown.clear();
    flyAbove(c.feet, c.knots);
    manager->Update(true);
    if (!c.shown) {
      EXPECT_EQ(messages.shown.count(manager.get()), 0u);
      continue;
    }
    EXPECT_EQ(messages.shown[manager.get()], c.shown);
    EXPECT_EQ(messages.durations[manager.get()], ProcedureManager::ALTITUDE_WARNING_MS);
  }
}

TEST_F(ProcedureManagerTest, ThePreLandingReminderShowsOncePerArrivalInTheCircle) {
  reminder = L"Gear down";
  flyAbove(5000, 100);
  toDestination();
  const void* key = manager->reminderKey();
  flyAbove(1000, 100, 3000);
  manager->Update(true);
  ASSERT_EQ(messages.shown.count(key), 1u);
  EXPECT_EQ(messages.shown[key], "!\n!\n!\n          Gear down          \n!\n!\n!");
  messages.shown.clear();
  manager->Update(true);
  EXPECT_EQ(messages.shown.count(key), 0u);
  flyAbove(1000, 100, 3800);  // out of the circle
  // Leaving the circle counts only if a frame sees it, so Update has to run out there before the
  // return.
  manager->Update(true);
  flyAbove(1000, 100, 3000);  // and back in
  manager->Update(true);
  EXPECT_EQ(messages.shown.count(key), 1u);
  messages.shown.clear();
  reminder.clear();
  // A frame without reminder text also makes it due again: the same text then shows once more
  // without leaving the circle.
  manager->Update(true);
  reminder = L"Gear down";
  manager->Update(true);
  EXPECT_EQ(messages.shown.count(key), 1u);
}

TEST_F(ProcedureManagerTest, AFinishedProcedureHandsOverToTheNextAndTheLastStays) {
  flyAbove(3000, 100, 10000);
  manager->plan().addProcedure(std::make_unique<Finished>("A", offset(0, 1000)));
  manager->plan().addProcedure(std::make_unique<Finished>("B", offset(0, 2000)));
  manager->plan().setCurrentProcedure(0);
  changes = courseChanges = 0;
  manager->Update(true);
  EXPECT_EQ(manager->getCurrentProcedure()->getName(), "B");
  EXPECT_EQ(courseChanges, 1);
  changes = courseChanges = 0;
  manager->Update(true);
  EXPECT_EQ(manager->getCurrentProcedure()->getName(), "B");
  // Nothing follows B, so a finished last procedure must not report a change at every frame.
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(courseChanges, 0);
}

TEST_F(ProcedureManagerTest, APlanMadeBeforeThePositionWasKnownIsBuiltAtTheFirstPosition) {
  FlightHub silent;
  ProcedureManagerServices services;
  services.flight = silent.data();
  ProcedureManager blind(services);
  blind.addProcedureFactory(std::make_unique<StraightFactory>());
  // Index -1 names no chart element, so the target is a plain position. With no aircraft position
  // yet, the procedure still enters the plan, but with an empty course; the first Update that
  // knows the position builds it.
  blind.addDirectAfterCurrent(ProcedureLocation{offset(0, 5000), -1});
  EXPECT_TRUE(blind.getCurrentProcedure()->getCourse().empty());
  silent.flyTo(FIXTURE_ORIGIN, 500, 100, 0);
  blind.Update(true);
  EXPECT_FALSE(blind.getCurrentProcedure()->getCourse().empty());
}

TEST_F(ProcedureManagerTest, DirectTosFromTheMapGoWhereAsked) {
  flyAbove(3000, 100, -10000);
  manager->addDirectAfterCurrent(ProcedureLocation{offset(0, 0), 0});
  // The shorter order is expected: from the aircraft, LSZX and then LSZN is 10 + 20 = 30 km, the
  // other way round 30 + 20 = 50 km. LSZX stays current, which the next call relies on.
  manager->insertDirectShortest(ProcedureLocation{offset(20000, 0), 1});
  manager->addDirectBeforeOther(ProcedureLocation{offset(10000, 0), -1}, manager->getCurrentProcedure());
  std::vector<std::string> names;
  for (const auto& procedure : manager->plan().getProcedures()) names.push_back(procedure->getName());
  EXPECT_EQ(names, (std::vector<std::string>{"Direct: User Position", "Direct: LSZX", "Direct: LSZN"}));
  EXPECT_EQ(manager->getCurrentProcedure()->getName(), "Direct: User Position");
  // An element the chart does not hold is refused and said.
  manager->addDirectAfterCurrent(ProcedureLocation{offset(0, 0), 77});
  EXPECT_EQ(manager->plan().getProcedureCount(), 3);
  // One text in all, so the three accepted procedures told the pilot nothing.
  EXPECT_EQ(told.size(), 1u);
}

TEST_F(ProcedureManagerTest, AWaypointThatIsNotPublicOffersNoProcedures) {
  class Everywhere : public StraightFactory {
    // Says yes to any element, so the refusal below can only come from the manager.
    bool areProceduresPossible(IChartElement*) override { return true; }
  };
  manager->addProcedureFactory(std::make_unique<Everywhere>());
  WaypointElement waypoint;
  waypoint.isPublic = false;
  EXPECT_FALSE(manager->areProceduresPossible(&waypoint));
  waypoint.isPublic = true;
  EXPECT_TRUE(manager->areProceduresPossible(&waypoint));
  EXPECT_EQ(manager->findProcedureFactorybyType(IProcedure::DIRECT)->getName(), "Straight");
  // A type without a registered factory gives null, which a caller has to check for.
  EXPECT_EQ(manager->findProcedureFactorybyType(IProcedure::INTERCEPT), nullptr);
}

// A sensor that falls silent leaves no guidance from its last position: no bearing, way left or
// time until values come again (the readers then show none rather than the last as current).
TEST_F(ProcedureManagerTest, ASilentSensorLeavesNoGuidanceFromItsLastPosition) {
  FlightHub hub;
  uint64_t now = 0;
  ProcedureManagerServices services;
  services.flight = hub.data();
  services.nowMs = [&now] { return now; };
  ProcedureManager plan(services);
  plan.addProcedureFactory(std::make_unique<StraightFactory>());
  const auto flyNow = [&] {
    hub.flyTo(FIXTURE_ORIGIN, 500, 100, 0);
    now = getMilliSecs();
  };
  flyNow();
  plan.addDirectAfterCurrent(ProcedureLocation{offset(0, 5000), -1});
  plan.Update(true);
  // The reference is kept across the updates below: they change the guidance in place, so the
  // later checks read the new state through it.
  const ProcedureGuidance& guidance = plan.getCurrentProcedure()->getGuidance();
  EXPECT_NEAR(guidance.length, 5000.0 / units::METRES_PER_NAUTICAL_MILE, 0.05);
  EXPECT_GT(guidance.ete, 0);
  EXPECT_GE(guidance.bearing, 0.0);
  // Six seconds pass on the manager's clock alone, without new values and without the test having
  // to wait.
  now += 6000;
  plan.Update(true);
  EXPECT_LT(guidance.length, 0.0);
  EXPECT_EQ(guidance.ete, -1);
  EXPECT_LT(plan.getCurrentProcedure()->getDesiredBearing(hub.data()), 0.0);
  // New values bring the guidance back, although flyNow also returns the clock to real time,
  // nearly 6 s earlier.
  flyNow();
  plan.Update(true);
  EXPECT_GT(guidance.length, 2.0);
  EXPECT_GE(guidance.bearing, 0.0);
}
