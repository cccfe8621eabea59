/*
 * Runs records through the whole chart database: they are written to a data set on disk, the
 * database is opened over it, and the elements are fetched again by index, name and place. The
 * fixture holds the home directory and the services, and a test changes the services before it
 * opens the chart. Records from the data set get indexes from 0 in the order they were added,
 * while custom elements from ini forms get -1, -2 and so on. Damaged bytes and unknown types are
 * tried as well.
 */
#include "AirportElement.h"
#include "AirspaceElement.h"
#include "AirwayElement.h"
#include "AreaLeaf.h"
#include "ChartHome.h"
#include "GroundGeometryElement.h"
#include "MarkElement.h"
#include "RealRecords.h"
#include "elementIndex.h"
#include "emptyRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <memory>
#include <sstream>
#include <string>

namespace {

class RecordsInDatabaseTest : public ::testing::Test {
 protected:
  // The real records of airports, airspaces, airways and ground geometry.
  RecordsInDatabaseTest() {
    home.services.makeRecord = realRecordsFor(
        {IChartElement::AIRSPACE, IChartElement::AIRWAY_SEGMENT, IChartElement::AIRPORT, IChartElement::GROUNDGEOMETRY});
  }

  // Writes the records as one data set and opens the database over it.
  std::unique_ptr<ExtendedChart> openWith(const std::vector<IChartElement*>& records) {
    // The set has to be finished and described before home.open() looks for it. The check on
    // finish() is an EXPECT because ASSERT macros cannot be used in a function that returns a
    // value.
    ChartDataSetWriter writer(home.path("ChartData/set"));
    for (IChartElement* record : records) writer.add(record);
    EXPECT_TRUE(writer.finish());
    home.describe("set", "V", "set");
    return home.open();
  }

