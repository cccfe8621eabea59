// The procedure window and its destination search on the NULL driver: what the pilot finds, sees and
// adds, played by a script in the window's loop.

#include "DirectProcedureFactory.h"
#include "FactoryDialogHarness.h"
#include "HoldingProcedureFactory.h"
#include "ManualClock.h"
#include "NullProcedureFactory.h"
#include "ProcedureLayoutWindow.h"
#include "ProcedureManager.h"
#include "ProcedureWindow.h"
#include "SearchBoxHandler.h"
#include "mathUtils.h"

#include <IGUICheckBox.h>
#include <IGUIEditBox.h>
#include <IGUIListBox.h>
#include <IGUIStaticText.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using irr::gui::IGUIElement;

// LSZX (index 0) at the origin, LSZN (1) 20 km east, "LSZW" (2) without elevation 10 km north, and
// the aircraft 5 km south of the origin heading north.
class ProcedureWindowTest : public ::testing::Test, protected FactoryDialogHarness {
 protected:
  // Builds the window from the bottom up: the chart and the flight first, then the manager, the
  // search that reads all three, and last the window, which gets plain pointers to the manager and
  // the search. LSZX and LSZN are already in the harness's chart, so the airport added here gets
  // index 2.
  ProcedureWindowTest() {
    // The unknown elevation is what makes the offers at LSZW a single error row instead of
    // procedures; the search test relies on it.
    chart.add("LSZW", offset(0, 10000), AirportElement::UNKNOWN_ELEVATION, {});
    chart.open();
    flight.flyTo(offset(0, -5000), 0.0);
    flight.sensor->set(new Altitude_Data(1000, 1));
    flight.hub->Update();
    ProcedureManagerServices plan;
    plan.flight = flight.data();
    plan.chart = [this]() -> IChartElementSource* { return chart.chart.get(); };
    // Messages to the pilot are collected here instead of being shown.
    plan.tellPilot = [this](const std::wstring& text) { told.push_back(text); };
    manager = std::make_unique<ProcedureManager>(plan);
    // The order of these calls fixes each factory's index: 0 for the null factory, 1 for the
    // direct-to, 2 for the holding. Tests fetch the holding factory with getProcedureFactory(2),
    // so a factory added before it would break them.
    manager->addProcedureFactory(std::make_unique<NullProcedureFactory>());
    manager->addProcedureFactory(std::make_unique<DirectProcedureFactory>(services()));
    manager->addProcedureFactory(std::make_unique<HoldingProcedureFactory>(services()));
    SearchBoxServices search;
    search.chart = [this]() -> IChart* { return chart.chart.get(); };
    search.flight = [this] { return flight.data(); };
    search.procedures = [this] { return manager.get(); };
    // The list of recent destinations is kept in the test's own temporary directory, so each test
    // starts with an empty one and can read the file back.
    search.recentPath = tmp.file("recent");
    handler = std::make_unique<SearchBoxHandler>(search);
    ProcedureWindowServices window;
    window.context = context.get();
    window.procedures = manager.get();
    window.search = handler.get();
    window.chart = [this]() -> IChart* { return chart.chart.get(); };
    procedureWindow = std::make_unique<ProcedureWindow>(window);
  }

  // Gives a function that looks the element up, not the element itself. Scripts are put together
  // before the window opens, and a turned screen replaces the elements, so the lookup has to wait
  // until its step runs. The id is kept as a bare pointer and must outlive the script, as a
  // literal does.
  std::function<IGUIElement*()> element(const char* id) {
    return [this, id] { return procedureWindow->getElement(id); };
  }
  // Ask again in every step instead of keeping a pointer from it: after a rebuild the edit box and
  // the lists are other objects.
  const SearchBoxElements& ui() const { return procedureWindow->getSearchElements(); }
  // A script step that enters a text as the pilot would. Irrlicht's setText raises no event, so
  // the change event that starts the search is sent by hand.
  std::function<void()> type(const wchar_t* text) {
    return [this, text] {
      ui().edit->setText(text);
      receiver->OnEvent(guiEvent(irr::gui::EGET_EDITBOX_CHANGED, ui().edit));
    };
  }
  // Copies the texts out of the list, so that they can still be compared after the window has
  // closed or been rebuilt.
  std::vector<std::wstring> rows(irr::gui::IGUIListBox* list) const {
    std::vector<std::wstring> texts;
    for (irr::u32 i = 0; i < list->getItemCount(); ++i) texts.emplace_back(list->getListItem(i));
    return texts;
  }
  // The plan as names in flying order, with a star behind the current procedure: "Direct: LSZX",
  // "Direct: LSZN*" means that LSZN is being flown to.
  std::vector<std::string> plan() const {
    std::vector<std::string> names;
    for (const auto& procedure : manager->plan().getProcedures())
      names.push_back(procedure->getName() + (procedure.get() == manager->getCurrentProcedure() ? "*" : ""));
    return names;
  }

