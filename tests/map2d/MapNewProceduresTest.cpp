// A pilot makes each kind of procedure from the map: a long press on an NDB or an airport, the
// element's procedure button, the offer chosen from the list, the dialog accepted. The procedure
// becomes the plan's, its course is found on the map, and its saved keys read back.

#include "ApproachProcedureFactory.h"
#include "DirectProcedureFactory.h"
#include "EventReceiver.h"
#include "HoldingProcedureFactory.h"
#include "InterceptProcedureFactory.h"
#include "ManualClock.h"
#include "MapHarness.h"
#include "NDBRenderer.h"
#include "ProcedureManager.h"
#include "destinationSearch.h"
#include "mathUtils.h"
#include "utf8.h"
#include "panels/ScriptedSteps.h"
#include "procedures/AirportChart.h"
#include "widgets/InputEvents.h"

#include <IGUIButton.h>
#include <IGUIListBox.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace {

using irr::core::vector2d;

// Chart indices: makeAt passes them to getChartElement and looks for the same number in the rows
// of the long-press menu, so they must follow the order in which the chart holds its elements.
constexpr int LSZX = 0;
constexpr int LSZN = 1;
constexpr int HOC = 2;

// Everything runs inside the calling test: makeAt plays the pilot's input, the procedureWindow
// service set in makePlan chooses and sets up the offer, and checkMadeAndSaved examines what the
// plan then holds.
class MapNewProceduresTest : public ::testing::Test {
 protected:
  MapNewProceduresTest() : device(createNullDevice(1280, 720)) {
    chart.addNdb("HOC", offset(-20000, 0));
    // The airway starts at the NDB's own position and runs due south from it, which is why the
    // intercept test expects 180 in the name and a course of 0 towards HOC.
    chart.addAirway("A1", offset(-20000, 0), offset(-20000, -40000));
    chart.open();
    // The map's home has its own.
    std::filesystem::remove(chart.home.path("ChartData/.keep"));
    // MapHarness writes a ChartData/.keep and then copies this folder over it without an overwrite
    // option, so a second .keep in the source would make the copy throw. With a folder given, the
    // empty airport list is not used.
    harness = std::make_unique<MapHarness>(device, std::vector<Airport>{}, Map2DConstruction{}, nullptr,
                                           chart.home.path("ChartData"));
    ndbs = std::make_unique<NDBRenderer>(&harness->context);
    // The kit holds a bare pointer; the fixture owns the renderer and clears this entry before
    // releasing it.
    harness->kit.renderers[IChartElement::NDB] = ndbs.get();
    // The map covers the right half of the page, so its own pixels differ from the screen's and
    // screenPixel has to add the viewport's corner.
    map = harness->load(0.5, 0, 1, 1);
    harness->fly(offset(-5000, 8000), 90);
    // The procedure dialogs take their events from the program's receiver.
    receiver = std::make_unique<EventReceiver>(&harness->context, 200);
    harness->context.eventReceiver = receiver.get();
    harness->context.eventHub = receiver.get();
    harness->context.managers = &script;
    script.device = device;
    makePlan();
    harness->frame();
  }
  // The order matters: the plan goes first because its services and factories point into the
  // harness, then the receiver once the context no longer names it. The harness goes before the
  // device, whose driver and GUI it uses.
  ~MapNewProceduresTest() override {
    harness->context.managers = nullptr;
    plan.reset();
    harness->context.eventReceiver = nullptr;
    harness->context.eventHub = nullptr;
    receiver.reset();
    harness->kit.renderers[IChartElement::NDB] = nullptr;
    ndbs.reset();
    harness.reset();
    device->drop();
  }

