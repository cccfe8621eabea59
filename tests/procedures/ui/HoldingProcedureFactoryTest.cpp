// The holding factory on the NULL driver: its offers, the dialog's start values and what the
// pilot's choices in it make.

#include "AircraftProfiles.h"
#include "Context.h"
#include "DiagnosticsCapture.h"
#include "EventReceiver.h"
#include "HoldingProcedure.h"
#include "HoldingProcedureFactory.h"
#include "SamplePointElement.h"
#include "ScriptedDialogScreen.h"
#include "ScriptedFlight.h"
#include "mathUtils.h"
#include "navdb/ChartHome.h"
#include "panels/ScriptedSteps.h"
#include "widgets/InputEvents.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIEditBox.h>
#include <IGUIWindow.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

const ChartPosition VOR_AT{8.5, 47.0};

// The position x metres east and z metres north of the VOR.
ChartPosition nearVor(double x, double z) { return Vector3df642ChartPosition(VOR_AT, {x, 0.0, z}); }

// A holding factory over a NULL device of 1200 x 800, a chart of one VOR and an NDB, and a flight
// that delivers position and heading; a scripted system step plays the pilot's part.
class HoldingProcedureFactoryTest : public ::testing::Test, protected ScriptedDialogScreen {
 protected:
  HoldingProcedureFactoryTest() {
    home.installDataSet("set", "V",
                        {SamplePointElement(IChartElement::VOR, "KLO", {VOR_AT}),
                         SamplePointElement(IChartElement::AIRPORT, "LSZH", {nearVor(3000, 3000)})});
    chart = home.open();
  }

  HoldingProcedureFactory& make(IAircraftManager* aircraft = nullptr) {
    ProcedureFactoryServices services;
    services.context = context.get();
    services.aircraft = aircraft;
    services.flight = flight.data();
    services.chart = [this]() -> IChartElementSource* { return chart.get(); };
    services.tellPilot = [this](const std::wstring& text) { told.push_back(text); };
    factory = std::make_unique<HoldingProcedureFactory>(services);
    return *factory;
  }
  HoldingProcedureDialog& dialog() { return *factory->getHoldingDialog(); }

  std::function<void()> send(irr::gui::EGUI_EVENT_TYPE type, std::function<irr::gui::IGUIElement*()> element) {
    return [this, type, element] { receiver->OnEvent(guiEvent(type, element())); };
  }
  std::function<void()> click(irr::gui::IGUIButton* (HoldingProcedureDialog::*button)() const) {
    return send(irr::gui::EGET_BUTTON_CLICKED, [this, button] { return (dialog().*button)(); });
  }
  std::function<void()> type(irr::gui::IGUIEditBox* (HoldingProcedureDialog::*box)() const, const wchar_t* text) {
    return [this, box, text] { (dialog().*box)()->setText(text); };
  }
  // Offers the holding at the element (index; -1: no element) and runs the dialog with one step per
  // pass; the script must end it.
  int setUp(int index, std::vector<std::function<void()>> steps) {
    IChartElement* element = index < 0 ? nullptr : chart->getChartElement(index);
    IndicatedProcedure offer = factory->getPossibleProcedures(element, index).front();
    script.start(std::move(steps));
    const int result = factory->setup(offer, element);
    EXPECT_EQ(script.overrun, 0) << "the script did not leave the dialog";
    return result;
  }

  ChartHome home;
  std::unique_ptr<ExtendedChart> chart;
  ScriptedFlight flight;
  std::vector<std::wstring> told;
  std::unique_ptr<HoldingProcedureFactory> factory;
};

}  // namespace

TEST_F(HoldingProcedureFactoryTest, OffersAHoldingAtFixesAndAtTheOwnPosition) {
  make();
  EXPECT_EQ(factory->getName(), "Holding");
  EXPECT_EQ(factory->getType(), IProcedure::HOLDING);
  for (int type = 0; type < IChartElement::TYPE_COUNT; ++type) {
    SamplePointElement element(static_cast<IChartElement::Type>(type), "E", {{8, 47}});
    const bool offered = type == IChartElement::WAYPOINT || type == IChartElement::NDB || type == IChartElement::VOR;
    EXPECT_EQ(factory->areProceduresPossible(&element), offered) << type;
    const std::list<IndicatedProcedure> offers = factory->getPossibleProcedures(&element, 4);
    ASSERT_EQ(offers.size(), offered ? 1u : 0u) << type;
    if (offered) {
      EXPECT_EQ(offers.front().parameters.at("cpos"), "0");
    }
  }
  const std::list<IndicatedProcedure> own = factory->getPossibleProcedures(nullptr, -1);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own.front().name, "Holding");
  EXPECT_EQ(own.front().parameters.at("cpos"), "1");
}

// The diameter of a turn of 3 degrees per second at the planned ground speed: 2358 m at 120 kt,
// about 3930 m at a Vno of 200 kt.
TEST_F(HoldingProcedureFactoryTest, TheMinimumDistanceIsTheDiameterOfAStandardTurn) {
  make();
  EXPECT_NEAR(factory->minimumDistance(), 2358.0396365416254, 1e-3);
  Profiles profiles;
  profiles.profiles.emplace_back(200);
  profiles.current = 0;
  make(&profiles);
  EXPECT_NEAR(factory->minimumDistance(), 3930.07, 0.01);
}

