/*
 * Exercises AirportElement through its binary body, its three-byte summary, its labels and search
 * names, its ini form, and through equals and merge. fillFrankfurt and frankfurtBody describe the
 * same airport, once as fields and once as bytes, so a change to one needs the same change in the
 * other. writtenBy and readWhole carry a record through the binary form, iniTextOf and readIni
 * through the ini form. Several tests also watch what is derived from the fields, the search names
 * and the sketch, since these must follow each read and merge.
 */
#include "AirportElement.h"
#include "DiagnosticsCapture.h"
#include "IniFile.h"
#include "PointRecordTesting.h"
#include "SamplePointElement.h"
#include "mathUtils.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Parts the free text of the remarks from the key=value list after it, whose entries are separated
// by semicolons.
const std::string STX = "\x02";

// Takes the bytes from Runway::write itself, so the golden body pins where a runway lies in the
// airport record but not the layout of the runway.
std::string runwayBytes(const Runway& runway) {
  std::ostringstream out;
  runway.write(out);
  return out.str();
}

void fillFrankfurt(AirportElement& a) {
  a.position = {8.57, 50.03};
  a.remarks = "Slots" + STX + "i=FRA";
  a.runways = {Runway()};
  a.elevation = 364;
  a.ident = "EDDF";
  a.name = "Frankfurt/Main";
  a.fuel = "JET A1";
  // TWR is given first here, yet ATIS comes first in the body and in the ini form, because the
  // groups are kept sorted by name.
  a.frequencies = {{"TWR", {{118, 700}}}, {"ATIS", {{118, 25}}}};
  a.towered = true;
  a.military = true;
  a.trafficPatternAltitude = 1000;
  a.accuracy = 3;
}

// The body of fillFrankfurt's record after its type, field by field.
std::string frankfurtBody() {
  // Each text is a four-byte length and its characters, so the remarks take 4 + 11 = 15 bytes. Of
  // the six flag bytes, the last two are the towered and military flags set in fillFrankfurt.
  return Bytes()
      .f64(50.03).f64(8.57).text("Slots" + STX + "i=FRA")
      .u32(1).raw(runwayBytes(Runway()))
      .i32(364).text("EDDF").text("Frankfurt/Main").text("JET A1")
      .i32(2).text("ATIS").i32(1).i32(118).i32(25).text("TWR").i32(1).i32(118).i32(700)
      .u8(0).u8(0).u8(0).u8(0).u8(1).u8(1).i32(1000).u8(3)
      .bytes;
}

// Where the service group count of frankfurtBody lies: position, remarks, runway count and body,
// elevation, identifier, name and fuel before it.
constexpr size_t GROUPS_AT = 16 + 15 + 4 + 96 + 4 + 8 + 18 + 10;

// Keeps the order of the indexes, because the tests compare the order of the names too.
std::vector<std::string> searchNames(AirportElement& a) {
  std::vector<std::string> names;
  for (int i = 0; i < a.getTrieInsertionNameCount(); ++i) names.push_back(a.getTrieInsertionName(i));
  return names;
}

std::string iniTextOf(AirportElement& a) {
  IniFile ini;
  a.writeToIni(&ini);
  return ini.toString();
}

void readIni(AirportElement& a, const std::string& text) {
  IniFile ini;
  ini.setFromString(text);
  a.setFromIni(&ini);
}

// Places an airport the given number of metres east of a fixed point. The caller owns the result.
// The name keeps its default, so two such airports share the name "unnamed".
AirportElement* airportAt(double eastMetres, const std::string& ident, bool heliport = false) {
  auto* a = new AirportElement;
  a->position = Vector3df642ChartPosition({8.57, 50.03}, {eastMetres, 0.0, 0.0});
  a->ident = ident;
  a->heliport = heliport;
  return a;
}

