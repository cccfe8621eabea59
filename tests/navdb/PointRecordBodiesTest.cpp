/*
 * Puts six kinds of point record through the same body checks and then through a chart database.
 * filled() builds each sample from its ini form. The typed tests write it, cut or damage the bytes
 * and read them back, watching the offset that tells how far the reader got. The database tests
 * store the samples as a data set or as custom elements, open the chart and look them up by index
 * and by name.
 */
#include "ChartHome.h"
#include "MarkElement.h"
#include "NDBElement.h"
#include "ObstructionElement.h"
#include "POIElement.h"
#include "PointRecordTesting.h"
#include "RealRecords.h"
#include "VORElement.h"
#include "WaypointElement.h"
#include "iata2icao.h"

#include <gtest/gtest.h>

#include <cstring>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records with every text filled, so that every stored length matters, as their ini forms.
const std::map<IChartElement::Type, std::string> FILLED_FORMS = {
    {IChartElement::VOR,
     "Ident = KLO\nName = Kloten\nFSS = Zurich\nRem = test\nTacan = 87X\nLong = 8.55\nLat = 47.45\n"},
    {IChartElement::NDB, "Ident = ZUE\nName = Zurich East\nRem = test\nLong = 8.75\nLat = 47.45\n"},
    {IChartElement::WAYPOINT, "Ident = ABESI\nRem = test\npub = 1\nLong = 8.95\nLat = 47.45\n"},
    {IChartElement::OBSTRUCTION, "Rem = mast\nMSL = 2000\nLong = 9.15\nLat = 47.45\n"},
    {IChartElement::POI, "name = Uetliberg\ntype = peak\nLong = 9.35\nLat = 47.45\n"},
    {IChartElement::MARK, "Name = Home\nRem = test\nLong = 9.55\nLat = 47.45\n"},
};

template <typename Record>
Record filled() {
  // The record's own type selects its form; at() throws if a type added to Records has none.
  Record record;
  IniFile form = iniOf(FILLED_FORMS.at(record.getType()));
  record.setFromIni(&form);
  return record;
}

// The body in a block of its own exact size, so that the sanitizer sees any read past its end.
bool readExactly(IChartElement& element, const std::string& body, unsigned int& offset) {
  std::vector<char> exact(body.begin(), body.end());
  offset = 0;
  return element.readFromBuffer(exact.data(), static_cast<unsigned int>(exact.size()), offset);
}

// Holds no state: the fixture only carries the record type from the list below into the tests.
template <typename Record>
class PointRecordBody : public ::testing::Test {};

using Records = ::testing::Types<VORElement, NDBElement, WaypointElement, ObstructionElement, POIElement, MarkElement>;
TYPED_TEST_SUITE(PointRecordBody, Records);

}  // namespace

TYPED_TEST(PointRecordBody, ReadsExactlyItsOwnBytes) {
  TypeParam record = filled<TypeParam>();
  const std::string written = writtenBy(record);
  int32_t type = -1;
  // Copied out because the bytes of a string need not be aligned for an int32_t.
  std::memcpy(&type, written.data(), 4);
  EXPECT_EQ(type, record.getType());
  // readFromBuffer takes the body without the four type bytes.
  const std::string body = written.substr(4);

  TypeParam read;
  unsigned int offset = 0;
  // The bytes after the body must stay unread and the offset must stop in front of them, as a
  // reader of several records in one buffer needs.
  ASSERT_TRUE(readExactly(read, body + "tail", offset));
  EXPECT_EQ(offset, body.size());
  EXPECT_EQ(bodyOf(read), body);
  EXPECT_EQ(read.createDescriptionString(), record.createDescriptionString());
}

TYPED_TEST(PointRecordBody, ShortBodiesFail) {
  TypeParam record = filled<TypeParam>();
  const std::string body = bodyOf(record);
  for (size_t length = 0; length < body.size(); ++length) {
    TypeParam read;
    unsigned int offset = 0;
    EXPECT_FALSE(readExactly(read, body.substr(0, length), offset)) << length;
    // Even a failed read must leave the offset inside the buffer.
    EXPECT_LE(offset, length);
  }
}

