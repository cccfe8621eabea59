// The airport dialog: the airport form, one form per runway and one per frequency entry, worked by
// a scripted user over a database in a temporary program home.

#include "AirportElement.h"
#include "ElementDialogTesting.h"
#include "convertTo.h"

#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Values = ScriptedUser::Values;
using FrequencyList = std::map<std::string, std::vector<std::pair<int, int>>>;

// Flattens the stored frequencies into pairs of plain numbers, so that a test can compare a whole
// list in one step. The outer map sorts by entry name; within an entry the pairs keep their stored
// order, so a swapped first and second frequency would show as a difference.
FrequencyList frequenciesOf(const AirportElement& airport) {
  FrequencyList list;
  for (const auto& service : airport.frequencies) {
    for (const Frequency& f : service.second) list[service.first].push_back({f.megahertz, f.kilohertz});
  }
  return list;
}

// Adds airport access to the dialog fixture. Custom elements count downwards from -1, so the first
// airport a test stores is -1 and the next -2. An airport is fetched by index again after each
// edit rather than held across it.
class AirportDialogTest : public ElementDialogTest {
 protected:
  // A custom airport stored from an ini form written elsewhere; its index.
  int storeAirport(const std::string& iniText) {
    // Goes round the dialog, so a test can start from values that the forms would not produce,
    // such as a second frequency in an entry or a traffic side of code 2.
    IniFile ini;
    ini.setFromString(iniText.c_str());
    return chart->addCustomChartElementFromIni(&ini);
  }
  AirportElement* airport(int index) { return element<AirportElement>(index); }
  // The elements the name search finds (a name is filed whole and by its words).
  std::set<int> found(const std::string& query) {
    const std::list<int> matches = chart->getMatchingChartElements(query, 10);
    // As a set, the result ignores the order of the matches and an airport that is found more than
    // once.
    return std::set<int>(matches.begin(), matches.end());
  }
};

}  // namespace

TEST_F(AirportDialogTest, TheFormsFollowTheCountsEntered) {
  // Each case lists the sections in the order their forms must open. The empty name is the airport
  // form itself, which comes first and decides by its two counts how many forms follow.
  const struct {
    const char* name;
    Values counts;
    std::vector<std::string> sections;
  } cases[] = {
      {"the defaults", {}, {"", "Run0", "Freq0"}},
      {"no runway, two frequencies", {{"RunCnt", "0"}, {"FreqCnt", "2"}}, {"", "Freq0", "Freq1"}},
      {"two runways, no frequency", {{"RunCnt", "2"}, {"FreqCnt", "0"}}, {"", "Run0", "Run1"}},
      {"neither", {{"RunCnt", "0"}, {"FreqCnt", "0"}}, {""}},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The user's record of forms met grows with each dialog; without clearing it, sections() would
    // also return the forms of the earlier cases.
    user.met.clear();
    user.confirm(c.counts);
    // Starts at 1 because the airport form has its answer already. Two runways and no frequency
    // make three sections, hence two more plain confirmations.
    for (size_t form = 1; form < c.sections.size(); ++form) user.confirm();
    edit(IChartElement::AIRPORT, true);
    // Moves on to the airport just stored: the four cases end up at -1 to -4.
    --index;
    EXPECT_EQ(user.sections(), c.sections);
    const IniFile ini = storedIni(index);
    EXPECT_EQ(ini.get("", "Type"), "AIRPORT");
    const AirportElement* stored = airport(index);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(static_cast<int>(stored->runways.size()), convertStringTo<int>(ini.get("", "RunCnt")));
    for (const std::string& section : c.sections) {
      // rfind with position 0 tests for a prefix, so Run0 and Run1 both match while the empty
      // section of the airport form matches neither branch.
      if (section.rfind("Run", 0) == 0) {
        EXPECT_EQ(ini.get(section, "App0Cnt"), "0");
        EXPECT_EQ(ini.get(section, "App1Cnt"), "0");
        EXPECT_EQ(ini.get(section, "Type"), "SOLID");
      }
      if (section.rfind("Freq", 0) == 0) {
        EXPECT_EQ(ini.get(section, "Count"), "1");
      }
    }
  }
  // Index -1 is still the airport of the first case, confirmed without entering anything, so these
  // are the counts the form offers by itself.
  EXPECT_EQ(storedIni(-1).get("", "RunCnt"), "1");
  EXPECT_EQ(storedIni(-1).get("", "FreqCnt"), "1");
  EXPECT_EQ(panels.chartChanges, 4);
}

