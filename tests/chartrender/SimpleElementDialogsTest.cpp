// The factory table and the dialogs of the element types edited in one form, worked by a scripted
// user over a database in a temporary program home.

#include "ElementDialogTesting.h"
#include "NDBElement.h"
#include "POIElement.h"
#include "VORElement.h"
#include "exactNumberText.h"

#include <IGUIWindow.h>

#include <memory>

namespace {

using Values = ScriptedUser::Values;

// Seven of the ten types that have a factory; airspace, airport and ground geometry are left out.
// The order matters, because the tests count indices down as they go through the list.
constexpr IChartElement::Type SINGLE_FORM_TYPES[] = {
    IChartElement::MARK,        IChartElement::WAYPOINT, IChartElement::NDB,           IChartElement::VOR,
    IChartElement::OBSTRUCTION, IChartElement::POI,      IChartElement::AIRWAY_SEGMENT};

// Compares only the listed keys, so a stored element may hold more than a test names. The key is
// printed on failure, as the loop would otherwise hide which one differed.
void expectDialogValues(const IniFile& ini, const Values& values, const std::string& section = "") {
  for (const auto& value : values) EXPECT_EQ(ini.get(section, value.first), value.second) << value.first;
}

// Looks at the root's direct children only, and a window that is hidden but not yet removed does
// not count as open.
bool anyFormOpen(irr::gui::IGUIEnvironment* gui) {
  for (irr::gui::IGUIElement* child : gui->getRootGUIElement()->getChildren()) {
    if (child->getType() == irr::gui::EGUIET_WINDOW && child->isVisible()) return true;
  }
  return false;
}

}  // namespace

// Goes the whole way round for each type: from type to factory, from factory to word, and from the
// word back to an element of the same type.
TEST_F(ElementDialogTest, OneFactoryPerTypeUnderItsWordAndName) {
  const struct {
    IChartElement::Type type;
    const wchar_t* name;
    const char* word;
  } cases[] = {
      {IChartElement::AIRSPACE, L"Airspace", "AIRSPACE"},
      {IChartElement::AIRWAY_SEGMENT, L"Airway", "AIRWAY_SEGMENT"},
      {IChartElement::OBSTRUCTION, L"Obstruction", "OBSTRUCTION"},
      {IChartElement::WAYPOINT, L"Waypoint", "WAYPOINT"},
      {IChartElement::MARK, L"Mark", "MARK"},
      {IChartElement::NDB, L"NDB", "NDB"},
      {IChartElement::VOR, L"VOR", "VOR"},
      {IChartElement::AIRPORT, L"Airport", "AIRPORT"},
      {IChartElement::GROUNDGEOMETRY, L"GroundGeometry", "GROUNDGEOMETRY"},
      {IChartElement::POI, L"POI", "POI"},
  };
  // Ties the table above to the registered factories, so an eleventh factory fails here until it
  // gets a row.
  ASSERT_EQ(factories.size(), 10u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    IChartElementFactory* made = chart->getChartElementFactory(c.type);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getName(), c.name);
    EXPECT_EQ(made->getStringDescriptor(), c.word);
    // The database's record of the type writes the word, by which the database rebuilds it.
    std::unique_ptr<IChartElement> record(chart->makeRecord(c.type, nullptr));
    EXPECT_EQ(record->getType(), c.type);
    IniFile ini;
    record->writeToIni(&ini);
    // Written over whatever writeToIni put there, so the rebuild below depends on the factory's
    // word and not on the record's.
    ini.set("", "Type", made->getStringDescriptor());
    std::unique_ptr<IChartElement> rebuilt(chart->createChartElementFromIni(&ini));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->getType(), c.type);
  }
  // A type value without a factory gives null.
  EXPECT_EQ(chart->getChartElementFactory(static_cast<IChartElement::Type>(10)), nullptr);
}

