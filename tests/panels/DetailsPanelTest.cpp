// The details panel: the markup of frequencies, the choice of the destination, and the panel on the
// NULL driver over a small chart data set, as a page panel and as the full-screen page.

#include "AMLGUIElement.h"
#include "BeautifulListBox.h"
#include "CMBox.h"
#include "ChartDataSetWriter.h"
#include "DetailsPanel.h"
#include "DetailsPanelFactory.h"
#include "IChart.h"
#include "IChartElementRenderer.h"
#include "IChartElementSource.h"
#include "InstrumentFixture.h"
#include "PlannedProcedures.h"
#include "SampleElementFactories.h"
#include "SamplePointElement.h"
#include "amlEscape.h"
#include "detailsPageText.h"
#include "remainingRouteText.h"
#include "UnitConverter.h"

#include <IGUIButton.h>
#include <IGUICheckBox.h>
#include <IGUIEditBox.h>
#include <IGUIEnvironment.h>
#include <IGUIWindow.h>

#include <cmath>

using namespace irr;

namespace {

// Checks the details panel at two levels. The text helpers for frequencies, destination and
// remaining way are called directly and their results compared with literal values. The panel
// itself runs over a chart data set that the fixture writes to disk and loads before each test.
// There a test changes the shared flight plan or sets an element, sends the notice or GUI event
// concerned, renders into a page rectangle and then reads the widgets back. Changes to the plan or
// the weather that come without a GUI event need their notice first and a render after it, in that
// order.
TEST(DetailsPageText, FrequencyRowsAlternateTheirColourAndNameOnlyRowsStandApart) {
  // The expected rows come out in the order of the names, not in the order given here. ATIS has
  // only the pair 0, 0 and so becomes a bare name. It takes no part in the alternation: GND is
  // still the first, plain row and TWR the second, coloured one. The colour is built as alpha,
  // red, green, blue but written with the alpha last, 10,20,30,255.
  const FrequencyTable com = {{"TWR", {{118, 500}}}, {"ATIS", {{0, 0}}}, {"GND", {{121, 750}, {121, 900}}}};
  std::stringstream stream;
  addFrequenciesToAML(stream, com, video::SColor(255, 10, 20, 30));
  // Names come from the chart data, so they are written as escaped text.
  EXPECT_EQ(stream.str(),
            "<text>" + amlText("ATIS") + "</text>" +
                " <aggregate space=\"child\" align=\"horizontal\" scrollable=\"no\"><text space=\"0.5\">" +
                amlText("GND") + "</text><text space=\"0.5\">121.750, 121.900</text></aggregate>" +
                " <aggregate space=\"child\" align=\"horizontal\" scrollable=\"no\"><text space=\"0.5\" "
                "color=\"10,20,30,255\">" +
                amlText("TWR") +
                "</text><text space=\"0.5\" color=\"10,20,30,255\">118.500</text></aggregate>");
}

TEST(DetailsPageText, TheFrequencyPageHasAHeaderPerTableAndEscapesNames) {
  const video::SColor colour(255, 1, 1, 1);
  // With both tables empty there is no header and no spacer either, just an empty string.
  EXPECT_EQ(frequencyPageAML({}, {}, colour), "");
  // The second number of a pair counts thousandths and is padded to three digits: 112, 5 reads
  // 112.005 and 113, 50 reads 113.050. Without the padding both would show a wrong frequency.
  const FrequencyTable nav = {{"VOR <x>", {{112, 5}, {113, 50}}}};
  const std::string navOnly = frequencyPageAML({}, nav, colour);
  EXPECT_EQ(navOnly.find("COM Frequencies:"), std::string::npos);
  // The spacer stands only between two tables, so a page with a single table must not have it.
  EXPECT_EQ(navOnly.find("<empty space=\"0.05\" />"), std::string::npos);
  EXPECT_NE(navOnly.find("<text scale=\"1.25\" italic=\"0.1\">NAV Frequencies:</text>"), std::string::npos);
  EXPECT_NE(navOnly.find(">112.005, 113.050<"), std::string::npos);
  // A name from the chart data is shown as it is, never read as markup.
  EXPECT_NE(navOnly.find(">" + amlText("VOR <x>") + "</text>"), std::string::npos);

  const std::string both = frequencyPageAML({{"TWR", {{118, 500}}}}, nav, colour);
  // A text that is not found gives npos, the largest size_t. The two comparisons below therefore
  // fail when the COM header or the spacer is absent, but a missing NAV header would pass them,
  // which is why it gets a check of its own.
  const size_t com = both.find("COM Frequencies:");
  const size_t space = both.find("<empty space=\"0.05\" />");
  const size_t navigation = both.find("NAV Frequencies:");
  EXPECT_LT(com, space);
  EXPECT_LT(space, navigation);
  EXPECT_NE(navigation, std::string::npos);
}

// Element i has the type kinds[i].
struct TypedElements : IChartElementSource {
  // The list is filled here and does not grow afterwards, so the pointers getChartElement hands
  // out into it stay valid as long as the chart does.
  explicit TypedElements(std::vector<IChartElement::Type> kinds) {
    for (IChartElement::Type kind : kinds) elements.emplace_back(kind, "E", std::vector<ChartPosition>{{0, 0}});
  }
  // An index outside the list gives null, which is how the procedure leading to element 99 comes
  // to have no element.
  IChartElement* getChartElement(int index) override {
    return index >= 0 && index < static_cast<int>(elements.size()) ? &elements[static_cast<size_t>(index)] : nullptr;
  }
  IArea* getArea(int) override { return nullptr; }
  std::vector<SamplePointElement> elements;
};

// An airport outranks a VOR, and a VOR outranks the remaining kinds. Among equals the place in the
// remaining list decides, not the chart index: in the case of two airports the one with index 3
// wins over index 2 because it comes first.
TEST(DetailsPageText, TheDestinationIsTheFirstOfTheBestKindOfLocation) {
  TypedElements chart({IChartElement::WAYPOINT, IChartElement::VOR, IChartElement::AIRPORT, IChartElement::AIRPORT,
                       IChartElement::MARK});
  const int element = IProcedure::CHART_ELEMENT_LOCATION;
  // toPlace carries index 2, which is an airport in this chart, but its type is a free location.
  // It must not score as an airport, so the index may be read only after the type has been
  // checked.
  PlannedProcedure holdAtWaypoint(element, 0), directToVor(element, 1), approach(element, 2), second(element, 3),
      toMark(element, 4), toPlace(IProcedure::FREE_LOCATION, 2), toNothing(element, 99);
  const struct {
    const char* name;
    std::vector<IProcedure*> remaining;
    IProcedure* expected;
  } cases[] = {
      {"holding, direct-to, approach", {&holdAtWaypoint, &directToVor, &approach}, &approach},
      {"two airports", {&holdAtWaypoint, &second, &approach}, &second},
      {"a navaid before a waypoint", {&holdAtWaypoint, &directToVor}, &directToVor},
      {"a place and a missing element score as any other", {&toPlace, &toNothing, &toMark}, &toPlace},
  };
  for (const auto& c : cases) EXPECT_EQ(destinationCandidate(c.remaining, &holdAtWaypoint, &chart), c.expected) << c.name;
  // With no procedures remaining the second argument is the answer, even when it is null.
  EXPECT_EQ(destinationCandidate({}, &toMark, &chart), &toMark);
  EXPECT_EQ(destinationCandidate({}, nullptr, &chart), nullptr);
}

// The panel manager's chart holds four airports, a VOR and a waypoint.
class DetailsPanelTest : public InstrumentTest {
 protected:
  // The order of the steps counts: the data files must be complete and makeRecord set before
  // makeManager and load, since the chart is read with both. The plan is handed over last, to the
  // manager that was just made.
  DetailsPanelTest() {
    ChartDataSetWriter writer(tmp.file("ChartData/sample"));
    const std::vector<SamplePointElement> records = {
        {IChartElement::AIRPORT, "ALPHA FIELD", {{8.5, 47.4}}},
        {IChartElement::AIRPORT, "BRAVO FIELD", {{8.6, 47.5}}},
        {IChartElement::VOR, "CHARLIE VOR", {{8.7, 47.6}}},
        {IChartElement::WAYPOINT, "DELTA", {{8.8, 47.7}}},
        {IChartElement::AIRPORT, "ECHO FIELD WITH A NAME FAR LONGER THAN ANY TITLE BUTTON CAN EVER SHOW IN ONE LINE",
         {{8.9, 47.8}}},
        {IChartElement::AIRPORT, "FOXTROT\nSECOND LINE", {{9.0, 47.9}}},
    };
    // Each record is copied, because the list is const while add takes a pointer to a record that
    // may be changed.
    for (SamplePointElement record : records) writer.add(&record);
    EXPECT_TRUE(writer.finish());
    EXPECT_TRUE(ChartDataSetWriter::writeDescription(tmp.file("ChartData/sample.sci"), "Vantrel", "sample", 7, "sample"));
    // A manager whose chart reads the sample records.
    chartServices.makeRecord = SampleElementFactories::makeRecord;
    makeManager();
    load();
    panels->setProcedureManager(&plan);
  }