  void makePlan() {
    const auto source = [this]() -> IChartElementSource* { return harness->chart.get(); };
    ProcedureManagerServices services;
    services.flight = &harness->flight;
    services.chart = source;
    services.tellPilot = [this](const std::wstring& text) { told.push_back(text); };
    // The procedure window as the pilot uses it: the wanted offer chosen, its set-up run, Next.
    services.procedureWindow = [this](IChartElement* element, int index, bool) {
      // Read from the plan when the window is asked for, not when this function is stored: the
      // plan is only made below. The plan owns the factories, so bare pointers do here.
      std::vector<IProcedureFactory*> factories;
      for (int i = 0; i < plan->getProcedureFactoryCount(); ++i) factories.push_back(plan->getProcedureFactory(i));
      for (IndicatedProcedure& offer : offeredProcedures(factories, element, index)) {
        if (convertUtf8ToWString(offer.name) != wanted) continue;
        // The steps given to makeAt play while setup runs. NO_PROCEDURE leaves the plan as it was;
        // any other result goes with the new procedure into the plan.
        const int setup = offer.factory->setup(offer, element);
        if (setup != IProcedureFactory::NO_PROCEDURE) plan->insertNewProcedure(offer.factory->Create(), setup);
      }
    };
    plan = std::make_unique<ProcedureManager>(services);
    ProcedureFactoryServices factories;
    factories.context = &harness->context;
    factories.chart = source;
    factories.flight = &harness->flight;
    factories.renderers = harness->kit.getRenderers();
    plan->addProcedureFactory(std::make_unique<DirectProcedureFactory>(factories));
    auto holdings = std::make_unique<HoldingProcedureFactory>(factories);
    // Kept before ownership moves to the plan, so that tests can reach the dialog; valid until the
    // plan is reset.
    holding = holdings.get();
    plan->addProcedureFactory(std::move(holdings));
    auto approaches = std::make_unique<ApproachProcedureFactory>(factories);
    approach = approaches.get();
    plan->addProcedureFactory(std::move(approaches));
    auto intercepts = std::make_unique<InterceptProcedureFactory>(factories);
    intercept = intercepts.get();
    plan->addProcedureFactory(std::move(intercepts));
    // The map asks for its plan through a callback of the harness, so it can be set after the map
    // was loaded.
    harness->setPlan(plan.get());
  }

  // Mouse events carry screen pixels while the map calculates from its own corner: with a viewport
  // at x = 640, a map coordinate of 99.6 rounds to 100 and becomes 740.
  vector2d<int> screenPixel(const ChartPosition& p) const {
    const irr::core::vector2df at = map->calcScreenCoordinatesf32(p.longitude, p.latitude, false);
    return {static_cast<int>(std::lround(at.X)) + map->viewPortX, static_cast<int>(std::lround(at.Y)) + map->viewPortY};
  }
  void mouse(irr::EMOUSE_INPUT_EVENT kind, vector2d<int> at, bool held) {
    map->processEvent(mouseEvent(kind, at.X, at.Y, held));
  }
  // The button is looked up when the step runs, because the tests write their steps before the
  // dialog is opened.
  std::function<void()> click(std::function<irr::gui::IGUIElement*()> button) {
    return [this, button] { receiver->OnEvent(guiEvent(irr::gui::EGET_BUTTON_CLICKED, button())); };
  }

  // A long press on the element, its procedure button, the offer of the name, and the dialog played
  // by the steps.
  void makeAt(int index, const std::wstring& offer, std::vector<std::function<void()>> steps) {
    const ChartPosition at = harness->chart->getChartElement(index)->getPosition();
    mouse(irr::EMIE_LMOUSE_PRESSED_DOWN, screenPixel(at), true);
    // The button is still down when the frame reads the time; releasing before that frame would
    // end the press too early.
    clock.advanceMs(1100);
    harness->frame();  // its input read past the second
    mouse(irr::EMIE_LMOUSE_LEFT_UP, screenPixel(at), false);
    const std::vector<LongTapMenuItem>& items = map->getLongTapMenu().getItems();
    const auto row = std::find_if(items.begin(), items.end(),
                                  [index](const LongTapMenuItem& item) { return !item.isPosition && item.index == index; });
    ASSERT_NE(row, items.end()) << items.size() << " rows at " << screenPixel(at).X << "," << screenPixel(at).Y
                                << (items.size() > 1 ? " second " + std::to_string(items[1].index) : "");
    ASSERT_NE(row->directButton, nullptr);
    // The offer and the steps must be in place before the press: processEvent returns only after
    // the offer was chosen, the dialog played and the procedure inserted.
    wanted = offer;
    script.start(std::move(steps));
    irr::SEvent press = guiEvent(irr::gui::EGET_BUTTON_CLICKED, row->directButton);
    map->processEvent(press);
    EXPECT_EQ(script.overrun, 0) << "the dialog was not left by the script";
    harness->frame();
  }