// Confirms each new form untouched, so the stored values are the form's own defaults.
TEST_F(ElementDialogTest, NewElementsConfirmedAsTheFormsShowThem) {
  const struct {
    IChartElement::Type type;
    size_t rows;
    // A sample of the stored keys, not all of them. Keys differ by case: for a point of interest,
    // Type is the kind of element and type is its category.
    Values stored;
  } cases[] = {
      {IChartElement::MARK, 5, {{"Type", "MARK"}, {"Long", "8"}, {"Lat", "49"}, {"Name", "Mark"}, {"Rem", "-"}}},
      {IChartElement::WAYPOINT,
       10,
       {{"Type", "WAYPOINT"}, {"Ident", "XXX"}, {"pub", "1"}, {"rp", "0"}, {"usedByAirways", "0"}}},
      {IChartElement::NDB,
       11,
       {{"Type", "NDB"}, {"Name", "NDB"}, {"Freq", "0"}, {"magneticVariation", "-2000"}, {"highAltUsage", "0"}}},
      {IChartElement::VOR,
       15,
       {{"Type", "VOR"}, {"VORType", "VORTAC"}, {"magneticVariation", "0"}, {"Tacan", ""}, {"FSS", "-"}}},
      {IChartElement::OBSTRUCTION, 9, {{"Type", "OBSTRUCTION"}, {"Group", "0"}, {"AGL", "0"}, {"knownLighting", "0"}}},
      {IChartElement::POI, 5, {{"Type", "POI"}, {"type", "country"}, {"name", ""}, {"Long", ""}, {"Alt", "32767"}}},
      {IChartElement::AIRWAY_SEGMENT,
       16,
       {{"Type", "AIRWAY_SEGMENT"}, {"Name", "Airway"}, {"startLong", "0"}, {"endLat", "0"}, {"maaAvail", "0"}}},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(IChartElement::getDescriptorWord(c.type));
    createWithDefaults(c.type);
    // Custom elements count downwards from -1, so the mark is -1, the waypoint -2 and the airway,
    // made last, -7.
    --index;
    ASSERT_EQ(user.met.size(), 1u);
    EXPECT_EQ(user.met[0].shown.size(), c.rows);
    expectDialogValues(storedIni(index), c.stored);
    ASSERT_NE(chart->getChartElement(index), nullptr);
    EXPECT_EQ(chart->getChartElement(index)->getType(), c.type);
    // One notification for each stored element: after the third form the index is -3 and the count
    // 3.
    EXPECT_EQ(panels.chartChanges, -index);
    // Emptied so that the size check at the top of the next round counts the forms of that round
    // alone.
    user.met.clear();
  }
  EXPECT_EQ(chart->getCustomElementCount(), 7);
}

// Six significant digits would move a point by up to a hundred metres.
TEST_F(ElementDialogTest, AGivenPositionIsStoredWithEveryDigit) {
  // Both numbers have more digits than six can hold. The longitude would come back as 8.12346, and
  // the exact comparisons below would fail.
  ChartPosition place{8.123456789012, 49.98765432101};
  int index = 0;
  for (IChartElement::Type type : SINGLE_FORM_TYPES) {
    SCOPED_TRACE(IChartElement::getDescriptorWord(type));
    createWithDefaults(type, &place);
    --index;
    const IniFile ini = storedIni(index);
    if (type == IChartElement::AIRWAY_SEGMENT) {
      // An airway has two ends and no position.
      EXPECT_EQ(ini.get("", "startLong"), "0");
      EXPECT_FALSE(ini.isAvailable("", "Long"));
      continue;
    }
    // Checks the text in the file first and then the element's doubles. They are compared for
    // exact equality on purpose, since a tolerance would hide lost digits.
    EXPECT_EQ(ini.get("", "Long"), exactNumberText(place.longitude));
    EXPECT_EQ(chart->getChartElement(index)->getPosition().longitude, place.longitude);
    EXPECT_EQ(chart->getChartElement(index)->getPosition().latitude, place.latitude);
  }
}

// Opens the same beacon three times: created at one place, renamed with another place given, then
// confirmed without any change. The forms met are kept in order, so met[1] is the second one.
TEST_F(ElementDialogTest, ChangingAnElementKeepsItsIndexAndWhatTheFormDoesNotChange) {
  ChartPosition first{7.111111111111, 48.222222222222};
  user.confirm({{"Ident", "FRI"}, {"Freq", "372"}});
  edit(IChartElement::NDB, true, 0, &first);
  // A new position given replaces the stored one.
  ChartPosition second{9.333333333333, 50.444444444444};
  // Only the name is typed here. The identifier and the frequency of the first form have to
  // survive by being shown and stored again.
  user.confirm({{"Name", "Fritz"}});
  edit(IChartElement::NDB, false, -1, &second);
  EXPECT_EQ(user.met[1].shown["Ident"], "FRI");
  // The form already shows the new place when it opens, before anything is confirmed.
  EXPECT_EQ(user.met[1].shown["Long"], exactNumberText(second.longitude));
  // Without a position, the stored one is shown and stored again as it was.
  user.confirm();
  edit(IChartElement::NDB, false, -1);
  // Still one element after three confirmed forms, so a change replaces the stored one and does
  // not add another.
  EXPECT_EQ(chart->getCustomElementCount(), 1);
  auto* ndb = element<NDBElement>(-1);
  EXPECT_EQ(ndb->position.longitude, second.longitude);
  EXPECT_EQ(ndb->position.latitude, second.latitude);
  EXPECT_EQ(ndb->identifier, "FRI");
  EXPECT_EQ(ndb->name, "Fritz");
  EXPECT_EQ(ndb->frequency, 372);
  // Confirming without a change is reported as well, which makes three notifications for three
  // forms.
  EXPECT_EQ(panels.chartChanges, 3);
}

