#include "DiagnosticsCapture.h"
#include "AProcedure.h"
#include "IProcedureManager.h"
#include "MapProcedures.h"
#include "NullProcedureFactory.h"
#include "MapTesting.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A procedure with a straight course to its location; it counts how often its course is read.
struct Leg : AProcedure {
  Leg(ChartPosition from, ChartPosition to, bool draggable = true)
      : AProcedure(nullptr), from(from), to(to), draggable(draggable) {
    locationType = FREE_LOCATION;
    location = to;
    setCourse({{from, 0, 0, false}, {to, 0, 0, false}});
  }
  Type getType() const override { return DIRECT; }
  std::string getName() const override { return "leg"; }
  void calculateCourseList(ChartPosition, double, double) override {}
  // The count is mutable because this override is const; the drawing test takes one read as one
  // drawing of the leg.
  const CourseList& getCourse() const override {
    ++courseReads;
    return AProcedure::getCourse();
  }
  bool isDraggable() const override { return draggable; }
  ChartPosition getLocationPosition() const override { return to; }
  void dragTo(const ChartPosition& position) override {
    draggedTo = std::make_unique<ProcedureLocation>(ProcedureLocation{position, -1});
  }
  // Records the leg's own end as the position, so after a drop on an element only the index tells
  // where it went.
  void dragTo(IChartElementSource*, int index) override {
    draggedTo = std::make_unique<ProcedureLocation>(ProcedureLocation{to, index});
  }
  // Hands back the point the test put in closest and leaves the other three outputs as they were.
  // The default {0, 0} lies far outside the view, so a leg's course is near a press only when a
  // test sets closest.
  double findClosest(const ChartPosition&, double, ChartPosition& nearest, double&, double&, double&, bool) override {
    nearest = closest;
    return 0;
  }

  ChartPosition from;
  ChartPosition to;
  bool draggable;
  ChartPosition closest{0, 0};
  mutable int courseReads = 0;
  std::unique_ptr<ProcedureLocation> draggedTo;
};

// The flight plan as a list from the current procedure on; it logs the edits asked of it.
struct Plan : IProcedureManager {
  void Update(bool) override {}
  IProcedure* getCurrentProcedure() override { return legs.empty() ? none.get() : legs.front(); }
  IProcedure* getNullProcedure() override { return none.get(); }
  std::vector<IProcedure*> getRemainingProcedures() override { return legs; }
  bool areProceduresPossible(IChartElement* element) override { return isDirectToPossible(element); }
  bool isDirectToPossible(IChartElement* element) override { return element->getType() == IChartElement::WAYPOINT; }
  void newProcedure(IChartElement*, int, bool) override {}
  // Only logs the request and leaves legs unchanged, so the numbers in the log refer to the list
  // as the test laid it out: "before 0 at 42" means ahead of the first leg, at element 42.
  void addDirectBeforeOther(const ProcedureLocation& location, IProcedure* other) override {
    edits.push_back("before " + std::to_string(indexOf(other)) + " at " + std::to_string(location.index));
    added = location;
  }
  bool isProcedureInFPL(IProcedure* procedure) override { return indexOf(procedure) >= 0; }
  void deleteProcedure(IProcedure* procedure) override { edits.push_back("delete " + std::to_string(indexOf(procedure))); }
  void calculateCourseList() override { edits.push_back("calculate"); }
  int indexOf(IProcedure* procedure) const {
    for (size_t i = 0; i < legs.size(); ++i) {
      if (legs[i] == procedure) return static_cast<int>(i);
    }
    return -1;
  }

  std::vector<IProcedure*> legs;
  std::vector<std::string> edits;
  ProcedureLocation added;
  // Has to come before none, whose initialiser calls it.
  NullProcedureFactory nullFactory;
  std::unique_ptr<IProcedure> none = nullFactory.Create();
};

// A renderer that reports every element under the pointer but the hidden one.
class Everywhere : public RecordingRenderer {
 public:
  using RecordingRenderer::RecordingRenderer;
  bool isMouseOver2D(IMap2D*, IChartElement*, int index, const irr::core::vector2d<int>&) override {
    return index != hidden;
  }
  // No element has index -1, so by default none is hidden.
  int hidden = -1;
};

// The candidates near any position are the ones the test names, in its order.
struct NearChart : FakeChart {
  std::list<int> findChartElementsInVicinity(ChartPosition, double radius, bool, bool) override {
    EXPECT_EQ(radius, 5.0);
    return near;
  }
  std::list<int> near;
};

// A 1000-pixel panel showing a degree around (8.5, 50); the pick radius is 25 pixels.
class MapProceduresTest : public ::testing::Test {
 protected:
  MapProceduresTest() : view(&screen.context, 0.05), waypoints("waypoints", &log) {
    view.look(1000, {8.5, 50.0}, 1);
    renderers[IChartElement::WAYPOINT] = &waypoints;
    procedures.deleteArea = irr::core::rect<int>(900, 900, 1000, 1000);
  }