// The length matters: a runway without one gets no entry in the sketch, and the merge tests count
// those entries.
Runway runwayOfAccuracy(int accuracy, int direction) {
  Runway r;
  r.length = 3000;
  r.direction = direction;
  r.accuracy = accuracy;
  return r;
}

}  // namespace

// The reference point is stored latitude first, unlike the thresholds inside the runway bodies.
TEST(AirportElement, GoldenBody) {
  AirportElement written;
  fillFrankfurt(written);
  // The written record starts with the type, 7, whereas readWhole below is given the body alone.
  EXPECT_EQ(writtenBy(written), Bytes().i32(7).raw(frankfurtBody()).bytes);

  AirportElement read;
  ASSERT_TRUE(readWhole(read, frankfurtBody()));
  EXPECT_EQ(read.position.latitude, 50.03);
  EXPECT_EQ(read.position.longitude, 8.57);
  EXPECT_EQ(read.frequencies.at("TWR")[0].kilohertz, 700);
  EXPECT_EQ(writtenBy(read), writtenBy(written));
  ASSERT_NE(read.getSketch(), nullptr);
}

TEST(AirportElement, ReaderChecksEveryCountAgainstTheBody) {
  EXPECT_TRUE(everyTruncationIsRefused<AirportElement>(frankfurtBody()));
  // Offsets point at the first byte of a count. The runway count follows two doubles and the
  // remarks, 8 + 8 + 4 + 11 = 31; the frequency count follows the group count and the eight bytes
  // of "ATIS".
  const struct {
    const char* what;
    size_t at;
    std::string value;
  } cases[] = {
      {"runway count", 8 + 8 + 4 + 11, Bytes().u32(0x01000000).bytes},
      {"service group count", GROUPS_AT, Bytes().i32(1 << 28).bytes},
      {"negative service group count", GROUPS_AT, Bytes().i32(-1).bytes},
      {"frequency count", GROUPS_AT + 4 + 8, Bytes().i32(1 << 28).bytes},
  };
  for (const auto& c : cases) {
    std::string body = frankfurtBody();
    // Overwrites exactly four bytes, so the body keeps its length and only the count is wrong.
    body.replace(c.at, 4, c.value);
    AirportElement a;
    EXPECT_FALSE(readWhole(a, body)) << c.what;
  }
}

TEST(AirportElement, RepeatedServiceGroupsJoinOneList) {
  AirportElement a;
  // The same group name occurs twice with one frequency each. The second group must add to the
  // first, neither replacing it nor being dropped.
  ASSERT_TRUE(readWhole(a, Bytes()
                              .f64(1).f64(2).text("").u32(0).i32(0).text("").text("").text("")
                              .i32(2).text("TWR").i32(1).i32(118).i32(700).text("TWR").i32(1).i32(119).i32(0)
                              .u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).i32(-1).u8(0)
                              .bytes));
  ASSERT_EQ(a.frequencies.size(), 1u);
  EXPECT_EQ(a.frequencies.at("TWR").size(), 2u);
  EXPECT_EQ(a.frequencies.at("TWR")[1].megahertz, 119);
}

TEST(AirportElement, Summary) {
  AirportElement a;
  // Filled with nines so that a byte writeStaticData leaves untouched shows up in the comparison.
  char summary[3] = {9, 9, 9};
  a.writeStaticData(summary);
  // The explicit length is needed because the expected bytes contain a zero, at which a plain
  // literal would end.
  EXPECT_EQ(std::string(summary, 3), std::string("\x07\x40\x00", 3));
  a.runways = {Runway()};
  a.closed = a.heliport = a.military = true;
  a.writeStaticData(summary);
  // Closed, heliport and military together give 0x23, which is 0x20 + 0x02 + 0x01. The other three
  // flags give 0x1C, which is 0x10 + 0x08 + 0x04, so the two sets share no bit.
  EXPECT_EQ(std::string(summary, 3), std::string("\x07\x23\x00", 3));
  a.closed = a.heliport = a.military = false;
  a.privateUse = a.glider = a.towered = true;
  a.writeStaticData(summary);
  EXPECT_EQ(summary[1], 0x1C);
}