// Every four bytes in turn read as a text length beyond the body, or as a negative one.
TYPED_TEST(PointRecordBody, StoredLengthsAreChecked) {
  TypeParam record = filled<TypeParam>();
  const std::string body = bodyOf(record);
  // Read low byte first, these are 0x7FFFFFF0, then -1 or the largest unsigned value, then 64. The
  // first overflows a signed 32-bit sum once 16 or more is added, so a check of the form offset +
  // length would miss it.
  for (const char* length : {"\xF0\xFF\xFF\x7F", "\xFF\xFF\xFF\xFF", "\x40\x00\x00\x00"}) {
    for (size_t at = 0; at + 4 <= body.size(); ++at) {
      std::string damaged = body;
      // The count of 4 is needed because the last pattern contains zero bytes, which would end a C
      // string early.
      damaged.replace(at, 4, length, 4);
      TypeParam read;
      unsigned int offset = 0;
      // Success is allowed, since the four bytes may fall on a coordinate or another number where
      // any value is valid. The rule is that a successful read ends within the body.
      if (readExactly(read, damaged, offset)) {
        EXPECT_LE(offset, damaged.size()) << at;
      }
    }
  }
}

namespace {

class PointRecordsInDatabase : public ::testing::Test {
 protected:
  PointRecordsInDatabase() {
    // Set in the constructor, so the record maker is in place before a test opens the chart.
    home.services.makeRecord = realRecordsFor({IChartElement::VOR, IChartElement::NDB, IChartElement::WAYPOINT,
                                               IChartElement::OBSTRUCTION, IChartElement::POI, IChartElement::MARK});
  }

  ChartHome home;
};

}  // namespace

TEST_F(PointRecordsInDatabase, DataSetRecordsLoadAndAreFoundByName) {
  VORElement vor = filled<VORElement>();
  NDBElement ndb = filled<NDBElement>();
  WaypointElement point = filled<WaypointElement>();
  WaypointElement hidden = filled<WaypointElement>();
  // Apart from its identifier, this waypoint differs from the one before only in not being public,
  // which is what keeps it out of the name search.
  hidden.identifier = "HIDDN";
  hidden.isPublic = false;
  ObstructionElement obstacle = filled<ObstructionElement>();
  POIElement poi = filled<POIElement>();
  MarkElement mark = filled<MarkElement>();
  SamplePointElement heathrow = airport("EGLL", -0.46, 51.47);
  SamplePointElement yamanashi = airport("RJNS", 138.19, 34.8);
  {
    // The inner block destroys the writer before the chart is opened on the same files.
    ChartDataSetWriter writer(home.path("ChartData/set"));
    // The order here gives the indexes used below, from 0 for the VOR to 8 for the last airport.
    const std::vector<IChartElement*> records{&vor, &ndb, &point, &hidden, &obstacle, &poi, &mark, &heathrow, &yamanashi};
    for (IChartElement* element : records) writer.add(element);
    ASSERT_TRUE(writer.finish());
  }
  home.describe("set", "V", "set");
  const std::unique_ptr<ExtendedChart> chart = home.open();

  const IChartElement::Type types[] = {IChartElement::VOR,         IChartElement::NDB, IChartElement::WAYPOINT,
                                       IChartElement::WAYPOINT,    IChartElement::OBSTRUCTION,
                                       IChartElement::POI,         IChartElement::MARK};
  for (int i = 0; i < 7; ++i) {
    IChartElement* element = chart->getChartElement(i);
    ASSERT_NE(element, nullptr) << i;
    EXPECT_EQ(element->getType(), types[i]) << i;
  }
  EXPECT_EQ(static_cast<VORElement*>(chart->getChartElement(0))->tacanChannel, "87X");
  // Both of the station's names begin with its identifier.
  EXPECT_EQ(chart->getMatchingChartElements("KLO", 10), (std::list<int>{0, 0}));
  // The search text is in capitals while the record holds Kloten, so the match does not depend on
  // the case of the stored name.
  EXPECT_EQ(chart->getMatchingChartElements("KLOTEN", 10), std::list<int>{0});
  EXPECT_EQ(chart->getMatchingChartElements("ZURICH EAST", 10), std::list<int>{1});
  EXPECT_EQ(chart->getMatchingChartElements("ABESI", 10), std::list<int>{2});
  EXPECT_EQ(chart->getMatchingChartElements("HIDDN", 10), std::list<int>{});
  // Points of interest and marks load by index but are not found by name.
  EXPECT_EQ(chart->getMatchingChartElements("UETLIBERG", 10), std::list<int>{});
  EXPECT_EQ(chart->getMatchingChartElements("HOME", 10), std::list<int>{});
  // The program's IATA table is in use unless the caller gives another.
  EXPECT_EQ(chart->getMatchingChartElements("LHR", 10), std::list<int>{7});
  // The airport list names this airport in lower case; the table gives the identifier as filed.
  EXPECT_EQ(getICAOForIATACode("FSZ"), "RJNS");
  EXPECT_EQ(chart->getMatchingChartElements("FSZ", 10), std::list<int>{8});
}