  // The order of these three matters: members are destroyed from the last to the first, so the
  // window goes before the search and the manager it points to.
  std::unique_ptr<ProcedureManager> manager;
  std::unique_ptr<SearchBoxHandler> handler;
  std::unique_ptr<ProcedureWindow> procedureWindow;
};

}  // namespace

// Opened without an element, the window starts at the target of the plan's current procedure, here
// LSZX. The name typed in lower case still finds LSZN, and the new direct-to becomes the current
// procedure.
TEST_F(ProcedureWindowTest, FromTheCurrentTargetTheDirectToGoesBehindItAndTheDestinationIsRemembered) {
  manager->addDirectAfterCurrent(ProcedureLocation{offset(0, 0), 0});
  std::wstring shownName;
  int shownDestination = -1;
  std::vector<std::wstring> offers;
  // The first step runs before anything is typed, so it records what the window opened with.
  script.start({[&] {
                  shownName = ui().edit->getText();
                  shownDestination = handler->getSelectedChartElement();
                  offers = rows(ui().procedures);
                },
                type(L"lszn"), send(irr::gui::EGET_BUTTON_CLICKED, element("bdirect"))});
  // The call runs the window's loop, and with it the script, and returns once the window has
  // closed: true when a procedure was added, false after a cancel. What the steps recorded can
  // only be checked after it.
  EXPECT_TRUE(procedureWindow->newProcedure(nullptr, 0, false));
  EXPECT_EQ(shownName, L"LSZX");
  EXPECT_EQ(shownDestination, 0);
  ASSERT_FALSE(offers.empty());
  EXPECT_EQ(offers.back(), L"Direct");
  EXPECT_EQ(plan(), (std::vector<std::string>{"Direct: LSZX", "Direct: LSZN*"}));
  // The recent list holds chart indices, the latest first; 1 is LSZN.
  EXPECT_EQ(handler->getRecent().inOrder().front(), 1);
  EXPECT_EQ(TempDir::read(tmp.file("recent")).size(), 60u);
  EXPECT_FALSE(procedureWindow->isProcedureWindowVisible());
}

TEST_F(ProcedureWindowTest, CancelLeavesThePlanAsItWas) {
  script.start({type(L"LSZN"), send(irr::gui::EGET_BUTTON_CLICKED, element("bcancel"))});
  // The window opens for LSZX, yet neither the plan nor the recent list takes it up: a destination
  // is remembered when it is used, not when it is looked at.
  EXPECT_FALSE(procedureWindow->newProcedure(chart.chart->getChartElement(0), 0, true));
  EXPECT_TRUE(plan().empty());
  EXPECT_EQ(handler->getRecent().inOrder().front(), RecentDestinations::EMPTY);
}

// Between LSZX and LSZN, LSZW adds 10 + 22.4 - 20 = 12.4 km; behind LSZN it would add 22.4 km, and
// between the aircraft and LSZX 15 + 10 - 5 = 20 km. The star stays on LSZX, whereas the direct-to
// button makes the new procedure the current one.
TEST_F(ProcedureWindowTest, EnterPutsTheDirectToWhereTheRouteGrowsLeast) {
  manager->addDirectAfterCurrent(ProcedureLocation{offset(0, 0), 0});
  manager->insertDirectShortest(ProcedureLocation{offset(20000, 0), 1});
  manager->plan().setCurrentProcedure(0);
  // LSZW, north of LSZX, lengthens the route least between LSZX and LSZN.
  script.start({type(L"LSZW"), send(irr::gui::EGET_EDITBOX_ENTER, element("edest"))});
  EXPECT_TRUE(procedureWindow->newProcedure(nullptr, 0, false));
  EXPECT_EQ(plan(), (std::vector<std::string>{"Direct: LSZX*", "Direct: LSZW", "Direct: LSZN"}));
}