  // The plan's procedure: its course passes under its own middle point on the map, and its saved
  // keys, written to a file and read again, make the same procedure.
  IniFile checkMadeAndSaved(IProcedure::Type type, const std::string& name) {
    IProcedure* made = plan->getCurrentProcedure();
    EXPECT_EQ(made->getType(), type);
    EXPECT_EQ(made->getName(), name);
    const CourseList& course = made->getCourse();
    EXPECT_GT(course.size(), 5u);
    // EXPECT_GT does not stop the function, and ASSERT cannot be used where a value is returned.
    // Without this exit an empty course would have its end iterator dereferenced.
    if (course.empty()) return IniFile();
    // With 7 elements, 7 / 2 gives 3, the fourth element.
    const CourseElement& middle = *std::next(course.begin(), static_cast<long>(course.size() / 2));
    const irr::core::vector2df pixel =
        map->calcScreenCoordinatesf32(middle.position.longitude, middle.position.latitude, false);
    IProcedure* next = nullptr;
    // The pixel is the map's own, without the viewport's corner that screenPixel adds.
    EXPECT_EQ(map->getProcedures().getClosestProcedure(plan.get(), pixel, 5.0f, &next), made);

    const std::string path = harness->home.file("data/fpl.ini");
    IniFile saved;
    made->insertInIni(harness->chart.get(), &saved, "Plan", 0);
    EXPECT_TRUE(saved.save(path));
    IniFile read(path);
    // Whatever is neither a holding nor an approach goes to the intercept factory, so a further
    // kind needs its own branch. The casts give the branches one type.
    IProcedureFactory* factory = made->getType() == IProcedure::HOLDING     ? static_cast<IProcedureFactory*>(holding)
                                 : made->getType() == IProcedure::APPROACH ? static_cast<IProcedureFactory*>(approach)
                                                                            : static_cast<IProcedureFactory*>(intercept);
    EXPECT_EQ(read.get("Plan", "proc[0].name"), factory->getName());
    const std::unique_ptr<IProcedure> again = factory->CreateFromIni(harness->chart.get(), read, "Plan", 0);
    EXPECT_TRUE(again && again->getName() == name);
    // Returned as read from the file, so the tests' key checks see what was stored.
    return read;
  }

  irr::IrrlichtDevice* device;
  AirportChart chart;
  ManualClock clock{100.0};
  std::unique_ptr<MapHarness> harness;
  std::unique_ptr<EventReceiver> receiver;
  std::unique_ptr<NDBRenderer> ndbs;
  Map2D* map = nullptr;
  ScriptedSteps script;
  std::unique_ptr<ProcedureManager> plan;
  HoldingProcedureFactory* holding = nullptr;
  ApproachProcedureFactory* approach = nullptr;
  InterceptProcedureFactory* intercept = nullptr;
  std::wstring wanted;
  std::vector<std::wstring> told;
};

}  // namespace

TEST_F(MapNewProceduresTest, AHoldingAtAnNdb) {
  // Only the add button is pressed, so the distance and turn direction checked below are those the
  // dialog proposes.
  makeAt(HOC, L"Holding", {click([this] { return holding->getHoldingDialog()->getAddButton(); })});
  const IniFile saved = checkMadeAndSaved(IProcedure::HOLDING, "Holding: HOC");
  EXPECT_EQ(saved.get("Plan", "proc[0].dmedistance"), "2");
  EXPECT_EQ(saved.get("Plan", "proc[0].rightturns"), "1");
}

TEST_F(MapNewProceduresTest, AnInterceptOfTheAirwayEndingAtAnNdb) {
  makeAt(HOC, L"Intercept Airway/Radial", {click([this] { return intercept->getDialog()->element("next"); })});
  const IniFile saved = checkMadeAndSaved(IProcedure::INTERCEPT, "Intercept: HOC 180 (to)");
  EXPECT_EQ(saved.get("Plan", "proc[0].interceptOffset"), "45");
  EXPECT_EQ(saved.get("Plan", "proc[0].to"), "1");
  // Folded so that a course just under 360 also counts as close to 0.
  EXPECT_NEAR(fold180(std::stod(saved.get("Plan", "proc[0].courseToElement"))), 0.0, 0.01);
}

TEST_F(MapNewProceduresTest, ATrafficPatternAndAFinalApproachToAirports) {
  makeAt(LSZN, L"RWY 36 Approach",
         {[this] {
            // Selecting a row in code raises no event in Irrlicht, so the change is sent to the
            // receiver by hand.
            static_cast<irr::gui::IGUIListBox*>(approach->getDialog()->element("lprofiles"))->setSelected(2);
            receiver->OnEvent(guiEvent(irr::gui::EGET_LISTBOX_CHANGED, approach->getDialog()->element("lprofiles")));
          },
          click([this] { return approach->getDialog()->element("bnext"); })});
  IniFile saved = checkMadeAndSaved(IProcedure::APPROACH, "App: RWY 36 LSZN");
  EXPECT_EQ(saved.get("Plan", "proc[0].appId"), "TrafficPatternApproach");
  EXPECT_EQ(saved.get("Plan", "proc[0].isLeftTraffic"), "1");
  EXPECT_EQ(saved.get("Plan", "proc[0].tpAltitude"), "426.72");

  // The plan already holds the first approach; the new one must become the current procedure for
  // the checks to find it. The profile is left as proposed, which gives the final approach.
  makeAt(LSZX, L"RWY 27R Approach", {click([this] { return approach->getDialog()->element("bnext"); })});
  saved = checkMadeAndSaved(IProcedure::APPROACH, "App: RWY 27R LSZX");
  EXPECT_EQ(saved.get("Plan", "proc[0].appId"), "FinalApproach");
  EXPECT_EQ(saved.get("Plan", "proc[0].threshold.name"), "27R");
}