  // Asks the chart's own name search for a single match, so the tests do not depend on the order
  // in which the chart numbers its elements. The beginning of a name is enough, as with ECHO and
  // FOXTROT. An unknown name gives NO_ELEMENT.
  int indexOf(const std::string& name) const {
    const std::list<int> found = chart->getMatchingChartElements(name, 1);
    return found.empty() ? DetailsPanel::NO_ELEMENT : found.front();
  }
  IChartElement* element(const std::string& name) const { return chart->getChartElement(indexOf(name)); }
  // Builds the event the GUI would send for a widget, with all other fields zeroed. The tests pass
  // it straight to processEvent, so its return value can be checked as well. Check boxes and edit
  // boxes need their own event kind in place of the default.
  static SEvent click(gui::IGUIElement* caller, gui::EGUI_EVENT_TYPE kind = gui::EGET_BUTTON_CLICKED) {
    SEvent event{};
    event.EventType = EET_GUI_EVENT;
    event.GUIEvent.EventType = kind;
    event.GUIEvent.Caller = caller;
    return event;
  }
  static std::wstring title(DetailsPanel& panel) { return panel.getTitleButton()->getText(); }
  // Finds an open message box among the direct children of the GUI root. Null means that no box is
  // open, which some checks rely on.
  CMBox* openBox() const {
    for (gui::IGUIElement* child : device->getGUIEnvironment()->getRootGUIElement()->getChildren())
      if (auto* box = dynamic_cast<CMBox*>(child)) return box;
    return nullptr;
  }

