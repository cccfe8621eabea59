// The intercept factory on the NULL driver with the program's layouts: its offers, the airways it
// lists at an NDB and what the pilot's choices in the dialog make.

#include "DiagnosticsCapture.h"
#include "FactoryDialogHarness.h"
#include "InterceptProcedure.h"
#include "InterceptProcedureFactory.h"
#include "SamplePointElement.h"
#include "mathUtils.h"

#include <IGUICheckBox.h>
#include <IGUIEditBox.h>
#include <IGUIListBox.h>
#include <IGUIWindow.h>

#include <gtest/gtest.h>

namespace {

const ChartPosition NDB_AT = offset(-30000, 0);
constexpr int NDB = 2;

ChartPosition nearNdb(double x, double z) { return offset(-30000 + x, z); }

class InterceptProcedureFactoryTest : public ::testing::Test {
 protected:
  InterceptProcedureFactoryTest() {
    h.chart.addNdb("HOC", NDB_AT);
    h.chart.addAirway("B2", NDB_AT, nearNdb(0, -40000));               // leaves south
    h.chart.addAirway("A1", nearNdb(40000, 0), NDB_AT);                // ends here from the east
    h.chart.addAirway("UL613", NDB_AT, nearNdb(-40000, 0));            // leaves west
    h.chart.addAirway("A1", nearNdb(40000, 0), nearNdb(50, 0));        // the same label again
    h.chart.addAirway("Z9", nearNdb(500, 0), nearNdb(500, 40000));     // passes 500 m away
    h.chart.open();
    factory = std::make_unique<InterceptProcedureFactory>(h.services());
  }

  irr::gui::IGUIElement* element(const char* id) { return factory->getDialog()->element(id); }
  std::function<irr::gui::IGUIElement*()> at(const char* id) {
    return [this, id] { return element(id); };
  }
  std::function<void()> click(const char* id) { return h.send(irr::gui::EGET_BUTTON_CLICKED, at(id)); }
  // A check box clicked: the engine ticks or unticks it before it tells.
  std::function<void()> tick(const char* id) {
    return [this, id] {
      auto* box = static_cast<irr::gui::IGUICheckBox*>(element(id));
      box->setChecked(!box->isChecked());
      h.receiver->OnEvent(guiEvent(irr::gui::EGET_CHECKBOX_CHANGED, box));
    };
  }
  std::function<void()> type(const char* id, const wchar_t* text) {
    return [this, id, text] { element(id)->setText(text); };
  }
  bool ticked(const char* id) { return static_cast<irr::gui::IGUICheckBox*>(element(id))->isChecked(); }

  FactoryDialogHarness h;
  std::unique_ptr<InterceptProcedureFactory> factory;
};

}  // namespace

TEST_F(InterceptProcedureFactoryTest, OffersTheInterceptAtWaypointsNdbsAndVors) {
  EXPECT_EQ(factory->getName(), "Intercept Airway/Radial");
  EXPECT_EQ(factory->getType(), IProcedure::INTERCEPT);
  for (int type = 0; type < IChartElement::TYPE_COUNT; ++type) {
    SamplePointElement element(static_cast<IChartElement::Type>(type), "E", {{8, 47}});
    const bool offered = type == IChartElement::WAYPOINT || type == IChartElement::NDB || type == IChartElement::VOR;
    EXPECT_EQ(factory->areProceduresPossible(&element), offered) << type;
    const std::list<IndicatedProcedure> offers = factory->getPossibleProcedures(&element, 4);
    ASSERT_EQ(offers.size(), offered ? 1u : 0u) << type;
    if (offered) {
      EXPECT_EQ(offers.front().name, "Intercept Airway/Radial");
      EXPECT_EQ(offers.front().chartIndex, 4);
      EXPECT_TRUE(offers.front().parameters.empty());
    }
  }
  EXPECT_FALSE(factory->areProceduresPossible(nullptr));
}

// The segments ending at the NDB, one row per label in byte-wise order with the course away from
// it, the first selected; Add Directly makes the intercept of that airway towards the NDB.
TEST_F(InterceptProcedureFactoryTest, TheAirwaysEndingAtTheElementAreListedWithTheirOutboundCourses) {
  h.flight.flyTo(nearNdb(5000, 5000), 90);
  std::vector<std::wstring> rows;
  int selected = -1;
  bool airwayShown = false, radialShown = true;
  EXPECT_EQ(h.setUp(*factory, NDB,
                    {[&] {
                       auto* list = static_cast<irr::gui::IGUIListBox*>(element("lbox"));
                       for (unsigned i = 0; i < list->getItemCount(); ++i) rows.push_back(list->getListItem(i));
                       selected = list->getSelected();
                       airwayShown = element("lbox")->isVisible() && element("eawyintoff")->isVisible();
                       radialShown = element("eradial")->isVisible() || element("cradto")->isVisible();
                     },
                     click("next")}),
            IProcedureFactory::ADD_AFTER_CURRENT);
  EXPECT_EQ(rows, (std::vector<std::wstring>{L"A1 (Course 90)", L"B2 (Course 180)", L"UL613 (Course 270)"}));
  EXPECT_EQ(selected, 0);
  EXPECT_TRUE(airwayShown);
  EXPECT_FALSE(radialShown);
  EXPECT_NEAR(factory->getCourseToElement(), 270.0, 0.5);
  EXPECT_EQ(factory->getInterceptOffset(), 45.0);
  EXPECT_TRUE(factory->isTo());
  const std::unique_ptr<IProcedure> made = factory->Create();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->getName(), "Intercept: HOC 90 (to)");
  EXPECT_EQ(made->getType(), IProcedure::INTERCEPT);
}