TEST_F(ProcedureWindowTest, TheSearchListsDestinationsAndTheOffersAtThem) {
  std::vector<std::wstring> lower, upper, atW, atOwn;
  std::wstring distance;
  // Both flags start at the opposite of what is expected, so a step that never ran makes the test
  // fail.
  bool editEnabled = true;
  bool offerAtW = true;
  script.start({type(L"lsz"), [&] { lower = rows(ui().destinations); }, type(L"LSZ"),
                [&] { upper = rows(ui().destinations); }, type(L"LSZW"),
                [&] {
                  atW = rows(ui().procedures);
                  distance = ui().distanceText->getText();
                  offerAtW = handler->getSelectedProcedure() != nullptr;
                },
                [&] {
                  // Like setText, setChecked raises no event in Irrlicht, so the window learns of
                  // the tick from the event sent next.
                  ui().position->setChecked(true);
                  receiver->OnEvent(guiEvent(irr::gui::EGET_CHECKBOX_CHANGED, ui().position));
                },
                [&] {
                  atOwn = rows(ui().procedures);
                  editEnabled = ui().edit->isEnabled();
                },
                send(irr::gui::EGET_BUTTON_CLICKED, element("bcancel"))});
  procedureWindow->newProcedure(nullptr, 0, false);
  EXPECT_EQ(lower, upper);
  ASSERT_EQ(upper.size(), 3u);
  // rfind from position 0 tests for a prefix, since a row may hold more than the identifier. From
  // the aircraft it is 5 km to LSZX, 15 km to LSZW and 20.6 km to LSZN.
  EXPECT_EQ(upper[0].rfind(L"LSZX", 0), 0u);  // nearest first
  EXPECT_EQ(atW, std::vector<std::wstring>{L"Error: No elevation available."});
  // The error takes a row in the list of offers but is no offer: nothing can be chosen from it.
  EXPECT_FALSE(offerAtW);
  EXPECT_EQ(distance, L"Distance [NM]: n/A\nBearing [\u00b0]: n/A");
  EXPECT_FALSE(editEnabled);
  EXPECT_EQ(atOwn, std::vector<std::wstring>{L"Holding"});
}

TEST_F(ProcedureWindowTest, TheReadOutGivesDistanceInTenthsAndBearingRoundedTo360) {
  // LSZX lies 5 km north of the aircraft: a hair west of north gives 360.
  flight.flyTo(Vector3df642ChartPosition(offset(0, 0), {20.0, 0.0, -5000.0}), 0.0);
  std::wstring text;
  script.start({type(L"LSZX"), [&] { text = ui().distanceText->getText(); },
                send(irr::gui::EGET_BUTTON_CLICKED, element("bcancel"))});
  procedureWindow->newProcedure(nullptr, 0, false);
  // 5000 m / 1852 is 2.7 NM. The aircraft is 20 m east of the airport's meridian, so the bearing
  // is about 359.8 degrees, which rounds to 360 and is not shown as 0.
  EXPECT_EQ(text, L"Distance [NM]: 2.7\nBearing [\u00b0]: 360");
}

// The read-out says only what it knows: no bearing to the airport the aircraft stands on, and once a
// name finds nothing, not the figures of the destination found before.
TEST_F(ProcedureWindowTest, TheReadOutShowsNoBearingAtNoDistanceAndNothingOnceNothingIsFound) {
  flight.flyTo(offset(0, 0), 0.0);
  std::wstring here, found, nothing;
  std::vector<std::wstring> listed;
  script.start({type(L"LSZX"), [&] { here = ui().distanceText->getText(); }, type(L"LSZN"),
                [&] { found = ui().distanceText->getText(); }, type(L"Q"),
                [&] {
                  nothing = ui().distanceText->getText();
                  listed = rows(ui().destinations);
                },
                send(irr::gui::EGET_BUTTON_CLICKED, element("bcancel"))});
  procedureWindow->newProcedure(nullptr, 0, false);
  EXPECT_EQ(here, L"Distance [NM]: 0.0\nBearing [\u00b0]: -");
  // 20000 m / 1852 is 10.8 NM, due east.
  EXPECT_EQ(found, L"Distance [NM]: 10.8\nBearing [\u00b0]: 90");
  EXPECT_TRUE(listed.empty());
  EXPECT_EQ(nothing, L"Distance [NM]: n/A\nBearing [\u00b0]: n/A");
}