// The inbound course starts as the direct course from the aircraft to the fix when the fix lies at
// least the minimum distance away, else as the present heading; the leg 2 NM with right turns.
TEST_F(HoldingProcedureFactoryTest, TheDialogOpensWithTheDirectCourseOrThePresentHeading) {
  make();
  const struct {
    const char* name;
    ChartPosition aircraft;
    double heading;
    const wchar_t* course;
  } cases[] = {
      // The great circle leaves just below 90 degrees; the box shows whole degrees, truncated.
      {"the VOR 20 km east", nearVor(-20000, 0), 237.9, L"89"},
      {"the VOR 1 km east", nearVor(-1000, 0), 237.9, L"237"},
      {"no heading, the VOR near", nearVor(-1000, 0), -1, L"0"},
  };
  for (const auto& c : cases) {
    flight.flyTo(c.aircraft, c.heading);
    std::wstring course, leg;
    bool right = false, left = true;
    EXPECT_EQ(setUp(0, {[&] {
                          course = dialog().getCourseBox()->getText();
                          leg = dialog().getLegBox()->getText();
                          right = dialog().getRightTurns()->isChecked();
                          left = dialog().getLeftTurns()->isChecked();
                        },
                        click(&HoldingProcedureDialog::getBackButton)}),
              IProcedureFactory::NO_PROCEDURE)
        << c.name;
    EXPECT_EQ(course, c.course) << c.name;
    EXPECT_EQ(leg, L"2") << c.name;
    EXPECT_TRUE(right && !left) << c.name;
  }
}

// Add Directly and Insert take what the boxes hold; the turn boxes act as one pair; an unusable leg
// length keeps the dialog open with the range told.
TEST_F(HoldingProcedureFactoryTest, AddAndInsertMakeTheHoldingTheDialogShows) {
  make();
  flight.flyTo(nearVor(-20000, 0), 90);
  const auto left = [this] { return dialog().getLeftTurns(); };
  EXPECT_EQ(setUp(0, {type(&HoldingProcedureDialog::getCourseBox, L"300"),
                      type(&HoldingProcedureDialog::getLegBox, L"1.5"), send(irr::gui::EGET_CHECKBOX_CHANGED, left),
                      send(irr::gui::EGET_CHECKBOX_CHANGED, left), click(&HoldingProcedureDialog::getAddButton)}),
            IProcedureFactory::ADD_AFTER_CURRENT);
  EXPECT_FALSE(dialog().getRightTurns()->isChecked());
  std::unique_ptr<IProcedure> made = factory->Create();
  auto* holding = dynamic_cast<HoldingProcedure*>(made.get());
  ASSERT_TRUE(holding);
  EXPECT_EQ(holding->getName(), "Holding: KLO");
  EXPECT_EQ(holding->getInboundCourse(), 300);
  EXPECT_EQ(holding->getLegLength(), 1.5);
  EXPECT_FALSE(holding->hasRightTurns());
  EXPECT_EQ(holding->getLocationType(), IProcedure::CHART_ELEMENT_LOCATION);

  EXPECT_EQ(setUp(0, {type(&HoldingProcedureDialog::getCourseBox, L"abc"),
                      type(&HoldingProcedureDialog::getLegBox, L"0"), click(&HoldingProcedureDialog::getInsertButton),
                      type(&HoldingProcedureDialog::getLegBox, L"3"), click(&HoldingProcedureDialog::getInsertButton)}),
            IProcedureFactory::INSERT_SHORTEST);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], L"The leg length lies above 0 and up to 1000 NM.");
  made = factory->Create();
  holding = dynamic_cast<HoldingProcedure*>(made.get());
  ASSERT_TRUE(holding);
  EXPECT_EQ(holding->getInboundCourse(), 0);
  EXPECT_TRUE(holding->hasRightTurns());
}

// At the own position the holding has no location (no entry, no dragging); without a position it
// is refused before the dialog opens, never placed where a dialog last saw the aircraft.
TEST_F(HoldingProcedureFactoryTest, AHoldingAtTheOwnPositionNeedsThePositionNow) {
  make();
  flight.flyTo(nearVor(-5000, 0), 90);
  EXPECT_EQ(setUp(-1, {click(&HoldingProcedureDialog::getAddButton)}), IProcedureFactory::ADD_AFTER_CURRENT);
  const std::unique_ptr<IProcedure> own = factory->Create();
  EXPECT_EQ(own->getName(), "Holding at: User Position");
  EXPECT_EQ(own->getLocationType(), IProcedure::NO_LOCATION);
  EXPECT_LT(calcDistance2(own->getLocationPosition(), nearVor(-5000, 0)), 0.01);

  flight.sensor->records.erase(ISensorData::POSITION);
  flight.hub->Update();
  script.start({});
  IndicatedProcedure offer = factory->getPossibleProcedures(nullptr, -1).front();
  EXPECT_EQ(factory->setup(offer, nullptr), IProcedureFactory::NO_PROCEDURE);
  EXPECT_FALSE(dialog().getWindow()->isVisible());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], L"No holding at the own position: the position is not known yet.");
}