TEST_F(ElementDialogTest, StoredChoicesOpenChosenAndAPointOfInterestKeepsItsCategory) {
  // A new form starts with VORTAC, so VORDME is a choice that would visibly be lost if reopening
  // fell back to the default.
  user.confirm({{"VORType", "VORDME"}, {"Ident", "DME"}});
  edit(IChartElement::VOR, true);
  user.confirm();
  edit(IChartElement::VOR, false, -1);
  EXPECT_EQ(user.met[1].shown["VORType"], "VORDME");
  EXPECT_EQ(storedIni(-1).get("", "VORType"), "VORDME");

  user.confirm({{"type", "peak"}, {"name", "Feldberg"}, {"Alt", "4898"}, {"Long", "8.0"}, {"Lat", "47.87"}});
  edit(IChartElement::POI, true);
  // Differs from the coordinates typed above, so the check on the longitude shows that the given
  // position wins over the stored one.
  ChartPosition summit{8.004722, 47.873889};
  user.confirm();
  edit(IChartElement::POI, false, -2, &summit);
  // Forms 0 and 1 were the VOR's, 2 created the peak and 3 is the one that reopened it.
  EXPECT_EQ(user.met[3].shown["type"], "peak");
  auto* poi = element<POIElement>(-2);
  EXPECT_EQ(poi->type, POIElement::PEAK);
  EXPECT_EQ(poi->name, "Feldberg");
  EXPECT_EQ(poi->elevation, 4898);
  EXPECT_EQ(poi->position.longitude, summit.longitude);
  // Choosing a category must not disturb the element's own Type, whose key differs only in its
  // capital letter.
  EXPECT_EQ(storedIni(-2).get("", "Type"), "POI");
}

TEST_F(ElementDialogTest, ACancelledFormStoresNothingAndTellsNobody) {
  user.cancel();
  edit(IChartElement::MARK, true);
  EXPECT_FALSE(stored(-1));
  EXPECT_EQ(chart->getCustomElementCount(), 0);

  user.confirm({{"Name", "Home"}});
  // Gets index -1, so the cancelled form before it has not used up a number.
  edit(IChartElement::MARK, true);
  // The raw file is compared, which would also catch a rewrite that changes only its layout or
  // order.
  const std::string before = TempDir::read(filePath(-1));
  user.then([](FormHand& hand) {
    // Something is typed before cancelling, so there is a change that could wrongly be stored.
    hand.set("Name", "Elsewhere");
    hand.cancel();
  });
  edit(IChartElement::MARK, false, -1);
  EXPECT_EQ(TempDir::read(filePath(-1)), before);
  // The one notification comes from the confirmed mark; neither of the cancelled forms adds to it.
  EXPECT_EQ(panels.chartChanges, 1);
  EXPECT_FALSE(anyFormOpen(device->getGUIEnvironment()));
}

// Only custom elements can be changed; there is nothing to open for another index.
TEST_F(ElementDialogTest, NoDialogForAnIndexThatIsNoCustomElement) {
  // No element has been created, so even -1, the first custom index, has nothing behind it. A step
  // count of 0 shows that the dialog returned before running a single pass.
  for (int index : {-1, 0, 5}) {
    factory(IChartElement::MARK)->edit(chart.get(), false, index, nullptr);
    EXPECT_EQ(steps.count, 0) << index;
  }
  // Without a chart a new element cannot be made either, and the call returns just as quietly.
  factory(IChartElement::MARK)->edit(nullptr, true, 0, nullptr);
  EXPECT_EQ(steps.count, 0);
}

// A screen change ends every dialog in the pass that sees it, with nothing stored: no dialog stays
// behind without a form, waiting for the user's next touch.
TEST_F(ElementDialogTest, AScreenChangeEndsEveryDialogAtOnce) {
  irr::u32 width = 700;
  for (const auto& made : factories) {
    SCOPED_TRACE(made->getStringDescriptor());
    // The width grows by one for each factory, from 700 to 709, so that each dialog meets a size
    // that really is new. Repeating a size would not be a change.
    device->getVideoDriver()->OnResize(irr::core::dimension2du(width++, 1000));
    // The counter adds up over dialogs, so it is reset to count the passes of this one alone.
    steps.count = 0;
    made->edit(chart.get(), true, 0, nullptr);
    EXPECT_EQ(steps.count, 1);
    EXPECT_FALSE(anyFormOpen(device->getGUIEnvironment()));
  }
  EXPECT_EQ(chart->getCustomElementCount(), 0);
  EXPECT_EQ(panels.chartChanges, 0);
}

TEST_F(ElementDialogTest, TheDialogDrawsThePanelsLayerAboveItsForm) {
  // The user looks before acting: a pass goes by and draws its frame.
  user.then([](FormHand&) {}).then([this](FormHand& hand) {
    // One frame lies between the two steps, hence one drawing of the layer. The check has to run
    // inside the step, while the dialog is still open.
    EXPECT_EQ(panels.layersDrawn, 1);
    hand.ok();
  });
  edit(IChartElement::MARK, true);
}