TEST(AirportElement, Labels) {
  AirportElement a;
  // A new record has the identifier "0000" and the name "unnamed". The short label is the
  // identifier, or the name if the identifier is empty. No converter is needed for these labels.
  EXPECT_EQ(a.getIndicatedLabel(false, nullptr), "0000");
  EXPECT_EQ(a.getIndicatedLabel(true, nullptr), "0000 - unnamed");
  a.heliport = true;
  EXPECT_EQ(a.getIndicatedLabel(true, nullptr), "0000 - unnamed - Heliport");
  a.ident = "";
  EXPECT_EQ(a.getIndicatedLabel(false, nullptr), "unnamed");
  EXPECT_EQ(a.getIndicatedLabel(true, nullptr), "unnamed - Heliport");
  a.heliport = false;
  a.ident = "EDFE";
  a.name = "";
  // With an empty name, the word "Airport" fills its place in the long label.
  EXPECT_EQ(a.getIndicatedLabel(true, nullptr), "EDFE - Airport");
}

// The expected order is the whole identifier, the whole name, the parts of the identifier, the
// parts of the name, then the i and g values of the remarks. The i value comes first even when g
// is written first, and these values are not split. Empty texts add nothing, equal names are kept
// twice, and the leading "A" of "A B" is not listed as a part.
TEST(AirportElement, SearchNames) {
  const struct {
    const char* ident;
    std::string name;
    std::string remarks;
    std::vector<std::string> names;
  } cases[] = {
      {"EDDF", "Frankfurt/Main", "", {"EDDF", "Frankfurt/Main", "Frankfurt", "Main"}},
      {"", "St. A", "", {"St. A", "St", "A"}},
      {"", "A B", "", {"A B", "B"}},
      {"X", "X", "", {"X", "X"}},
      {"ED-DF", "Frankfurt", "text" + STX + "g=EDDF-1;i=FRA", {"ED-DF", "Frankfurt", "ED", "DF", "FRA", "EDDF-1"}},
      {"", "", "", {}},
  };
  for (const auto& c : cases) {
    AirportElement a;
    a.ident = c.ident;
    a.name = c.name;
    a.remarks = c.remarks;
    EXPECT_EQ(searchNames(a), c.names) << c.name;
  }
}

TEST(AirportElement, SearchNamesFollowEachRead) {
  AirportElement a;
  readIni(a, "Ident = EDDF\nName = Frankfurt\n");
  EXPECT_EQ(searchNames(a), (std::vector<std::string>{"EDDF", "Frankfurt"}));
  // Reading into the same object must replace the names; a list that only grew would still find
  // EDDF here.
  readIni(a, "Ident = EDFE\nName = Egelsbach\n");
  EXPECT_EQ(searchNames(a), (std::vector<std::string>{"EDFE", "Egelsbach"}));
}