TEST_F(ProcedureWindowTest, RecentDestinationsListThoseChosenAndAreForgottenWhenDeleted) {
  std::vector<std::wstring> listed;
  // LSZN is chosen first and LSZX second, so LSZX is the latest and has to head the list.
  for (int index : {1, 0}) {
    script.start({send(irr::gui::EGET_BUTTON_CLICKED, element("bdirect"))});
    procedureWindow->newProcedure(chart.chart->getChartElement(index), index, true);
  }
  script.start({send(irr::gui::EGET_BUTTON_CLICKED, element("brecent")), [&] { listed = rows(ui().destinations); },
                send(irr::gui::EGET_BUTTON_CLICKED, element("bcancel"))});
  procedureWindow->newProcedure(nullptr, 0, false);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].rfind(L"LSZX", 0), 0u);
  // Deleting must empty both the list in memory and its file, or the destinations would be back at
  // the next start.
  handler->deleteRecent();
  EXPECT_EQ(handler->getRecent().inOrder().front(), RecentDestinations::EMPTY);
  EXPECT_TRUE(TempDir::read(tmp.file("recent")).empty());
}
// The screen turns upright while the pilot has typed a destination and chosen one of those found: the
// window comes back from the upright layout with the text, the lists and the choice, and goes on.
// Applying the change lays the pages out anew, which takes the focus from the name box; the pilot
// types on in the new one (the on-screen keyboard follows the focus).
TEST_F(ProcedureWindowTest, ATurnedScreenRebuildsTheWindowUprightKeepingWhatWasTypedAndChosen) {
  ManualClock clock;
  // Stands in for the pages that are laid out anew. The callback captures this test, so its number
  // is kept to remove it before the test ends.
  const int pagesLaidOut = context->addResizeCallback([this] { device->getGUIEnvironment()->setFocus(nullptr); });
  struct Shown {
    std::wstring text;
    std::vector<std::wstring> destinations, offers;
    int chosen = -1;
    irr::core::rect<int> edit, window;
    bool typing = false;
  };
  // Makes a step that fills the given record when it runs. The record is held by reference and
  // must outlive the script, which is why both are declared before it starts.
  const auto look = [this](Shown& shown) {
    return [this, &shown] {
      shown.text = ui().edit->getText();
      shown.destinations = rows(ui().destinations);
      shown.offers = rows(ui().procedures);
      shown.chosen = handler->getSelectedChartElement();
      shown.edit = ui().edit->getAbsolutePosition();
      shown.window = procedureWindow->getElement("bcancel")->getParent()->getAbsolutePosition();
      shown.typing = device->getGUIEnvironment()->getFocus() == ui().edit;
    };
  };
  Shown before, after;
  script.start({type(L"LSZ"),
                [&] {
                  // Row 2 is LSZN, the farthest of the three, while its chart index is 1; the
                  // checks on the chosen element below expect the index, not the row.
                  ui().destinations->setSelected(2);
                  receiver->OnEvent(guiEvent(irr::gui::EGET_LISTBOX_CHANGED, ui().destinations));
                  device->getGUIEnvironment()->setFocus(ui().edit);
                },
                look(before), [&] { device->getVideoDriver()->OnResize(irr::core::dimension2du(800, 1200)); },
                [&] { clock.advanceSecs(2); }, look(after), send(irr::gui::EGET_BUTTON_CLICKED, element("bdirect"))});
  EXPECT_TRUE(procedureWindow->newProcedure(nullptr, 0, false));
  context->removeResizeCallback(pagesLaidOut);
  EXPECT_EQ(script.overrun, 0);
  ASSERT_TRUE(context->portrait);
  EXPECT_EQ(after.text, L"LSZ");
  EXPECT_EQ(after.destinations, before.destinations);
  EXPECT_EQ(after.offers, before.offers);
  EXPECT_EQ(before.chosen, 1);
  EXPECT_EQ(after.chosen, 1);
  EXPECT_TRUE(after.typing);
  EXPECT_EQ(after.window, irr::core::rect<int>(0, 0, 800, 1200));
  // A second upright layout in the same rectangle supplies the expected place of the name box, so
  // the test holds no coordinates that a change of the layout would make wrong.
  const ProcedureLayoutWindow upright(context.get(), "procedures", after.window);
  EXPECT_EQ(after.edit, upright.element("edest")->getAbsolutePosition());
  EXPECT_NE(after.edit, before.edit);
  // The direct-to goes to the destination chosen before the turn.
  EXPECT_EQ(plan(), std::vector<std::string>{"Direct: LSZN*"});
}