  irr::core::vector2df pixel(const ChartPosition& p) const {
    return view.calcScreenCoordinatesf32(p.longitude, p.latitude, false);
  }
  // The inverse of pixel(), so tests can place legs and elements by panel pixel.
  ChartPosition at(float x, float y) const { return view.calcChartPositionFromScreenCoordinates({x, y}, false); }

  // Declared before view, which is constructed on its context.
  NullScreen screen;
  ViewOnly view;
  std::vector<std::string> log;
  Everywhere waypoints;
  IChartElementRenderer* renderers[IChartElement::TYPE_COUNT] = {};
  MapProcedures procedures{view, nullptr, renderers, 1000, {}};
  Plan plan;
  NearChart chart;
  DiagnosticsCapture diagnostics;
};

}  // namespace

TEST_F(MapProceduresTest, TheCurrentProcedureIsDrawnLastAfterAtMostCountFollowing) {
  std::vector<std::unique_ptr<Leg>> legs;
  for (int i = 0; i < 10; ++i) {
    legs.push_back(std::make_unique<Leg>(ChartPosition{8.5, 50.0}, ChartPosition{8.6, 50.0 + 0.01 * i}));
    plan.legs.push_back(legs.back().get());
  }
  // A count of 0 sets no limit, so all nine legs after the current one are drawn; -1 draws none of
  // them, and 20 ends at the nine there are. With 7, legs 1 to 7 are read once and legs 8 and 9
  // not at all. Switching succeeding off overrides the count.
  struct Case {
    int count;
    bool succeeding;
    int following;
  } cases[] = {{7, true, 7}, {0, true, 9}, {-1, true, 0}, {7, false, 0}, {20, true, 9}};
  for (const Case& c : cases) {
    for (auto& leg : legs) leg->courseReads = 0;
    view.effectiveOptions.succeedingProcedures = c.succeeding;
    procedures.drawAllProcedures(&plan, false, c.count);
    // The current leg is drawn once in every case, even when none of the following ones are.
    EXPECT_EQ(legs[0]->courseReads, 1) << c.count;
    int drawn = 0;
    for (size_t i = 1; i < legs.size(); ++i) {
      drawn += legs[i]->courseReads;
      // The first ones of the list.
      EXPECT_EQ(legs[i]->courseReads, static_cast<int>(i) <= c.following ? 1 : 0) << c.count << " " << i;
    }
    EXPECT_EQ(drawn, c.following) << c.count;
  }
  // No flight plan, an empty one: nothing.
  procedures.drawAllProcedures(nullptr, false, 7);
  plan.legs.clear();
  procedures.drawAllProcedures(&plan, false, 7);
}

TEST_F(MapProceduresTest, AKnobIsPickedStrictlyInsideTheRadiusTheEarlierOfEqualOnes) {
  // Distances from this press: fixed 10 pixels, first and second 20 each, rim 0, last about 141
  // and so out of reach.
  const irr::core::vector2df press(500, 500);
  Leg fixed({8.0, 50.0}, at(510, 500), false);
  Leg first({8.0, 50.0}, at(520, 500));
  Leg second({8.0, 50.0}, at(500, 520));
  Leg rim({8.0, 50.0}, at(500, 500));
  Leg last({8.0, 50.0}, at(400, 400));
  plan.legs = {&fixed, &first, &second, &rim, &last};
  // The rim knob lies exactly a pick radius from the press.
  const irr::core::vector2df rimPress = pixel(rim.to) + irr::core::vector2df(25, 0);
  IProcedure* next = nullptr;
  EXPECT_EQ(procedures.getDraggableProcedure(&plan, press, 25, &next), &rim);
  // The last argument receives the procedure after the picked one in the plan, or null when there
  // is none.
  EXPECT_EQ(next, &last);
  plan.legs = {&fixed, &first, &second, &last};
  EXPECT_EQ(procedures.getDraggableProcedure(&plan, press, 25, &next), &first) << "not the undraggable, not the later";
  EXPECT_EQ(next, &second);
  plan.legs = {&rim};
  EXPECT_EQ(procedures.getDraggableProcedure(&plan, rimPress, 25, &next), nullptr);
  EXPECT_EQ(procedures.getDraggableProcedure(&plan, rimPress - irr::core::vector2df(0.01f, 0), 25, &next), &rim);
  EXPECT_EQ(next, nullptr);
  // Without the following procedures nothing is picked at all.
  view.effectiveOptions.succeedingProcedures = false;
  // Puts the course right under the press, so the null from getClosestProcedure can only come from
  // the option.
  rim.closest = rim.to;
  EXPECT_EQ(procedures.getDraggableProcedure(&plan, press, 25, &next), nullptr);
  EXPECT_EQ(procedures.getClosestProcedure(&plan, press, 25, &next), nullptr);
  EXPECT_FALSE(procedures.startDrag(&plan, &chart, press));
}