// An airport is stored only when every form of its chain was confirmed.
TEST_F(AirportDialogTest, CancellingAnyFormOfTheChainStoresNothing) {
  // The number of forms confirmed before the cancel. Two runways and two frequencies make five
  // forms with the airport form, so 0 to 4 cancels each of them once.
  for (int cancelled = 0; cancelled < 5; ++cancelled) {
    SCOPED_TRACE(cancelled);
    user.met.clear();
    const Values counts{{"RunCnt", "2"}, {"FreqCnt", "2"}};
    // Only the first form has the counts to fill in; the runway and frequency forms are confirmed
    // as they open.
    for (int form = 0; form < cancelled; ++form) user.confirm(form == 0 ? counts : Values{});
    user.cancel();
    edit(IChartElement::AIRPORT, true);
    // No form may open after the cancelled one. With cancelled at 2, the airport form and Run0 are
    // confirmed, Run1 is cancelled, and three forms were met.
    EXPECT_EQ(user.met.size(), static_cast<size_t>(cancelled + 1));
    EXPECT_FALSE(stored(-1));
  }
  // The program ends while the runway form is open.
  user.confirm({{"RunCnt", "1"}, {"FreqCnt", "0"}}).then([this](FormHand&) { device->closeDevice(); });
  edit(IChartElement::AIRPORT, true);
  EXPECT_FALSE(stored(-1));
  EXPECT_EQ(chart->getCustomElementCount(), 0);
  EXPECT_EQ(panels.chartChanges, 0);
}