TEST(AirportElement, Equality) {
  // Each pair of rows brackets a distance limit. Equal identifiers match at 8 km but not at 10 km,
  // missing ones at 1 km but not at 2 km, and different ones at 50 m but not at 500 m. Heliports
  // are held to much shorter distances, as several can lie close together.
  const struct {
    const char* what;
    double metres;
    const char* identA;
    const char* identB;
    bool heliports;
    bool equal;
  } cases[] = {
      {"same ident 8 km", 8000, "EDDF", "EDDF", false, true},
      {"same ident 10 km", 10000, "EDDF", "EDDF", false, false},
      {"no ident 1 km", 1000, "", "", false, true},
      {"no ident 2 km", 2000, "", "", false, false},
      {"other ident 50 m", 50, "EDDF", "EDDX", false, true},
      {"other ident 500 m", 500, "EDDF", "EDDX", false, false},
      {"heliports 50 m apart", 50, "H1", "H2", true, false},
      {"heliports 4 m apart", 4, "H1", "H2", true, true},
      {"same heliport 50 m apart", 50, "H1", "H1", true, true},
      {"same heliport 200 m apart", 200, "H1", "H1", true, false},
  };
  for (const auto& c : cases) {
    std::unique_ptr<AirportElement> a(airportAt(0, c.identA, c.heliports));
    std::unique_ptr<AirportElement> b(airportAt(c.metres, c.identB, c.heliports));
    EXPECT_EQ(a->equals(b.get()), c.equal) << c.what;
  }
  std::unique_ptr<AirportElement> a(airportAt(0, ""));
  std::unique_ptr<AirportElement> b(airportAt(500, "EDXY"));
  // At 500 m the equal names are enough when one side has no identifier, but a different closed
  // flag still keeps the two apart.
  a->name = b->name = "Same";
  EXPECT_TRUE(a->equals(b.get()));
  b->closed = true;
  EXPECT_FALSE(a->equals(b.get()));
  // An element of another class is not equal, even with the airport type and at the same position.
  SamplePointElement other(IChartElement::AIRPORT, "EDDF", {{8.57, 50.03}});
  EXPECT_FALSE(a->equals(&other));
}

TEST(AirportElement, MergeCompletesTheRecord) {
  AirportElement a;
  a.name = "";
  a.remarks = "A" + STX + "i=FRA";
  a.frequencies = {{"TWR", {{118, 700}}}};
  a.runways = {runwayOfAccuracy(1, 70)};
  a.rebuildSketch();
  AirportElement b;
  b.elevation = 364;
  b.accuracy = 3;
  b.name = "Frankfurt";
  b.fuel = "AVGAS";
  b.remarks = "B" + STX + "g=X";
  // TOWER repeats the 118/700 that the first record already has under TWR. Frequencies are
  // compared across group names, so only 119/900 is added under TOWER.
  b.frequencies = {{"TOWER", {{118, 700}, {119, 900}}}, {"ATIS", {{118, 25}}}};
  b.runways = {runwayOfAccuracy(3, 250), runwayOfAccuracy(2, 180)};
  b.heliport = b.glider = true;
  b.closed = true;
  b.trafficPatternAltitude = 1500;
  a.merge(&b);
  EXPECT_EQ(a.elevation, 364);
  EXPECT_EQ(a.accuracy, 3);
  EXPECT_EQ(a.name, "Frankfurt");
  EXPECT_EQ(a.fuel, "AVGAS");
  // The free texts are joined by a space, and the two key lists become one, with g before i.
  EXPECT_EQ(a.remarks, "A B" + STX + "g=X;i=FRA");
  EXPECT_EQ(a.frequencies.at("TWR").size(), 1u);
  ASSERT_EQ(a.frequencies.at("TOWER").size(), 1u);
  EXPECT_EQ(a.frequencies.at("TOWER")[0].megahertz, 119);
  EXPECT_EQ(a.frequencies.at("ATIS").size(), 1u);
  EXPECT_TRUE(a.heliport && a.glider);
  // The heliport and glider flags are taken over from the other record, but the closed flag and
  // the traffic pattern altitude are not.
  EXPECT_FALSE(a.closed);
  EXPECT_EQ(a.trafficPatternAltitude, -1);
  // Runways are replaced as a whole list, not matched one by one: the more accurate list of two
  // takes the place of the single old runway.
  ASSERT_EQ(a.runways.size(), 2u);
  EXPECT_EQ(a.runways[0].direction, 250);
  // The g value arrived with the merged remarks, so merge must rebuild the search names as well.
  EXPECT_EQ(searchNames(a).back(), "X");
}