// A set-up dialog is not rebuilt under the window: the turn closes it, and the window is then built
// upright with the own-position choice the pilot made.
TEST_F(ProcedureWindowTest, ATurnDuringASetUpClosesTheSetUpAndThenRebuildsTheWindow) {
  auto* holdings = dynamic_cast<HoldingProcedureFactory*>(manager->getProcedureFactory(2));
  ASSERT_NE(holdings, nullptr);
  ManualClock clock;
  bool setUpShown = false;
  bool atOwnPosition = false;
  irr::core::rect<int> window;
  script.start({[&] {
                  ui().position->setChecked(true);
                  receiver->OnEvent(guiEvent(irr::gui::EGET_CHECKBOX_CHANGED, ui().position));
                },
                send(irr::gui::EGET_BUTTON_CLICKED, element("bnext")),
                [&] {
                  setUpShown = holdings->getHoldingDialog()->getWindow()->isVisible();
                  device->getVideoDriver()->OnResize(irr::core::dimension2du(800, 1200));
                },
                [&] { clock.advanceSecs(2); },
                [&] {
                  // The tick and the disabled name box are checked together: a rebuild that
                  // restored only the tick would leave the pilot able to type a destination that
                  // does not apply.
                  atOwnPosition = ui().position->isChecked() && !ui().edit->isEnabled();
                  window = procedureWindow->getElement("bcancel")->getParent()->getAbsolutePosition();
                },
                send(irr::gui::EGET_BUTTON_CLICKED, element("bcancel"))});
  EXPECT_FALSE(procedureWindow->newProcedure(chart.chart->getChartElement(1), 1, false));
  EXPECT_EQ(script.overrun, 0);
  EXPECT_TRUE(setUpShown);
  EXPECT_TRUE(atOwnPosition);
  EXPECT_EQ(window, irr::core::rect<int>(0, 0, 800, 1200));
  EXPECT_TRUE(plan().empty());
  // Neither the set-up nor the window may leave the lock behind once closed.
  EXPECT_FALSE(context->isResizeLocked());
}

// The map asks for the window and returns; the main loop's pass opens it once, for the element its
// index names then. What is asked while it runs is dropped, and an index the chart no longer has
// opens nothing.
TEST_F(ProcedureWindowTest, AnAskedWindowOpensOnceForTheElementOfItsIndex) {
  // Nothing has been asked for yet, so there is nothing to open.
  EXPECT_FALSE(procedureWindow->openAsked());
  std::wstring shownName;
  script.start({[&] {
                  shownName = ui().edit->getText();
                  // Asked while the window runs, so it must be dropped; the second openAsked below
                  // would otherwise open a window for LSZX.
                  procedureWindow->ask(chart.chart->getChartElement(0), 0, true);
                },
                send(irr::gui::EGET_BUTTON_CLICKED, element("bdirect"))});
  procedureWindow->ask(chart.chart->getChartElement(1), 1, true);
  EXPECT_FALSE(procedureWindow->isProcedureWindowVisible());
  EXPECT_TRUE(procedureWindow->openAsked());
  EXPECT_EQ(script.overrun, 0);
  EXPECT_EQ(shownName.rfind(L"LSZN", 0), 0u) << shownName;
  EXPECT_EQ(plan(), std::vector<std::string>{"Direct: LSZN*"});
  EXPECT_FALSE(procedureWindow->openAsked());

  // The chart has the indices 0 to 2. A valid element is passed along with index 3 to show that
  // the index decides.
  procedureWindow->ask(chart.chart->getChartElement(0), 3, true);
  // The cancel step is a way out: should a window open after all, its loop ends, and the script's
  // counter shows that a step was played.
  script.start({send(irr::gui::EGET_BUTTON_CLICKED, element("bcancel"))});
  EXPECT_FALSE(procedureWindow->openAsked());
  EXPECT_EQ(script.next, 0u) << "a window opened for an element the chart does not have";
  EXPECT_EQ(plan(), std::vector<std::string>{"Direct: LSZN*"});
}