// A pilot creates an airport with two runways and three frequencies, finds it by name, changes
// it, and reads back exactly what was entered, also after the next program start.
TEST_F(AirportDialogTest, AnAirportEnteredFoundChangedAndReadBack) {
  // Ten decimals, compared for equality further down: a coordinate rounded anywhere on its way to
  // the file and back would fail the test.
  ChartPosition place{8.5215512345, 49.4731987654};
  user.confirm({{"Ident", "EDFM"},
                {"Name", "Mannheim City"},
                {"Rem", "PPR"},
                {"Ele", "308"},
                {"Fuel", "100LL"},
                {"Towered", "1"},
                {"Gldr", "1"},
                {"RunCnt", "2"},
                {"FreqCnt", "3"},
                {"TPAlt", "1300"}})
      .confirm({{"Type", "SOLID"},
                {"Len", "3497"},
                {"Width", "82"},
                {"Dir", "92"},
                {"TP0", "1"},
                {"TP1", "0"},
                {"Light", "1"},
                {"Lat0", "49.4725123456"},
                {"Long0", "8.5102123456"},
                {"Lat1", "49.4737123456"},
                {"Long1", "8.5240123456"},
                {"Ele0", "309"},
                {"Ele1", "306"},
                {"Name0", "09"},
                {"Name1", "27"},
                {"Slope0", "3.5"},
                {"Slope1", "3"}})
      .confirm({{"Type", "GRASS"},
                {"Len", "1640"},
                {"Width", "98"},
                {"Dir", "92"},
                {"TP0", "0"},
                {"TP1", "1"},
                {"Name0", "09R"},
                {"Name1", "27L"}})
      .confirm({{"Name", "TWR"}, {"MHZ0", "129"}, {"KHZ0", "775"}})
      .confirm({{"Name", "ATIS"}, {"MHZ0", "127"}, {"KHZ0", "5"}})
      .confirm({{"Name", "GND"}, {"MHZ0", "121"}, {"KHZ0", "655"}});
  edit(IChartElement::AIRPORT, true, 0, &place);

  // Run once after the creation and once after the change and the reopening. Only the name and the
  // grass runway's length are parameters, so every other value checked here must come through the
  // second edit untouched.
  const auto readBack = [&](int index, const std::string& name, int grassLength) {
    const AirportElement* a = airport(index);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ident, "EDFM");
    EXPECT_EQ(a->name, name);
    EXPECT_EQ(a->remarks, "PPR");
    EXPECT_EQ(a->elevation, 308);
    EXPECT_EQ(a->fuel, "100LL");
    EXPECT_TRUE(a->towered && a->glider);
    EXPECT_FALSE(a->closed || a->heliport || a->privateUse || a->military);
    EXPECT_EQ(a->trafficPatternAltitude, 1300);
    EXPECT_EQ(a->position.longitude, place.longitude);
    EXPECT_EQ(a->position.latitude, place.latitude);
    ASSERT_EQ(a->runways.size(), 2u);
    const Runway& hard = a->runways[0];
    EXPECT_EQ(hard.surface, Runway::SOLID);
    EXPECT_EQ(hard.length, 3497);
    EXPECT_EQ(hard.width, 82);
    EXPECT_EQ(hard.direction, 92);
    // The forms hold "1" for left and "0" for right: the hard runway was entered with TP0 ticked
    // and TP1 not, the grass runway the other way round.
    EXPECT_EQ(hard.trafficPattern0, Runway::LEFT);
    EXPECT_EQ(hard.trafficPattern1, Runway::RIGHT);
    EXPECT_TRUE(hard.lights);
    EXPECT_TRUE(hard.threshold0Known && hard.threshold1Known);
    EXPECT_EQ(hard.threshold0.longitude, 8.5102123456);
    EXPECT_EQ(hard.threshold0.latitude, 49.4725123456);
    EXPECT_EQ(hard.threshold1.longitude, 8.5240123456);
    EXPECT_EQ(hard.threshold1.latitude, 49.4737123456);
    EXPECT_EQ(hard.elevation0, 309);
    EXPECT_EQ(hard.elevation1, 306);
    EXPECT_EQ(hard.name0, "09");
    EXPECT_EQ(hard.name1, "27");
    EXPECT_EQ(hard.glideSlope0, 3.5f);
    EXPECT_EQ(hard.glideSlope1, 3.0f);
    const Runway& grass = a->runways[1];
    EXPECT_EQ(grass.surface, Runway::GRASS);
    EXPECT_EQ(grass.length, grassLength);
    EXPECT_EQ(grass.trafficPattern0, Runway::RIGHT);
    EXPECT_EQ(grass.trafficPattern1, Runway::LEFT);
    // These fields were left out of the grass runway's form, and must be kept as unknown instead
    // of as a real value of zero.
    EXPECT_FALSE(grass.threshold0Known || grass.threshold1Known || grass.elevation0Known || grass.glideSlope1Known);
    EXPECT_EQ(grass.name0, "09R");
    EXPECT_EQ(grass.name1, "27L");
  };
  ASSERT_EQ(found("MANNHEIM C"), std::set<int>{-1});
  const int index = *found("EDFM").begin();
  readBack(index, "Mannheim City", 1640);
  // The entries were typed as TWR, ATIS, GND but compare in name order. The 5 typed for ATIS must
  // stay 5 kilohertz and not turn into 50 or 500.
  EXPECT_EQ(frequenciesOf(*airport(index)),
            (FrequencyList{{"ATIS", {{127, 5}}}, {"GND", {{121, 655}}}, {"TWR", {{129, 775}}}}));
  // The pilot's view of the traffic pattern.
  const std::string details = airport(index)->createAML(nullptr, "");
  EXPECT_NE(details.find("RWY <![CDATA[09]]>: left, RWY <![CDATA[27]]>: right"), std::string::npos) << details;

  // The forms show what is stored; the pilot renames the airport, lengthens the grass runway and
  // moves the ground frequency (the entries come in the order of their names).
  user.confirm({{"Name", "Mannheim"}})
      .confirm()
      .confirm({{"Len", "1700"}})
      .confirm()
      .confirm({{"KHZ0", "800"}})
      .confirm();
  edit(IChartElement::AIRPORT, false, index);
  // The record was not cleared between the two dialogs, so it holds both chains of six forms, one
  // after the other.
  EXPECT_EQ(user.sections(), (std::vector<std::string>{"", "Run0", "Run1", "Freq0", "Freq1", "Freq2", "", "Run0",
                                                       "Run1", "Freq0", "Freq1", "Freq2"}));
  // Forms 0 to 5 belong to the creation and 6 is the airport form of the second dialog, which
  // makes 7 its Run0, 8 its Run1 and 10 its Freq1.
  const std::map<std::string, std::string>& shownRunway = user.met[7].shown;
  EXPECT_EQ(shownRunway.at("Long0"), "8.5102123456");
  EXPECT_EQ(shownRunway.at("TP0"), "1");
  EXPECT_EQ(shownRunway.at("TP1"), "0");
  EXPECT_EQ(user.met[8].shown.at("Type"), "GRASS");
  EXPECT_EQ(user.met[10].shown.at("Name"), "GND");

  reopenChart();
  ASSERT_EQ(found("MANNHEIM"), std::set<int>{index});
  // The rename must also take the old name out of the search; "MANNHEIM C" found the airport
  // before it.
  EXPECT_EQ(found("MANNHEIM C"), std::set<int>{});
  readBack(index, "Mannheim", 1700);
  EXPECT_EQ(frequenciesOf(*airport(index)),
            (FrequencyList{{"ATIS", {{127, 5}}}, {"GND", {{121, 800}}}, {"TWR", {{129, 775}}}}));
  EXPECT_EQ(chart->getCustomElementCount(), 1);
}

