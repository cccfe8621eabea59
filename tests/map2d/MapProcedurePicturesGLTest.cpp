// Pictures of the moving map flying a holding at an NDB, an intercept of the airway ending there and
// a traffic pattern around an airport, each drawn as the course band.

#include "HoldingProcedure.h"
#include "IProcedureManager.h"
#include "InterceptProcedure.h"
#include "MapHarness.h"
#include "NDBRenderer.h"
#include "NullProcedureFactory.h"
#include "SharedGLWindowTest.h"
#include "TrafficPatternApproach.h"
#include "procedures/AirportChart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>

using irr::core::vector2d;
using irr::video::SColor;

namespace {

// Chart indices handed to the procedures. HOC has to match the index of the NDB that the fixture's
// constructor adds, or the holding and the intercept are built at another element.
constexpr int LSZN = 1;
constexpr int HOC = 2;

// A flight plan of the one procedure the test gives.
class OneProcedurePlan : public IProcedureManager {
 public:
  void Update(bool) override {}
  IProcedure* getCurrentProcedure() override { return procedure ? procedure.get() : nullProcedure.get(); }
  IProcedure* getNullProcedure() override { return nullProcedure.get(); }
  std::vector<IProcedure*> getRemainingProcedures() override {
    return procedure ? std::vector<IProcedure*>{procedure.get()} : std::vector<IProcedure*>{};
  }
  bool areProceduresPossible(IChartElement*) override { return false; }
  void newProcedure(IChartElement*, int, bool) override {}

  // Declared before nullProcedure because members are initialised in this order and that one's
  // initialiser calls the factory.
  NullProcedureFactory nullFactory;
  std::unique_ptr<IProcedure> nullProcedure = nullFactory.Create();
  std::unique_ptr<IProcedure> procedure;
};

class MapProcedurePicturesGL : public SharedGLWindowTest {
 public:
  static void SetUpTestSuite() { openWindow(1280, 720); }

 protected:
  MapProcedurePicturesGL() {
    chart.addNdb("HOC", offset(-20000, 0));
    chart.addAirway("A1", offset(-20000, 0), offset(-20000, -40000));
    chart.open();
    // The map's home has its own.
    std::filesystem::remove(chart.home.path("ChartData/.keep"));
  }
  // The harness still refers to the plan and the NDB renderer, so both are unhooked first. The
  // renderer was built on the harness's context and therefore goes before it. The window is shared
  // with other tests, so its full viewport is put back.
  ~MapProcedurePicturesGL() override {
    if (harness) {
      harness->setPlan(nullptr);
      harness->kit.renderers[IChartElement::NDB] = nullptr;
    }
    ndbs.reset();
    harness.reset();
    window.driver()->setViewPort(irr::core::rect<irr::s32>(0, 0, 1280, 720));
  }

  // The map over the aircraft flying the procedure, drawn and saved; whether its course band shows
  // at the course's middle point.
  bool drawnAt(std::unique_ptr<IProcedure> procedure, const ChartPosition& aircraft, double heading,
               const std::string& picture, int zoomSteps) {
    harness = std::make_unique<MapHarness>(window.device(), std::vector<Airport>{}, Map2DConstruction{}, nullptr,
                                           chart.home.path("ChartData"));
    ndbs = std::make_unique<NDBRenderer>(&harness->context);
    harness->kit.renderers[IChartElement::NDB] = ndbs.get();
    Map2D* map = harness->load(0.5, 0, 1, 1);
    if (!map) return false;
    harness->fly(aircraft, heading);
    for (int step = 0; step < zoomSteps; ++step) map->processPanelEvent("zoom", {{"increment", "1"}});
    // The course is computed before the procedure moves into the plan; after that the parameter is
    // empty and the course is read through plan.procedure.
    procedure->calculateCourseList(aircraft, 600.0, heading);
    plan.procedure = std::move(procedure);
    harness->setPlan(&plan);
    harness->drawUntilSettled([&] {
      window.beginFrame(harness->context.skin->getBackgroundColor());
      harness->drawPanels();
      window.endFrame();
    });
    // Saved before the course is checked, so a test that fails there still leaves its picture to
    // look at.
    window.save(artefactDir() + "/" + picture);
    const CourseList& course = plan.procedure->getCourse();
    // With fewer than three points the middle one would be an end of the course. Three points give
    // index 1, four give index 2.
    if (course.size() < 3) return false;
    const ChartPosition middle = std::next(course.begin(), static_cast<long>(course.size() / 2))->position;
    const irr::core::vector2df at = map->calcScreenCoordinatesf32(middle.longitude, middle.latitude, false);
    const vector2d<int> pixel(static_cast<int>(at.X) + harness->rect.UpperLeftCorner.X,
                              static_cast<int>(at.Y) + harness->rect.UpperLeftCorner.Y);
    // A square of 7 by 7 pixels is searched, since cutting off the fractions above can miss the
    // band by a pixel; one match is enough.
    for (int y = pixel.Y - 3; y <= pixel.Y + 3; ++y) {
      for (int x = pixel.X - 3; x <= pixel.X + 3; ++x) {
        const SColor c = window.pixel(x, y);
        // Strong red and blue with little green: (255, 0, 255) passes, while white fails on its
        // green.
        if (c.getRed() > 150 && c.getBlue() > 150 && c.getGreen() < 100) return true;
      }
    }
    return false;
  }
  // The traffic pattern test calls this before drawnAt has made a harness, so there it hands out
  // the fixture's own chart.
  ApproachServices approachServices() { return {harness ? harness->chart.get() : chart.chart.get(), nullptr}; }

  AirportChart chart;
  OneProcedurePlan plan;
  std::unique_ptr<MapHarness> harness;
  std::unique_ptr<NDBRenderer> ndbs;
};

}  // namespace

TEST_F(MapProcedurePicturesGL, AHoldingAtAnNdb) {
  ASSERT_TRUE(window.ok());
  EXPECT_TRUE(drawnAt(HoldingProcedure::atElement(chart.chart.get(), HOC, 90, 2.0, true, nullptr), offset(-5000, 6000),
                      200, "map2d-holding.png", 1));
}

TEST_F(MapProcedurePicturesGL, AnInterceptOfTheAirwayEndingAtAnNdb) {
  ASSERT_TRUE(window.ok());
  EXPECT_TRUE(drawnAt(InterceptProcedure::atElement(chart.chart.get(), HOC, 0.0, 45, true, nullptr),
                      offset(-5000, -20000), 0, "map2d-intercept.png", 0));
}

TEST_F(MapProcedurePicturesGL, ALeftTrafficPatternAroundAnAirport) {
  ASSERT_TRUE(window.ok());
  // 1400 feet times 0.3048 is 426.72 metres, given both to the fix and to the pattern.
  std::unique_ptr<IProcedure> circuit = TrafficPatternApproach::make(
      approachServices(), {LSZN, 0, 0.0, true}, FinalApproachFix::fromThreshold(1, 0, 1400 * 0.3048), true,
      1400 * 0.3048, nullptr);
  // drawnAt calls the procedure without a check, so a null circuit has to stop the test here.
  ASSERT_TRUE(circuit);
  EXPECT_TRUE(drawnAt(std::move(circuit), offset(17000, 4000), 180, "map2d-traffic-pattern.png", 2));
}