TEST_F(MapProceduresTest, AReleaseEditsTheFlightPlanByWhereItFalls) {
  const int leaf = chart.addLeaf({8.0, 50.5});
  const irr::core::vector2df waypointPixel(700, 300);
  chart.addElement(leaf, 42, IChartElement::WAYPOINT, at(waypointPixel.X, waypointPixel.Y));
  chart.addElement(leaf, 43, IChartElement::MARK, at(300, 300));
  chart.addElement(leaf, 44, IChartElement::WAYPOINT, at(300, 310));
  // The renderer does not report 44 under its own pixel; 45 has no record; a mark takes no direct-to.
  waypoints.hidden = 44;
  // Candidates come from this list, not from the leaf, so the elements need not lie inside the
  // leaf they are registered in.
  chart.near = {45, 43, 42, 44};
  Leg current({8.0, 50.0}, at(500, 500));
  // Both courses are equally near that press, so the expected "before 0" also shows that the
  // earlier leg wins a tie.
  Leg following({8.0, 50.0}, at(600, 600));
  // Their courses pass the point (200, 700) at 10 pixels, far from their knobs.
  current.closest = following.closest = at(210, 700);
  // Pressing at (500, 500) takes the current leg's knob, at (200, 700) its course, which starts a
  // new procedure. The delete area includes its edge, as (900, 1000) shows, while (1001, 500) is
  // one pixel outside the panel and changes nothing. movedTo counts only when moved is true.
  struct Case {
    const char* name;
    irr::core::vector2df press;
    irr::core::vector2df release;
    std::vector<std::string> edits;
    bool moved;
    int movedTo;
  } cases[] = {
      {"existing onto the delete area", {500, 500}, {950, 950}, {"delete 0", "calculate"}, false, 0},
      {"new onto the delete area", {200, 700}, {900, 1000}, {}, false, 0},
      {"existing out of the panel", {500, 500}, {1001, 500}, {}, false, 0},
      {"existing to a free place", {500, 500}, {300, 300}, {"calculate"}, true, -1},
      {"existing onto a waypoint", {500, 500}, waypointPixel + irr::core::vector2df(25, 0), {"calculate"}, true, 42},
      {"new to a free place", {200, 700}, {300, 310}, {"before 0 at -1", "calculate"}, false, 0},
      {"new onto a waypoint", {200, 700}, waypointPixel - irr::core::vector2df(3, 4), {"before 0 at 42", "calculate"}, false, 0},
  };
  for (const Case& c : cases) {
    plan.legs = {&current, &following};
    plan.edits.clear();
    current.draggedTo.reset();
    // Set anew for each case: a drag switches the view to NORTH_UP, and every kind of release has
    // to bring the earlier mode back.
    view.viewMode = Map2DView::FREE;
    ASSERT_TRUE(procedures.startDrag(&plan, &chart, c.press)) << c.name;
    EXPECT_EQ(view.viewMode, Map2DView::NORTH_UP) << c.name;
    procedures.moveDrag(&plan, &chart, (c.press + c.release) / 2);
    procedures.releaseDrag(&plan, &chart, c.release);
    EXPECT_EQ(plan.edits, c.edits) << c.name;
    // Has to stop the test on a mismatch, because draggedTo is dereferenced next.
    ASSERT_EQ(current.draggedTo != nullptr, c.moved) << c.name;
    if (c.moved) {
      EXPECT_EQ(current.draggedTo->index, c.movedTo) << c.name;
    }
    EXPECT_EQ(view.viewMode, Map2DView::FREE) << c.name;
    EXPECT_FALSE(procedures.isDragging()) << c.name;
  }
  // A move onto the waypoint holds the drag on its symbol, there and at its position.
  ASSERT_TRUE(procedures.startDrag(&plan, &chart, {500, 500}));
  // The pointer is 10 pixels off in both directions, yet dragPoint.X must be 700, not 710.
  procedures.moveDrag(&plan, &chart, waypointPixel + irr::core::vector2df(10, 10));
  EXPECT_EQ(procedures.snapElement, 42);
  EXPECT_NEAR(procedures.dragPoint.X, waypointPixel.X, 0.01);
  EXPECT_NEAR(procedures.dragPosition.longitude, chart.getChartElement(42)->getPosition().longitude, 1e-12);
  // Ends the drag without a release and must also forget the snapped element.
  procedures.dropDrag();
  EXPECT_EQ(procedures.snapElement, MapProcedures::NO_ELEMENT);
  // Collects the messages of the whole test; the cases above started drags of both kinds.
  const std::string said = diagnostics.take();
  EXPECT_NE(said.find("existing proc dragging\n"), std::string::npos);
  EXPECT_NE(said.find("new proc dragging\n"), std::string::npos);
}