// The form edits the first frequency of an entry; the others stay counted.
TEST_F(AirportDialogTest, AnEntryKeepsItsFurtherFrequencies) {
  const int index = storeAirport(
      "Type = AIRPORT\nIdent = EDXF\nRunCnt = 0\nFreqCnt = 1\n[Freq0]\nName = TWR\nCount = 2\nMHZ0 = 118\n"
      "KHZ0 = 500\nMHZ1 = 119\nKHZ1 = 900\n");
  ASSERT_EQ(index, -1);
  // With no runway the chain has two forms: the airport form, confirmed as it is, and Freq0. Its
  // change turns 118/500 into 118/550, while 119/900 must stay second in the entry.
  user.confirm().confirm({{"KHZ0", "550"}});
  edit(IChartElement::AIRPORT, false, index);
  EXPECT_EQ(frequenciesOf(*airport(index)), (FrequencyList{{"TWR", {{118, 550}, {119, 900}}}}));
}

// "Left traffic?" ticked is a left-hand pattern, whatever code the runway keeps for it; a side or a
// surface that the form cannot show stays as it was unless the pilot changes it.
TEST_F(AirportDialogTest, TrafficSidesAndSurfacesAsThePilotSetsThem) {
  const int index = storeAirport(
      "Type = AIRPORT\nIdent = EDXU\nRunCnt = 1\nFreqCnt = 0\n[Run0]\nType = UNKNOWN\nTP0 = 2\nTP1 = 2\nDir = 40\n");
  user.confirm().confirm();
  edit(IChartElement::AIRPORT, false, index);
  // An unknown side shows as not ticked and an unknown surface as SOLID. If the shown values were
  // simply written back, confirming without a change would turn them into RIGHT and SOLID.
  EXPECT_EQ(user.met[1].shown.at("TP0"), "0");
  EXPECT_EQ(user.met[1].shown.at("Type"), "SOLID");
  const Runway& kept = airport(index)->runways.at(0);
  EXPECT_EQ(kept.trafficPattern0, Runway::UNKNOWN_SIDE);
  EXPECT_EQ(kept.trafficPattern1, Runway::UNKNOWN_SIDE);
  EXPECT_EQ(kept.surface, Runway::UNKNOWN);
  EXPECT_EQ(kept.direction, 40);

  // Ticks only the first side: it becomes LEFT, while the second, still shown as not ticked, must
  // remain unknown.
  user.confirm().confirm({{"TP0", "1"}, {"Type", "WATER"}});
  edit(IChartElement::AIRPORT, false, index);
  const Runway& changed = airport(index)->runways.at(0);
  EXPECT_EQ(changed.trafficPattern0, Runway::LEFT);
  EXPECT_EQ(changed.trafficPattern1, Runway::UNKNOWN_SIDE);
  EXPECT_EQ(changed.surface, Runway::WATER);

  // Now unticking counts as a change, because TP0 was stored as LEFT and shown ticked; the result
  // is RIGHT and not unknown.
  user.confirm().confirm({{"TP0", "0"}, {"TP1", "1"}});
  edit(IChartElement::AIRPORT, false, index);
  EXPECT_EQ(airport(index)->runways.at(0).trafficPattern0, Runway::RIGHT);
  EXPECT_EQ(airport(index)->runways.at(0).trafficPattern1, Runway::LEFT);
}