// The diagram is rebuilt over the runways that replaced the old ones.
TEST(AirportElement, MergeRebuildsTheDiagram) {
  AirportElement a;
  a.runways = {runwayOfAccuracy(0, 70)};
  a.rebuildSketch();
  AirportElement b;
  b.runways = {runwayOfAccuracy(2, 90), runwayOfAccuracy(2, 180), runwayOfAccuracy(2, 270)};
  a.merge(&b);
  const AirportSketch* sketch = a.getSketch();
  ASSERT_EQ(sketch->getRunwaySketchCount(), 3);
  // The sketch holds pointers into the runway list. Replacing the list without a rebuild would
  // leave them pointing at the old elements, so the addresses are compared, not just the values.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sketch->getRunwaySketch(i)->runway, &a.runways[static_cast<size_t>(i)]);
  EXPECT_EQ(sketch->getRunwaySketch(2)->runway->direction, 270);

  AirportElement better;
  better.runways = {runwayOfAccuracy(2, 10)};
  a.merge(&better);  // not more accurate than what a has: kept
  EXPECT_EQ(a.runways.size(), 3u);
  // A record without runways takes over those of the other one.
  AirportElement none;
  none.merge(&b);
  EXPECT_EQ(none.getSketch()->getRunwaySketchCount(), 3);
}

TEST(AirportElement, IniFormRoundTrip) {
  AirportElement a;
  fillFrankfurt(a);
  Runway named;
  named.name0 = "07L";
  named.approaches0 = {{"ILS", 110, 300}};
  // The position keeps every digit.
  a.position = {8.570556123456, 50.033333987654};
  a.runways.push_back(named);
  const std::string text = iniTextOf(a);
  // Groups are numbered in name order, and the keys within a section are sorted.
  EXPECT_NE(text.find("[Freq0]\nCount = 1\nKHZ0 = 25\nMHZ0 = 118\nName = ATIS\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Freq1]\nCount = 1\nKHZ0 = 700\nMHZ0 = 118\nName = TWR\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Type = AIRPORT\n"), std::string::npos);
  AirportElement b;
  readIni(b, text);
  EXPECT_EQ(iniTextOf(b), text);
  EXPECT_EQ(b.runways[1].approaches0[0].name, "ILS");
  EXPECT_EQ(b.position.longitude, 8.570556123456);
  EXPECT_EQ(b.position.latitude, 50.033333987654);
  // Neither runway has a length, so there is nothing to draw.
  EXPECT_EQ(b.getSketch()->getRunwaySketchCount(), 0);
}

TEST(AirportElement, IniFormOfOlderVersionsAndOddValues) {
  AirportElement a;
  // RunCnt asks for two runways but only Run1 has a section. Both are created, and the one with a
  // length appears in the sketch. Missing numbers read as 0, not as the default of a new record,
  // which for the traffic pattern altitude is -1.
  readIni(a, "Ident = X\nRunCnt = 2\n[Run1]\nLen = 3000\n");
  EXPECT_EQ(a.elevation, 0);
  EXPECT_EQ(a.trafficPatternAltitude, 0);
  EXPECT_TRUE(a.frequencies.empty());
  ASSERT_EQ(a.runways.size(), 2u);
  EXPECT_EQ(a.getSketch()->getRunwaySketchCount(), 1);
  // Negative counts empty the lists, including what the previous read left there, and a flag is
  // true for a number other than 1 too.
  readIni(a, "RunCnt = -2\nFreqCnt = -1\nClsd = 7\n");
  EXPECT_TRUE(a.runways.empty());
  EXPECT_TRUE(a.closed);

  IniFile ini;
  // The form already holds more sections than the record will write. The surplus Run and Freq
  // sections must go, or a later reader would find stale entries, while sections of another kind
  // stay.
  ini.setFromString("RunCnt = 4\nFreqCnt = 3\n[Run2]\nLen = 1\n[Run3]\nLen = 1\n[Freq2]\nCount = 1\n[Other]\nk = v\n");
  AirportElement two;
  two.runways = {Runway(), Runway()};
  two.frequencies = {{"TWR", {{118, 0}}}};
  two.writeToIni(&ini);
  EXPECT_TRUE(ini.isSectionAvailable("Run1"));
  EXPECT_FALSE(ini.isSectionAvailable("Run2"));
  EXPECT_FALSE(ini.isSectionAvailable("Run3"));
  EXPECT_FALSE(ini.isSectionAvailable("Freq2"));
  EXPECT_TRUE(ini.isSectionAvailable("Other"));
}