TEST_F(ProcedureWindowTest, EveryElementOfBothLayoutsShows) {
  for (const bool portrait : {false, true}) {
    // Set before the window opens, since that is when the layout for the orientation is taken.
    context->portrait = portrait;
    std::vector<std::string> hidden;
    script.start({[&] {
                    for (const char* id : {"edest", "tdistbearing", "cpos", "brecent", "bnrst", "bdirect", "tprocedures",
                                           "bcancel", "bhelp", "bnext", "bintermediate"}) {
                      if (!procedureWindow->getElement(id)->isVisible()) hidden.push_back(id);
                    }
                    if (!ui().destinations->isVisible() || !ui().procedures->isVisible()) hidden.push_back("lists");
                  },
                  send(irr::gui::EGET_BUTTON_CLICKED, element("bcancel"))});
    procedureWindow->newProcedure(nullptr, 0, false);
    // gtest evaluates the streamed message only when the check fails, and then the list has an
    // entry, so front() is not called on an empty one.
    EXPECT_TRUE(hidden.empty()) << (portrait ? "portrait: " : "landscape: ") << hidden.front();
  }
}

// The pilot ticks "Procedure at the own position", keeps the holding the list offers there, goes on
// to its dialog and adds it: a holding without a fix where the aircraft is, flown from there.
TEST_F(ProcedureWindowTest, TheOwnPositionBoxLeadsToAHoldingWhereTheAircraftIs) {
  auto* holdings = dynamic_cast<HoldingProcedureFactory*>(manager->getProcedureFactory(2));
  ASSERT_NE(holdings, nullptr);
  std::vector<std::wstring> offers;
  bool destinationsEnabled = true;
  script.start({[&] {
                  ui().position->setChecked(true);
                  receiver->OnEvent(guiEvent(irr::gui::EGET_CHECKBOX_CHANGED, ui().position));
                },
                [&] {
                  // The holding is picked by its text, so its place in the list does not matter.
                  offers = rows(ui().procedures);
                  destinationsEnabled = ui().edit->isEnabled();
                  for (irr::u32 row = 0; row < ui().procedures->getItemCount(); ++row)
                    if (std::wstring(ui().procedures->getListItem(row)) == L"Holding") ui().procedures->setSelected(row);
                },
                send(irr::gui::EGET_BUTTON_CLICKED, element("bnext")),
                send(irr::gui::EGET_BUTTON_CLICKED, [holdings] { return holdings->getHoldingDialog()->getAddButton(); })});
  // The window opens for LSZN, but the tick replaces that destination: the holding is named after
  // the user's position and lies 5 km south of LSZX, where the aircraft is.
  EXPECT_TRUE(procedureWindow->newProcedure(chart.chart->getChartElement(1), 1, false));
  EXPECT_EQ(script.overrun, 0);
  EXPECT_NE(std::find(offers.begin(), offers.end(), L"Holding"), offers.end());
  EXPECT_FALSE(destinationsEnabled);
  EXPECT_EQ(plan(), (std::vector<std::string>{"Holding at: User Position*"}));
  IProcedure* holding = manager->getCurrentProcedure();
  EXPECT_EQ(holding->getLocationType(), IProcedure::NO_LOCATION);
  EXPECT_LT(calcDistance2(holding->getLocationPosition(), offset(0, -5000)), 0.01);
  // Even without a fix the holding must have a course of several points to fly, not just its
  // position.
  EXPECT_GT(holding->getCourse().size(), 5u);
}