  PlannedFlightPlan plan;
  // The index 0 of these three is only a start value. Members are initialised before the
  // constructor body has written the chart, so a test sets the real index with leadTo once indexOf
  // can answer.
  PlannedProcedure toWaypoint{IProcedure::CHART_ELEMENT_LOCATION, 0};
  PlannedProcedure toVor{IProcedure::CHART_ELEMENT_LOCATION, 0};
  PlannedProcedure toAirport{IProcedure::CHART_ELEMENT_LOCATION, 0};
  const core::rect<int> page{0, 0, 1000, 600};
  // The margin of the fixture's 1000 x 700 screen.
  const int margin = static_cast<int>(std::sqrt(1000.0 * 700.0) * 0.02);
};

TEST_F(DetailsPanelTest, APagePanelFollowsTheDestinationOfTheFlightPlan) {
  toWaypoint.leadTo(indexOf("DELTA"));
  toVor.leadTo(indexOf("CHARLIE VOR"));
  toAirport.leadTo(indexOf("BRAVO FIELD"));
  plan.remaining = {&toWaypoint, &toVor, &toAirport};
  // The factory makes the page form of the panel, which has neither an "Ok" nor a procedure
  // button; their getters return null and must not be followed.
  DetailsPanelFactory factory(context.get(), uses(), chartSource());
  std::unique_ptr<IPanel> made(factory.Create());
  auto& panel = static_cast<DetailsPanel&>(*made);
  EXPECT_EQ(panel.factory, &factory);
  EXPECT_EQ(panel.getOkButton(), nullptr);
  EXPECT_EQ(panel.getProcedureButton(), nullptr);
  panel.render(page);
  EXPECT_EQ(panel.getShownIndex(), toAirport.getLocationChartIndex());
  EXPECT_EQ(title(panel), L"BRAVO FIELD");
  EXPECT_TRUE(panel.getMapsButton()->isVisible());
  // A sample element has no frequencies and a page of its own that is empty.
  EXPECT_FALSE(panel.getFrequencyView()->isVisible());
  EXPECT_TRUE(panel.getElementView()->hasContent());
  // In the page form the back state is true with an element shown and without one. In the
  // full-screen form setChartElement turns it false until a button closes the page.
  EXPECT_TRUE(panel.getBackPressedState());

  // The plan changes: the panel hears it from the panel manager.
  plan.remaining = {};
  panel.OnProcedureChanged();
  panel.render(page);
  EXPECT_EQ(title(panel), L"Select ChartElement");
  EXPECT_FALSE(panel.getMapsButton()->isVisible());
  EXPECT_TRUE(panel.getBackPressedState());
  EXPECT_EQ(panel.getName(), "Details");
  IniFile ini;
  EXPECT_TRUE(factory.setup(&ini, "P1"));
  // The panel has no options, so setup succeeds and leaves the file without a single section.
  EXPECT_TRUE(ini.getSections().empty());
}

// The way left is the current procedure's rest and every later procedure's whole course up to the
// destination; its time only when the destination is the current procedure's.
TEST_F(DetailsPanelTest, BelowTheSketchThePanelShowsTheWayLeftToTheDestination) {
  PlannedProcedure holdAtWaypoint(IProcedure::CHART_ELEMENT_LOCATION, indexOf("DELTA"));
  holdAtWaypoint.guidance.length = 2.0;
  // This time must not appear when the destination is a later procedure: it covers only the way to
  // the end of the holding.
  holdAtWaypoint.guidance.ete = 3725;
  PlannedProcedure directToVor(IProcedure::CHART_ELEMENT_LOCATION, indexOf("CHARLIE VOR"));
  directToVor.totalLength = 3.0;
  toAirport.leadTo(indexOf("BRAVO FIELD"));
  toAirport.totalLength = 4.5;
  // The rest of 12.34 and the whole course of 4.5 differ on purpose of the cases. As the current
  // procedure the airport shows its rest, 12NM; as a later one it adds its whole course: 2.0 + 3.0
  // + 4.5 = 9.5NM.
  toAirport.guidance.length = 12.34;
  toAirport.guidance.ete = 600;
  DetailsPanel panel(context.get(), uses(), chartSource(), false);
  const struct {
    const char* name;
    std::vector<IProcedure*> plan;
    std::wstring shown;
  } cases[] = {
      {"an empty plan", {}, L""},
      {"the current procedure's destination, with the time", {&toAirport}, L"12NM 00:10h"},
      {"a later destination: the whole of the courses before it", {&holdAtWaypoint, &directToVor, &toAirport}, L"9.5NM"},
      {"the navaid after a holding", {&holdAtWaypoint, &directToVor}, L"5.0NM"},
  };
  for (const auto& c : cases) {
    plan.remaining = c.plan;
    panel.OnProcedureChanged();
    panel.render(page);
    EXPECT_EQ(panel.getRemainingText(), c.shown) << c.name;
  }
  // Not following the destination, the panel shows no way to it.
  panel.setChartElement(false, nullptr, indexOf("ALPHA FIELD"));
  panel.render(page);
  EXPECT_EQ(panel.getRemainingText(), L"");
}

// Without a converter the length is in nautical miles, with one decimal below ten. The minutes are
// rounded: 3599 seconds are no full hour and 59.98 minutes, hence 00:60. From 604800 seconds,
// seven days, or with a negative time, the time is left out; a negative length gives no text at
// all. In metres, 1.234 x 1852 is 2285.
TEST(RemainingRouteText, LengthInTheUsersUnitAndTheTimeEnRoute) {
  units::UnitConverter metric(false);
  metric.defaultUnits[units::DISTANCE] = 0;
  const struct {
    double length;
    int ete;
    const units::UnitConverter* units;
    const wchar_t* text;
  } cases[] = {
      {9.96, -1, nullptr, L"10.0NM"},  // one decimal, since the test is on the unrounded length
      {10.4, 3725, nullptr, L"10NM 01:02h"},
      {0.0, 3599, nullptr, L"0.0NM 00:60h"},  // the minutes are not carried into the hours
      {1.0, 604799, nullptr, L"1.0NM 167:60h"},
      {1.0, 604800, nullptr, L"1.0NM"},
      {1.234, -1, &metric, L"2285m"},
      {-1.0, 60, nullptr, L""},
  };
  for (const auto& c : cases) EXPECT_EQ(remainingRouteText(c.length, c.ete, c.units), c.text) << c.length;
}

TEST_F(DetailsPanelTest, TheTitleIsTheLabelsFirstLineOnTheButton) {
  DetailsPanel panel(context.get(), uses(), chartSource(), true);
  panel.render(page);
  // The line break inside this label is turned into a space, so both parts fit on the button's
  // single line.
  panel.setChartElement(false, nullptr, indexOf("FOXTROT"));
  EXPECT_EQ(title(panel), L"FOXTROT SECOND LINE");
  panel.setChartElement(false, nullptr, indexOf("ECHO"));
  const std::wstring shown = title(panel);
  // An empty string would also be found at position 0, so the check for a beginning of the label
  // means something only together with this one.
  EXPECT_FALSE(shown.empty());
  EXPECT_EQ(std::wstring(L"ECHO FIELD WITH A NAME FAR LONGER THAN ANY TITLE BUTTON CAN EVER SHOW IN ONE LINE").find(shown), 0u);
  EXPECT_LT(shown.size(), 60u);
}

TEST_F(DetailsPanelTest, TheProcedureButtonTakesTheHelpButtonsPlaceWhereProceduresArePossible) {
  const int bh = context->getRecommendedButtonHeight();
  const int bw = context->getRecommendedButtonWidth();
  // The margin is 16: the root of 1000 x 700 is 836.7, two hundredths of that are 16.7, and the
  // cast cuts off the fraction.
  const int m = margin;
  const core::rect<int> topRight(1000 - bw - m, m, 1000 - m, m + bh);
  const core::rect<int> bottomLeft(m, 600 - bh - 5, bw + 10, 600 - 5);
  const int alpha = indexOf("ALPHA FIELD");
  for (bool possible : {false, true}) {
    plan.possible = possible;
    DetailsPanel panel(context.get(), uses(), chartSource(), true);
    EXPECT_TRUE(panel.getBackPressedState());
    panel.setChartElement(false, element("ALPHA FIELD"), alpha);
    EXPECT_FALSE(panel.getBackPressedState());
    panel.render(page);
    EXPECT_EQ(panel.areProceduresPossible(), possible);
    EXPECT_EQ(panel.getProcedureButton()->isVisible(), possible);
    EXPECT_EQ(panel.getHelpButton()->getRelativePosition(), possible ? bottomLeft : topRight);
    if (possible) {
      EXPECT_EQ(panel.getProcedureButton()->getRelativePosition(), topRight);
    }
    // Either button closes the full-screen page, so both turns end with the back state true.
    EXPECT_TRUE(panel.processEvent(click(possible ? panel.getProcedureButton() : panel.getOkButton())));
    EXPECT_TRUE(panel.getBackPressedState());
  }
  // One entry after both turns: the procedure button started the procedure to the shown element,
  // and "Ok" in the first turn started none.
  EXPECT_EQ(plan.started, std::vector<int>{alpha});
  EXPECT_TRUE(plan.startedFromDetails);
}

TEST_F(DetailsPanelTest, TheSearchWindowChoosesAnElementOrTheDestination) {
  DetailsPanel panel(context.get(), uses(), chartSource(), true);
  panel.render(page);
  EXPECT_FALSE(panel.getSearchWindow()->isVisible());
  // Opening the window returns false, while the "Ok" that shows the destination below returns
  // true.
  EXPECT_FALSE(panel.processEvent(click(panel.getTitleButton())));
  EXPECT_TRUE(panel.getSearchWindow()->isVisible());
  EXPECT_TRUE(panel.getDestinationCheckBox()->isChecked());
  EXPECT_FALSE(panel.getSearchEditBox()->isVisible());
  // While the window is open, the receiver has the window's "Cancel" as its back button.
  EXPECT_EQ(receiver->getBackButton(), panel.getSearchCancelButton());

  // Following the destination, "Ok" shows it even though no result is chosen.
  toAirport.leadTo(indexOf("BRAVO FIELD"));
  // No OnProcedureChanged follows this change and no frame is rendered before the title is read:
  // "Ok" itself looks up the destination in the plan and sets the title.
  plan.remaining = {&toAirport};
  EXPECT_TRUE(panel.processEvent(click(panel.getSearchOkButton())));
  EXPECT_EQ(openBox(), nullptr);
  EXPECT_FALSE(panel.getSearchWindow()->isVisible());
  EXPECT_EQ(title(panel), L"BRAVO FIELD");

  // Not following, "Ok" without a result is refused and the window stays.
  panel.processEvent(click(panel.getTitleButton()));
  panel.getDestinationCheckBox()->setChecked(false);
  // In Irrlicht, setting a check box or the text of an edit box from code raises no event, so the
  // test sends the event that a user's action would cause.
  panel.processEvent(click(panel.getDestinationCheckBox(), gui::EGET_CHECKBOX_CHANGED));
  EXPECT_FALSE(panel.isFollowingDestination());
  EXPECT_TRUE(panel.getSearchEditBox()->isVisible());
  EXPECT_TRUE(panel.getRecentButton()->isVisible());
  panel.processEvent(click(panel.getSearchOkButton()));
  // Stops the test here if no box is open, since the next lines use the pointer.
  ASSERT_NE(openBox(), nullptr);
  EXPECT_EQ(std::wstring(openBox()->getTextElement()->getText()), L"Error: No ChartElement selected.");
  openBox()->OnPositive();
  EXPECT_TRUE(panel.getSearchWindow()->isVisible());
  EXPECT_EQ(panel.getChosenIndex(), DetailsPanel::NO_ELEMENT);
  EXPECT_EQ(title(panel), L"BRAVO FIELD");

  // Typing a name's beginning lists the elements; the chosen one is shown.
  panel.getSearchEditBox()->setText(L"char");
  panel.processEvent(click(panel.getSearchEditBox(), gui::EGET_EDITBOX_CHANGED));
  ASSERT_EQ(panel.getSearchResults()->getItemCount(), 1u);
  panel.getSearchResults()->setSelected(0);
  panel.processEvent(click(panel.getSearchOkButton()));
  EXPECT_FALSE(panel.getSearchWindow()->isVisible());
  EXPECT_EQ(title(panel), L"CHARLIE VOR");
  EXPECT_EQ(panel.getShownIndex(), indexOf("CHARLIE VOR"));

  // "Cancel" closes the window and changes nothing.
  panel.processEvent(click(panel.getTitleButton()));
  panel.processEvent(click(panel.getSearchCancelButton()));
  EXPECT_FALSE(panel.getSearchWindow()->isVisible());
  EXPECT_EQ(title(panel), L"CHARLIE VOR");
}

// Records where it was asked to sketch.
struct SketchingRenderer : IChartElementRenderer {
  // Notes the area and returns a fixed size, whatever the element is.
  float renderSketch(IChartElement* element, core::rect<int> area) override {
    sketched.push_back(area);
    return 1.0f;
  }
  void render3D(IChartElement*, IMap3D*, int) override {}
  void render2D(IChartElement*, IMap2D*, int, bool, bool) override {}
  bool isMouseOver2D(IMap2D*, IChartElement*, int, const core::vector2d<int>&) override { return false; }
  bool isPotentiallyRenderable(int, IMap2D*, const char*) override { return true; }
  bool isPotentiallyRenderable3D(int, IMap3D*, const char*) override { return true; }
  std::vector<core::rect<int>> sketched;
};

TEST_F(DetailsPanelTest, TheElementsRendererSketchesItBesideOrInPlaceOfTheFrequencies) {
  SketchingRenderer airports;
  // The table is indexed by element type and null for every type but the airport. The VOR shown
  // first has no renderer, so the panel must test the entry before it calls it.
  IChartElementRenderer* renderers[IChartElement::TYPE_COUNT] = {};
  renderers[IChartElement::AIRPORT] = &airports;
  // Works on a copy, so the manager's own services keep their renderers. The copy and the table
  // are declared before the panel and thus outlive it.
  PanelServices sketching = *uses();
  sketching.renderers = renderers;
  DetailsPanel panel(context.get(), &sketching, chartSource(), true);
  panel.setChartElement(false, nullptr, indexOf("CHARLIE VOR"));
  panel.render(page);
  EXPECT_TRUE(airports.sketched.empty());
  panel.setChartElement(false, nullptr, indexOf("ALPHA FIELD"));
  panel.render(page);
  // No frequencies: the sketch takes the whole width below the top row, down to the middle line.
  const int bh = context->getRecommendedButtonHeight();
  const int t = bh + 2 * margin;
  // Half of the height between the top row and the bottom button row. With a button height of 50,
  // t is 82, the middle 82 + 452 / 2 = 308 and the sketch ends half a margin higher, at 300. The
  // value stays a double until the last cast so that halves are not lost early.
  const double middle = t + (600 - bh - margin - t) * 0.5;
  ASSERT_EQ(airports.sketched.size(), 1u);
  EXPECT_EQ(airports.sketched[0], core::rect<int>(0, t, 1000, static_cast<int>(middle - margin * 0.5)));
}

TEST_F(DetailsPanelTest, ResizingMovesTheTopRowAndOkButNotTheElementAndWeatherViews) {
  DetailsPanel panel(context.get(), uses(), chartSource(), true);
  panel.setChartElement(false, nullptr, indexOf("ALPHA FIELD"));
  panel.render(page);
  const core::rect<int> elementView = panel.getElementView()->getRelativePosition();
  const core::rect<int> weatherView = panel.getWeatherView()->getRelativePosition();
  const core::rect<int> titleBefore = panel.getTitleButton()->getRelativePosition();
  const core::rect<int> okBefore = panel.getOkButton()->getRelativePosition();
  // This rectangle has another origin as well as another size, so positions that follow the page
  // must change.
  panel.render(core::rect<int>(100, 50, 900, 550));
  EXPECT_EQ(panel.getElementView()->getRelativePosition(), elementView);
  EXPECT_EQ(panel.getWeatherView()->getRelativePosition(), weatherView);
  EXPECT_NE(panel.getTitleButton()->getRelativePosition(), titleBefore);
  EXPECT_NE(panel.getOkButton()->getRelativePosition(), okBefore);
  EXPECT_EQ(panel.getHelpButton()->getRelativePosition().LowerRightCorner.X, 900 - margin);
}

TEST_F(DetailsPanelTest, AnyWeatherNoticeRefreshesTheWeatherAtTheNextFrame) {
  auto* weather = static_cast<FakeWeather*>(uses()->weather);
  DetailsPanel panel(context.get(), uses(), chartSource(), true);
  const int alpha = indexOf("ALPHA FIELD");
  panel.setChartElement(false, nullptr, alpha);
  panel.render(page);
  // Empties the captured output, so that the checks below see only what later frames write.
  diagnostics.take();
  weather->reports[alpha] = "<text>METAR LSZH 121250Z</text>";
  // A new report alone changes nothing: the panel keeps its weather text until it gets a notice.
  panel.render(page);
  EXPECT_EQ(diagnostics.take().find("METAR"), std::string::npos);
  // Even a notice with the argument false leads to a refresh, and that happens in the next render,
  // not in the call itself.
  panel.OnFISDataChanged(false);
  panel.render(page);
  const std::string shown = diagnostics.take();
  // The report is passed on as markup, unlike the names from the chart, which are escaped.
  EXPECT_NE(shown.find("<text>METAR LSZH 121250Z</text>"), std::string::npos) << shown;
  EXPECT_NE(shown.find("scrollId=\"mainScroll\""), std::string::npos);
}

}  // namespace