TEST_F(PointRecordsInDatabase, CustomElementsRoundTripThroughTheirIniForm) {
  VORElement vor = filled<VORElement>();
  NDBElement ndb = filled<NDBElement>();
  WaypointElement point = filled<WaypointElement>();
  ObstructionElement obstacle = filled<ObstructionElement>();
  POIElement poi = filled<POIElement>();
  MarkElement mark = filled<MarkElement>();
  const std::vector<IChartElement*> records{&vor, &ndb, &point, &obstacle, &poi, &mark};
  std::unique_ptr<ExtendedChart> chart = home.open();
  for (IChartElement* record : records) {
    IniFile ini;
    record->writeToIni(&ini);
    // The result is the index of the new element, and 0 stands for failure. Custom elements count
    // down from -1, so they never collide with data set indexes, which start at 0.
    ASSERT_NE(chart->addCustomChartElementFromIni(&ini), 0) << record->getType();
  }
  // A record handed over as it is is stored through its own ini form.
  POIElement* handedOver = new POIElement(filled<POIElement>());
  // The test does not delete this record after handing it to the chart.
  handedOver->name = "Handed over";
  ASSERT_EQ(chart->addCustomChartElement(handedOver), -7);

  // The new chart is opened before the assignment destroys the old one, so the elements must
  // already be stored when they are added, not when a chart closes.
  chart = home.open();
  ASSERT_EQ(chart->getCustomElementCount(), 7);
  for (size_t i = 0; i < records.size(); ++i) {
    // Record 0 is element -1 and record 5 is element -6.
    IChartElement* loaded = chart->getChartElement(-static_cast<int>(i) - 1);
    ASSERT_NE(loaded, nullptr) << i;
    EXPECT_EQ(loaded->getType(), records[i]->getType());
    IniFile before;
    IniFile after;
    records[i]->writeToIni(&before);
    loaded->writeToIni(&after);
    EXPECT_EQ(after.toString(), before.toString());
  }
  IChartElement* reloaded = chart->getChartElement(-7);
  ASSERT_NE(reloaded, nullptr);
  // The short label shows no altitude, so it is asked for without a unit converter.
  EXPECT_EQ(reloaded->getIndicatedLabel(false, nullptr), "Handed over");
  // The waypoint was added third. Its name is found again after reopening, so stored custom
  // elements enter the name search too.
  EXPECT_EQ(chart->getMatchingChartElements("ABESI", 10), std::list<int>{-3});
}