  ChartHome home;
};

bool contains(const std::list<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// The summary that the database keeps for the element in the leaf that holds its position.
std::string leafSummaryOf(ExtendedChart& chart, int index, const ChartPosition& at) {
  // The same position serves as both corners, so the search box is a single point. Summaries run
  // parallel to the elements of a leaf: entry i of one belongs to entry i of the other. The length
  // of 3 is given because a summary may hold zero bytes, which would end a C string early. An
  // element found in no leaf gives an empty string.
  for (const int leafIndex : chart.getOverlappingLeafes(at, at)) {
    auto* leaf = static_cast<AreaLeaf*>(chart.getArea(leafIndex));
    for (size_t i = 0; i < leaf->elements.size(); ++i) {
      if (leaf->elements[i] == index) return std::string(reinterpret_cast<char*>(leaf->getSummary(i)), 3);
    }
  }
  return "";
}

}  // namespace

TEST_F(RecordsInDatabaseTest, RecordsLoadAndAreFoundByNameAndPlace) {
  AirportElement frankfurt;
  frankfurt.position = {8.57, 50.03};
  frankfurt.ident = "EDDF";
  frankfurt.name = "Frankfurt/Main";
  frankfurt.remarks = std::string("\x02") + "i=FRA";
  frankfurt.runways = {Runway()};
  AirspaceElement cta;
  cta.airspaceClass = "TSA";
  cta.bottom = 1000;
  cta.vertices = {{8.0, 50.0}, {9.0, 50.0}, {9.0, 51.0}};
  AirwayElement airway;
  airway.name = "UL607";
  airway.start = {8.0, 50.5};
  airway.end = {9.0, 50.5};
  airway.lowAltUsage = true;
  GroundGeometryElement apron;
  apron.name = "Apron";
  apron.vertices = {{8.56, 50.04}, {8.57, 50.04}};

  // The order here fixes the indexes used below: airport 0, airspace 1, airway 2, apron 3.
  const std::unique_ptr<ExtendedChart> chart = openWith({&frankfurt, &cta, &airway, &apron});
  ASSERT_EQ(chart->getStaticElementCount(), 4);
  auto* airport = dynamic_cast<AirportElement*>(chart->getChartElement(0));
  ASSERT_NE(airport, nullptr);
  EXPECT_EQ(airport->name, "Frankfurt/Main");
  // The default runway is stored with the record, but the sketch does not draw it.
  EXPECT_EQ(airport->getSketch()->getRunwaySketchCount(), 0);
  EXPECT_NE(dynamic_cast<AirspaceElement*>(chart->getChartElement(1)), nullptr);
  EXPECT_NE(dynamic_cast<AirwayElement*>(chart->getChartElement(2)), nullptr);
  EXPECT_NE(dynamic_cast<GroundGeometryElement*>(chart->getChartElement(3)), nullptr);

  // The airport answers to its ident, its full name, the part after the slash, and the code held
  // under "i" in the extension of its remarks. The stored name is mixed case, the query upper
  // case.
  for (const char* name : {"EDDF", "FRANKFURT/MAIN", "MAIN", "FRA"}) {
    EXPECT_EQ(chart->getMatchingChartElements(name, 1), std::list<int>{0}) << name;
  }
  EXPECT_TRUE(chart->getMatchingChartElements("UL607", 10).empty());
  EXPECT_TRUE(chart->getMatchingChartElements("APRON", 10).empty());
  // The point also lies inside the airspace triangle, yet the airport alone is returned.
  EXPECT_EQ(chart->findChartElementsInVicinity({8.571, 50.031}, 1, true, true), std::list<int>{0});
  EXPECT_EQ(leafSummaryOf(*chart, 0, frankfurt.position), std::string("\x07\x00\x00", 3));
  EXPECT_EQ(leafSummaryOf(*chart, 1, {8.0, 50.0}), std::string("\x00\x5B\xE1", 3));
  // Asked at the midpoint of the airway, between longitudes 8.0 and 9.0, not at one of its ends.
  EXPECT_EQ(leafSummaryOf(*chart, 2, {8.5, 50.5}), std::string("\x01\x02\x00", 3));
}

TEST_F(RecordsInDatabaseTest, DamagedRecordsYieldNothing) {
  AirportElement good;
  good.ident = "GOOD";
  ChartDataSetWriter writer(home.path("ChartData/set"));
  writer.add(&good);
  std::ostringstream bytes;
  good.write(bytes);
  // The same airport with its runway count raised: the reader would run past the record.
  std::string damaged = bytes.str();
  // The count is little-endian, so setting its low byte makes it 5. Five runways need at least 5 *
  // 96 = 480 bytes, and none follow.
  damaged[4 + 16 + 4] = 5;
  writer.addRaw(damaged, &good);
  ASSERT_TRUE(writer.finish());
  home.describe("set", "V", "set");
  const std::unique_ptr<ExtendedChart> chart = home.open();
  // The damaged neighbour must not stop the intact record from loading.
  EXPECT_NE(chart->getChartElement(0), nullptr);
  EXPECT_EQ(chart->getChartElement(1), nullptr);
}

TEST_F(RecordsInDatabaseTest, CustomRecordsFromTheirIniForms) {
  const std::unique_ptr<ExtendedChart> chart = openWith({});
  IniFile airportForm;
  airportForm.setFromString("Type = AIRPORT\nIdent = XXAB\nName = Home Strip\nLong = 9.1\nLat = 48.7\n"
                            "RunCnt = 1\n[Run0]\nLen = 1800\nDir = 70\nName0 = 07\n");
  // The data set is empty, so the element can come from the form alone. The index is asserted
  // because the lookups below rely on -1.
  const int index = chart->addCustomChartElementFromIni(&airportForm);
  ASSERT_EQ(index, -1);
  EXPECT_EQ(chart->getMatchingChartElements("HOME", 1), std::list<int>{-1});
  auto* airport = dynamic_cast<AirportElement*>(chart->getChartElement(-1));
  ASSERT_NE(airport, nullptr);
  EXPECT_EQ(airport->runways.at(0).length, 1800);
  EXPECT_EQ(airport->getSketch()->getRunwaySketchCount(), 1);

  IniFile airspaceForm;
  AirspaceElement zone;
  zone.airspaceClass = "CTR";
  zone.vertices = {{9.0, 48.6}, {9.2, 48.6}, {9.2, 48.8}};
  // The form comes from the record's own writer, so this also checks that the database can read
  // what writeToIni() produces.
  zone.writeToIni(&airspaceForm);
  EXPECT_EQ(chart->addCustomChartElementFromIni(&airspaceForm), -2);
  EXPECT_TRUE(contains(chart->findChartElementsInVicinity({9.0, 48.6}, 1, false, false), -2));
}

TEST(EmptyRecords, OneOfEveryTypeAndNoneForOtherValues) {
  for (int type = 0; type < IChartElement::TYPE_COUNT; ++type) {
    // The caller owns the record that makeEmptyRecord() returns.
    const std::unique_ptr<IChartElement> record(makeEmptyRecord(type));
    ASSERT_NE(record, nullptr) << type;
    EXPECT_EQ(record->getType(), type);
  }
  EXPECT_EQ(makeEmptyRecord(-1), nullptr);
  EXPECT_EQ(makeEmptyRecord(IChartElement::TYPE_COUNT), nullptr);
}

// The database reads data sets and custom element forms into records of its own: the element
// factories, which the screens bring, are not asked.
TEST_F(RecordsInDatabaseTest, RecordsNeedNoFactories) {
  // Undoes the fixture's set-up before the chart is opened; with no maker and no factories, the
  // records can come from the database alone.
  home.services.factories.clear();
  home.services.makeRecord = nullptr;
  AirportElement field;
  field.ident = "EDXY";
  const std::unique_ptr<ExtendedChart> chart = openWith({&field});
  auto* airport = dynamic_cast<AirportElement*>(chart->getChartElement(0));
  ASSERT_NE(airport, nullptr);
  EXPECT_EQ(airport->ident, "EDXY");
  IniFile markForm;
  markForm.setFromString("Type = MARK\nName = Pond\nLong = 9.1\nLat = 48.7\n");
  ASSERT_EQ(chart->addCustomChartElementFromIni(&markForm), -1);
  EXPECT_NE(dynamic_cast<MarkElement*>(chart->getChartElement(-1)), nullptr);
  IniFile unknownForm;
  unknownForm.setFromString("Type = RIVER\n");
  // A refused form gives 0, which is no custom index, since those are negative. It must not be
  // used for a lookup: index 0 is the airport here.
  EXPECT_EQ(chart->addCustomChartElementFromIni(&unknownForm), 0);
}