// Radial 270 from, offset 30: the line's course towards the NDB is 90. An offset below 25 keeps the
// dialog open with the message; 25 is taken.
TEST_F(InterceptProcedureFactoryTest, ARadialIsTakenWithItsDirectionAndAnAngleOfAtLeast25Degrees) {
  EXPECT_EQ(h.setUp(*factory, NDB,
                    {tick("cradial"), type("eradial", L"270"), tick("cradfrom"), type("eradintoff", L"30"),
                     click("next")}),
            IProcedureFactory::ADD_AFTER_CURRENT);
  EXPECT_EQ(factory->getCourseToElement(), 90.0);
  EXPECT_EQ(factory->getInterceptOffset(), 30.0);
  EXPECT_FALSE(factory->isTo());
  EXPECT_FALSE(ticked("cairway"));
  EXPECT_FALSE(ticked("cradto"));

  bool refused = false;
  bool stillOpen = false;
  EXPECT_EQ(h.setUp(*factory, NDB,
                    {tick("cradial"), type("eradintoff", L"24.9"), click("binsert"),
                     [&] {
                       refused = h.showsText(L"The interception course offset must be >= 25°.");
                       stillOpen = factory->getDialog()->getWindow()->isVisible();
                     },
                     type("eradintoff", L"25"), click("binsert")}),
            IProcedureFactory::INSERT_SHORTEST);
  EXPECT_TRUE(refused);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(factory->getInterceptOffset(), 25.0);
  // Each dialog starts from the defaults: the airway mode, to, 45 degrees.
  EXPECT_EQ(factory->getCourseToElement(), 180.0);
  EXPECT_TRUE(factory->isTo());
}

// Without an airway at the element the airway mode asks for one; the dialog opened again from within
// itself runs no second loop.
TEST_F(InterceptProcedureFactoryTest, NoAirwayIsRefusedAndTheDialogIsNotOpenedTwice) {
  bool asked = false;
  int nested = -1;
  // An airport: no airway ends there.
  IndicatedProcedure offer{0, "Intercept Airway/Radial", factory.get(), {}};
  h.script.start({[&] {
                    IndicatedProcedure again{NDB, "Intercept Airway/Radial", factory.get(), {}};
                    nested = factory->setup(again, nullptr);
                  },
                  click("next"), [&] { asked = h.showsText(L"You need to specify an airway."); }, click("back")});
  EXPECT_EQ(factory->setup(offer, nullptr), IProcedureFactory::NO_PROCEDURE);
  EXPECT_EQ(h.script.overrun, 0);
  EXPECT_EQ(nested, IProcedureFactory::NO_PROCEDURE);
  EXPECT_TRUE(asked);
}

TEST_F(InterceptProcedureFactoryTest, ASavedInterceptIsReadBackByTheFactory) {
  const std::unique_ptr<InterceptProcedure> intercept =
      InterceptProcedure::atElement(h.chart.chart.get(), NDB, 90, 30, false, factory.get());
  IniFile file;
  intercept->insertInIni(h.chart.chart.get(), &file, "Plan", 1);
  EXPECT_EQ(file.get("Plan", "proc[1].name"), "Intercept Airway/Radial");
  const std::unique_ptr<IProcedure> read = factory->CreateFromIni(h.chart.chart.get(), file, "Plan", 1);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->getName(), "Intercept: HOC 270 (from)");
  file.set("Plan", "proc[1].loctype", "x");
  EXPECT_FALSE(factory->CreateFromIni(h.chart.chart.get(), file, "Plan", 1));
}

// A screen change builds the dialog again from the layout of the new orientation; without its
// layout the dialog is not opened at all.
TEST_F(InterceptProcedureFactoryTest, TheDialogFollowsTheOrientationAndNeedsItsLayout) {
  EXPECT_EQ(factory->getDialog()->getLayoutPath(), sourceDir() + "/media/GUI/intercept.gui");
  h.context->portrait = true;
  factory->OnScreenChanged();
  EXPECT_EQ(factory->getDialog()->getLayoutPath(), sourceDir() + "/media/GUI/intercept_portrait.gui");
  EXPECT_NE(element("eradintoff"), nullptr);

  HomePaths nowhere(h.tmp.path());
  h.context->pathResolver = &nowhere;
  DiagnosticsCapture log;
  factory->OnScreenChanged();
  h.script.start({});
  IndicatedProcedure offer{NDB, "Intercept Airway/Radial", factory.get(), {}};
  EXPECT_EQ(factory->setup(offer, nullptr), IProcedureFactory::NO_PROCEDURE);
  EXPECT_NE(log.take().find("has no element lbox"), std::string::npos);
  h.context->pathResolver = &h.media;
}