// Sums the entries of the outer lists and of the lists nested in them, because the limit applies
// to all of them together.
size_t listEntries(const AirportElement& a) {
  size_t entries = a.runways.size() + a.frequencies.size();
  for (const Runway& runway : a.runways) entries += runway.approaches0.size() + runway.approaches1.size();
  for (const auto& service : a.frequencies) entries += service.second.size();
  return entries;
}

// Counts within counts each below their own limit, with nothing behind them: a form of some 50 KB
// asked for two million approaches and a million frequencies. Together the lists hold no more
// entries than the form has values; a form the program wrote, however full, still reads whole.
TEST(AirportElement, IniListsCostNoMoreThanTheFormsSize) {
  std::string text = "RunCnt = 1000\nFreqCnt = 1000\n";
  for (int i = 0; i < 1000; ++i) {
    text += "[Run" + std::to_string(i) + "]\nApp0Cnt = 1000\nApp1Cnt = 1000\n";
    text += "[Freq" + std::to_string(i) + "]\nCount = 1000\n";
  }
  AirportElement a;
  DiagnosticsCapture capture;
  readIni(a, text);
  // The form has 2 values at the top, 2 in each of 1000 runway sections and 1 in each of 1000
  // frequency sections: 2 + 2000 + 1000 = 3002.
  EXPECT_LE(listEntries(a), 3002u);
  EXPECT_EQ(a.runways.size(), 1000u);
  EXPECT_NE(capture.take().find("App1Cnt = 1000 exceeds"), std::string::npos);

  AirportElement full;
  full.ident = "EDDF";
  // 40 runways with 60 approaches each and 40 groups with 50 frequencies each make 40 + 2400 + 40
  // + 2000 = 4480 entries. Each has values of its own in the form, so the limit must not cut any.
  for (int r = 0; r < 40; ++r) {
    Runway runway;
    for (int k = 0; k < 30; ++k) runway.approaches0.push_back({"ILS" + std::to_string(k), 108 + k % 4, 100 + r});
    runway.approaches1 = runway.approaches0;
    full.runways.push_back(runway);
  }
  for (int k = 0; k < 40; ++k) full.frequencies["S" + std::to_string(k)].assign(50, Frequency{118, k});
  const std::string written = iniTextOf(full);
  AirportElement back;
  readIni(back, written);
  EXPECT_EQ(listEntries(back), listEntries(full));
  EXPECT_EQ(iniTextOf(back), written);
  // Nothing may be reported for the full form; the messages of the first form were taken above.
  EXPECT_EQ(capture.take(), "");
}

TEST(AirportElement, NavigationFrequenciesOfTheApproaches) {
  AirportElement a;
  Runway named;
  named.name0 = "09L";
  named.approaches0 = {{"ILS", 110, 300}, {"ILS", 111, 100}};
  Runway unnamed;
  unnamed.direction = 250;
  unnamed.approaches1 = {{"VOR", 113, 0}};
  a.runways = {named, unnamed};
  const AirportElement::Frequencies nav = a.getNavFrequencies();
  ASSERT_EQ(nav.size(), 2u);
  // Both ILS entries of one runway end gather under a single key.
  EXPECT_EQ(nav.at("RWY 09L ILS").size(), 2u);
  // The approach belongs to the second end of a runway without names, so its number comes from the
  // direction: 250 - 180 = 70, written 07.
  EXPECT_EQ(nav.at("RWY 07 VOR")[0].megahertz, 113);
}
