/*
 * Checks the database as a whole: opening a home, numbering data sets, serving records through the
 * cache, searching by name and area, and reporting damaged data. An element number is the data set
 * number times 0x800000 plus the record number, so 0x800000 is the first record of the second data
 * set, while negative numbers are custom elements. Most tests install data sets, then damage a
 * file or set a service, and open the chart last. Recorded notices and captured diagnostics show
 * what the user and the log are told.
 */
#include "AreaLeaf.h"
#include "ChartHome.h"
#include "DiagnosticsCapture.h"
#include "NavdbFakes.h"
#include "elementIndex.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <irrlicht.h>
#include <unistd.h>

#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

class ExtendedChartTest : public ::testing::Test {
 protected:
  ChartHome home;
};

// For results whose order is not part of what is tested; the sorted list can be compared as a set.
std::list<int> sorted(std::list<int> list) {
  list.sort();
  return list;
}

}  // namespace

TEST_F(ExtendedChartTest, ServesRecordsThroughTheCache) {
  home.installDataSet("alps", "V", {airport("LSZH", 8.55, 47.45), mark("HILL", 8.6, 47.3)});
  CountingProgress progress;
  const std::unique_ptr<ExtendedChart> chart = home.open(&progress);
  EXPECT_EQ(progress.steps, 3);
  EXPECT_EQ(chart->getStaticElementCount(), 2);
  EXPECT_EQ(chart->getName(), "Extended Chart");
  EXPECT_FALSE(chart->Sync());
  EXPECT_TRUE(chart->doesAreaTreeContainCustomElements());

  // Compared as a difference, so the test does not depend on requests made during opening.
  const unsigned int misses = chart->getElementCacheMissCount();
  IChartElement* first = chart->getChartElement(1);
  EXPECT_EQ(nameOf(first), "HILL");
  EXPECT_EQ(chart->getChartElement(1), first);
  // Two requests and one miss: the second was answered from the cache with the same object.
  EXPECT_EQ(chart->getElementCacheMissCount(), misses + 1);

  // Records of a data set that does not exist, or beyond the records, are nothing and cost a miss each.
  EXPECT_EQ(chart->getChartElement(0x800000), nullptr);
  EXPECT_EQ(chart->getChartElement(2), nullptr);
  EXPECT_EQ(chart->getElementCacheMissCount(), misses + 3);
}

TEST_F(ExtendedChartTest, AreasAndFactories) {
  const std::unique_ptr<ExtendedChart> chart = home.open();
  // Area 431575 is the last one and its eastern edge closes the circle at 360 degrees. The valid
  // numbers are 0 to 431575.
  EXPECT_EQ(chart->getArea(431575)->getSEEdge().longitude, 360.0);
  EXPECT_EQ(chart->getArea(431576), nullptr);
  EXPECT_EQ(chart->getArea(-1), nullptr);
  // The element type is the index into the factory table, so 10 is one past the end and has to be
  // checked before the access.
  EXPECT_EQ(chart->getChartElementFactory(IChartElement::POI), home.factories.table()[9]);
  EXPECT_EQ(chart->getChartElementFactory(static_cast<IChartElement::Type>(10)), nullptr);
  EXPECT_EQ(chart->getChartElementFactory(static_cast<IChartElement::Type>(-1)), nullptr);
  EXPECT_EQ(chart->getStaticElementCount(), 0);
  EXPECT_EQ(chart->getUsableDataSetCount(), 0);
  EXPECT_EQ(chart->getChartElement(0), nullptr);
  EXPECT_EQ(chart->getMatchingChartElements("", 10), std::list<int>{});
}

TEST_F(ExtendedChartTest, VendorsAndDataSetNumbers) {
  // Sorted without regard to case: "alps" before "Bavaria" although 'B' < 'a'.
  home.installDataSet("Bavaria", "Second", {mark("B0", 11.5, 48.1)});
  home.installDataSet("alps", "Second", {mark("A0", 8.5, 47.1)});
  home.installDataSet("other", "First", {mark("F0", 1.5, 47.1)});

  home.preferVendor("Second");
  std::unique_ptr<ExtendedChart> chart = home.open();
  // Numbers follow the sorted names within the vendor: alps is 0 and Bavaria is 1, although
  // Bavaria was installed first.
  EXPECT_EQ(nameOf(chart->getChartElement(0)), "A0");
  EXPECT_EQ(nameOf(chart->getChartElement(0x800000)), "B0");
  // The data set of the vendor "First" is on disk too, but it gets no number while "Second" is
  // current.
  EXPECT_EQ(chart->getChartElement(2 * 0x800000), nullptr);
  EXPECT_EQ(chart->getStaticElementCount(), 2);
  EXPECT_EQ(chart->getUsableDataSetCount(), 2);
  chart.reset();

  // A preferred vendor without data sets: the first by name.
  home.preferVendor("Nobody");
  chart = home.open();
  // "First" sorts before "Second", so its only data set becomes number 0.
  EXPECT_EQ(nameOf(chart->getChartElement(0)), "F0");
  EXPECT_EQ(chart->getChartElement(0x800000), nullptr);
  EXPECT_EQ(chart->getUsableDataSetCount(), 1);
}

TEST_F(ExtendedChartTest, MissingDataIniIsReportedAndLoadingGoesOn) {
  home.installDataSet("alps", "V", {mark("A0", 8.5, 47.1)});
  // The home writes an empty data.ini when it is constructed, so it has to be taken away again.
  std::remove(home.path("data/data.ini").c_str());
  DiagnosticsCapture capture;
  const std::unique_ptr<ExtendedChart> chart = home.open();
  // The message is only a report: no preferred vendor is known then, and the data set opens all
  // the same.
  EXPECT_NE(capture.take().find("File does not exist: " + home.path("data/data.ini")), std::string::npos);
  EXPECT_EQ(nameOf(chart->getChartElement(0)), "A0");
}

TEST_F(ExtendedChartTest, NameSearch) {
  home.installDataSet("a", "V", {airport("EDDF", 8.57, 50.03), airport("edds", 9.22, 48.69)});
  home.installDataSet("b", "V", {airport("LSZH", 8.55, 47.45), airport("EDDM", 11.79, 48.35)});
  // The second entry leads to a name that no data set has, the third to one stored in lower case
  // as "edds".
  const std::unordered_map<std::string, std::string> iata{{"ZRH", "LSZH"}, {"XXX", "NONE"}, {"STR", "EDDS"}};
  home.services.iataToIcao = &iata;
  home.writeCustom(-1, markIni("eddhome", 8.6, 50.1));
  const std::unique_ptr<ExtendedChart> chart = home.open();

  const int b = 0x800000;
  // Matches by the beginning of the name, across custom elements and both data sets. Stored names
  // count in upper case, so "edds" and "eddhome" are found too.
  EXPECT_EQ(sorted(chart->getMatchingChartElements("EDD", 10)), (std::list<int>{-1, 0, 1, b + 1}));
  // The query is no name itself but a key of the table, so LSZH is searched in its place.
  EXPECT_EQ(chart->getMatchingChartElements("ZRH", 10), std::list<int>{b});
  EXPECT_EQ(chart->getMatchingChartElements("STR", 10), std::list<int>{1});
  EXPECT_EQ(chart->getMatchingChartElements("XXX", 10), std::list<int>{});
  // The query is not converted: a caller has to pass it in upper case.
  EXPECT_EQ(chart->getMatchingChartElements("lszh", 10), std::list<int>{});
  // With more names below than the limit, only the names equal to the query.
  EXPECT_EQ(chart->getMatchingChartElements("EDD", 3), std::list<int>{});
  // An exact match is returned even with a limit of 0.
  EXPECT_EQ(chart->getMatchingChartElements("EDDHOME", 0), std::list<int>{-1});
}

TEST_F(ExtendedChartTest, RefusedDataSetsKeepTheirNumberAndTheRestLoads) {
  home.installDataSet("a", "V", {mark("A0", 8.5, 47.1)});
  home.installDataSet("b", "V", {mark("B0", 8.6, 47.1)});
  home.installDataSet("c", "V", {mark("C0", 8.7, 47.1)});
  // The length is given because the bytes contain zeros, at the first of which a plain C string
  // would end.
  home.tmp.write("ChartData/b/ElementOffsets.dat", std::string("\x02\0\0\0\x02\0\0\0\x0A\0\0\0\x05\0\0\0", 16));
  DiagnosticsCapture capture;
  const std::unique_ptr<ExtendedChart> chart = home.open();
  const std::string messages = capture.take();
  EXPECT_NE(messages.find("Monotony in offsets broken! Bad data!\n"), std::string::npos);
  EXPECT_EQ(messages.find("Something is wrong"), std::string::npos);
  // c stays number 2 although b was refused. If the numbers closed up, an element number would
  // change its meaning with the state of another data set.
  EXPECT_EQ(nameOf(chart->getChartElement(2 * 0x800000)), "C0");
  EXPECT_EQ(chart->getChartElement(0x800000), nullptr);
  // Its names and leaves are not read.
  EXPECT_EQ(chart->getMatchingChartElements("B0", 10), std::list<int>{});
  EXPECT_EQ(chart->findChartElementsInVicinity({8.6, 47.1}, 1, false, false), std::list<int>{});
  // Counts A0 and C0; the record of the refused data set is left out.
  EXPECT_EQ(chart->getStaticElementCount(), 2);
}

TEST_F(ExtendedChartTest, AVendorHoldsAtMost256DataSets) {
  // Every description names the same data set, whose summaries the first opening computes.
  home.installDataSet("one", "V", {mark("M", 8.5, 47.1)}, "s1000");
  home.open();
  // Adds s1001 to s1256 to the existing s1000, which makes 257 descriptions, so the last by name,
  // s1256, is the one ignored.
  for (int i = 1; i <= MAX_DATA_SETS_PER_VENDOR; ++i) home.describe("s" + std::to_string(1000 + i), "V", "one");
  DiagnosticsCapture capture;
  const std::unique_ptr<ExtendedChart> chart = home.open();
  const std::string messages = capture.take();
  EXPECT_NE(messages.find("Chart data set ignored, its vendor has 256 data sets already: " +
                          home.path("ChartData/s1256.sci")),
            std::string::npos);
  // Looks for a second "ignored" behind the first, as only one description is over the limit.
  EXPECT_EQ(messages.find("ignored", messages.find("ignored") + 1), std::string::npos);
  EXPECT_EQ(chart->getStaticElementCount(), 256);
  // The highest number, 255 * 0x800000 = 2139095040, still fits a signed 32-bit int. Data set 256
  // would begin at 2147483648 and overflow, so the limit cannot be raised without changing the
  // numbering.
  EXPECT_EQ(nameOf(chart->getChartElement(255 * 0x800000)), "M");
  // The same record is found once under each of the 256 data set numbers, as equal names are not
  // merged.
  EXPECT_EQ(chart->getMatchingChartElements("M", 1000).size(), 256u);
}

TEST_F(ExtendedChartTest, OutdatedFormatIsToldOnce) {
  home.installDataSet("a", "V", {mark("A0", 8.5, 47.1)});
  home.installDataSet("b", "V", {mark("B0", 8.6, 47.1)});
  home.tmp.write("ChartData/a/ElementOffsets.dat", std::string("\x03\0\0\0\0\0\0\0", 8));
  home.tmp.write("ChartData/b/ElementOffsets.dat", std::string("\x03\0\0\0\0\0\0\0", 8));
  RecordingNotices notices;
  home.services.notices = &notices;
  const std::unique_ptr<ExtendedChart> chart = home.open();
  // Both data sets are refused in this opening, yet the vector holds a single box.
  EXPECT_EQ(notices.boxes, std::vector<std::wstring>{L"Error: Chart data and/or Vantrel Update required.\n"});
  EXPECT_EQ(chart->getChartElement(0), nullptr);
}

TEST_F(ExtendedChartTest, ACutRecordIsToldOnceAndNotListed) {
  home.installDataSet("a", "V", {airport("EDDF", 8.57, 50.03), airport("EDDS", 9.22, 48.69)});
  home.installDataSet("b", "V", {airport("LSZH", 8.55, 47.45)});
  // The record file cut in the middle of its last record, as a download that broke off leaves it.
  const std::string records = TempDir::read(home.path("ChartData/a/Elements.dat"));
  // Only the last record loses bytes, so record 0 has to stay readable.
  home.tmp.write("ChartData/a/Elements.dat", records.substr(0, records.size() - 6));
  RecordingNotices notices;
  home.services.notices = &notices;
  DiagnosticsCapture capture;
  const std::unique_ptr<ExtendedChart> chart = home.open();
  ASSERT_EQ(notices.boxes.size(), 1u);
  EXPECT_NE(notices.boxes[0].find(L"\na: record 1 cannot be read"), std::wstring::npos);
  // The undamaged data set must not be named, or the user would install it again for nothing.
  EXPECT_EQ(notices.boxes[0].find(L"\nb:"), std::wstring::npos);
  // Nothing lists what cannot be read; the rest of the data set is there.
  EXPECT_EQ(chart->getMatchingChartElements("EDDS", 10), std::list<int>{});
  EXPECT_EQ(chart->getMatchingChartElements("EDDF", 10), std::list<int>{0});
  EXPECT_EQ(chart->getChartElement(1), nullptr);
  // Taken after the searches and the direct request, so that a repeated message from any of them
  // would show up in the log.
  const std::string log = capture.take();
  const std::string line = "Chart data set \"a\" is damaged: record 1 cannot be read\n";
  const size_t told = log.find(line);
  ASSERT_NE(told, std::string::npos);
  EXPECT_EQ(log.find("is damaged", told + line.size()), std::string::npos);  // once, however often it is asked for
  EXPECT_EQ(notices.boxes.size(), 1u);
}

TEST_F(ExtendedChartTest, FreeingMemoryClearsAndShrinksTheCache) {
  home.installDataSet("alps", "V", {mark("A0", 8.5, 47.1), mark("A1", 8.6, 47.1)});
  // The fake terrain and the notices are declared before the chart, so they are still there when
  // the chart is destroyed.
  FakeTerrainFactory terrain;
  RecordingNotices notices;
  home.services.terrainFactory = &terrain;
  home.services.notices = &notices;
  const std::unique_ptr<ExtendedChart> chart = home.open();
  ASSERT_NE(terrain.created, nullptr);
  EXPECT_EQ(chart->getTerrainManager(), terrain.created);
  EXPECT_EQ(terrain.directory, home.path("Terrain/"));
  EXPECT_TRUE(terrain.check);
  EXPECT_EQ(terrain.treeType, 0);
  EXPECT_EQ(terrain.size, 22);

  chart->getChartElement(0);
  chart->getChartElement(1);
  // Both records are cached by now, so any further miss comes from the clearing.
  const unsigned int misses = chart->getElementCacheMissCount();
  chart->OnMustFreeMemory();
  // A tenth of the capacity goes with each call: 100000 becomes 90000, and the second call below
  // makes it 81000.
  EXPECT_EQ(chart->getElementCacheCapacity(), 90000);
  EXPECT_EQ(notices.states, std::vector<std::wstring>{L"Please wait: Device has low memory. Clearing caches..."});
  // The terrain thread is asked to pause and afterwards to go on. Without the second request it
  // would stay paused.
  EXPECT_EQ(terrain.created->requests, (std::vector<bool>{true, false}));
  EXPECT_EQ(terrain.created->pauseWaits, 1) << "the tiles are dropped once the thread is paused";
  EXPECT_EQ(terrain.created->freed, 1);
  chart->getChartElement(0);
  chart->getChartElement(1);
  // Both records have to be read again, since the cache was emptied as well as made smaller.
  EXPECT_EQ(chart->getElementCacheMissCount(), misses + 2);
  chart->OnMustFreeMemory();
  EXPECT_EQ(chart->getElementCacheCapacity(), 81000);

  chart->deleteCache();
  // deleteCache empties the cache but leaves its size alone, unlike the low memory call.
  EXPECT_EQ(chart->getElementCacheCapacity(), 81000);
  chart->getChartElement(0);
  EXPECT_EQ(chart->getElementCacheMissCount(), misses + 3);
}

TEST_F(ExtendedChartTest, TheWindowIsKeptResponsiveWhileLoading) {
  home.installDataSet("alps", "V", {mark("A0", 8.5, 47.1)});
  int turns = 0;
  home.services.keepResponsive = [&turns] { ++turns; };
  const std::unique_ptr<ExtendedChart> chart = home.open();
  EXPECT_EQ(nameOf(chart->getChartElement(0)), "A0");
  // Only asks that the callback runs at all, because the number of turns depends on how loading is
  // divided.
  EXPECT_GT(turns, 0);
}

TEST_F(ExtendedChartTest, AreaQueriesSeeDataSetsAndSummaries) {
  home.installDataSet("a", "V",
                      {airport("NEAR", 8.56, 47.45), mark("MARK", 8.555, 47.45),
                       airport("HELI", 8.552, 47.45, SamplePointElement::HELIPORT | SamplePointElement::PRIVATE_USE)});
  home.installDataSet("b", "V", {airport("FAR", 8.6, 47.45)});
  const std::unique_ptr<ExtendedChart> chart = home.open();
  // HELI at 8.552 is the nearest of the four, yet it is missing from both results. With the third
  // argument true MARK is left out as well.
  EXPECT_EQ(chart->findChartElementsInVicinity({8.55, 47.45}, 6, true, true), (std::list<int>{0, 0x800000}));
  // The order is by distance from 8.55: MARK at 8.555, NEAR at 8.56 and then FAR at 8.6 from the
  // second data set.
  EXPECT_EQ(chart->findChartElementsInVicinity({8.55, 47.45}, 6, false, true), (std::list<int>{1, 0, 0x800000}));
  // The unchecked cast holds only because this number belongs to a leaf, the one that contains all
  // four positions.
  auto* leaf = static_cast<AreaLeaf*>(chart->getArea(18179));
  // The leaf joins the records of both data sets and lists HELI too, so leaving it out is the work
  // of the query.
  EXPECT_EQ(leaf->elements, (std::vector<int>{0, 1, 2, 0x800000}));
  EXPECT_EQ(leaf->staticData, (std::vector<uint8_t>{7, 0, 0, 4, 0, 0, 7, 3, 0, 7, 0, 0}));
}

TEST_F(ExtendedChartTest, CutNameAndAreaFilesAreToldWithTheDataSet) {
  // Pairs a file to be cut with the line the notice must contain about it.
  struct Case {
    const char* file;
    const wchar_t* told;
  };
  const Case cases[] = {
      {"Names.dat", L"\na: its name file Names.dat cannot be read, so the search finds none of its names"},
      {"AreaLeafes.dat", L"\na: its area file AreaLeafes.dat cannot be read whole, so the map lacks elements it lists"},
      // Its summaries are computed anew, so nothing is left out, but the installation is damaged.
      {"AreaLeafesAcc.dat", L"\na: its summary file AreaLeafesAcc.dat was cut; the summaries were computed anew"},
  };
  for (const Case& c : cases) {
    // A new home for each case, so that the damage of one does not show up in the next.
    ChartHome fresh;
    fresh.installDataSet("a", "V", {airport("EDDF", 8.57, 50.03), airport("EDDS", 9.22, 48.69)});
    fresh.installDataSet("b", "V", {airport("LSZH", 8.55, 47.45)});
    // The first opening writes the summaries; the file is then cut as a download that broke off leaves it.
    fresh.open();
    const std::string bytes = TempDir::read(fresh.path(std::string("ChartData/a/") + c.file));
    // Also guards the subtraction below, which would wrap around for a file shorter than three
    // bytes.
    ASSERT_GT(bytes.size(), 8u) << c.file;
    fresh.tmp.write(std::string("ChartData/a/") + c.file, bytes.substr(0, bytes.size() - 3));
    RecordingNotices notices;
    fresh.services.notices = &notices;
    const std::unique_ptr<ExtendedChart> chart = fresh.open();
    // The name file is read at the first search, and told then.
    EXPECT_EQ(chart->getMatchingChartElements("LSZH", 10), std::list<int>{0x800000}) << c.file;
    // The same search once more: a damaged name file must not bring up a second box. LSZH is in b,
    // whose names are still found.
    EXPECT_EQ(chart->getMatchingChartElements("LSZH", 10), std::list<int>{0x800000}) << c.file;
    ASSERT_EQ(notices.boxes.size(), 1u) << c.file;
    // rfind with position 0 succeeds only if the text begins with this sentence.
    EXPECT_EQ(notices.boxes[0].rfind(L"Error: Chart data damaged; what cannot be read is left out.", 0), 0u);
    EXPECT_NE(notices.boxes[0].find(c.told), std::wstring::npos) << c.file << ": " << convertWStringToUtf8String(notices.boxes[0]);
    EXPECT_EQ(notices.boxes[0].find(L"\nb:"), std::wstring::npos) << c.file;
  }
}

TEST_F(ExtendedChartTest, ADescriptionThatCannotBeReadIsToldByItsFile) {
  home.installDataSet("a", "V", {airport("EDDF", 8.57, 50.03)});
  // A description whose file is gone (a link to nowhere).
  ASSERT_EQ(symlink(home.path("nowhere/lost.sci").c_str(), home.path("ChartData/broken.sci").c_str()), 0);
  RecordingNotices notices;
  home.services.notices = &notices;
  DiagnosticsCapture capture;
  std::unique_ptr<ExtendedChart> chart = home.open();
  // No data set name can be read here, so the file name stands in its place.
  EXPECT_EQ(notices.boxes, std::vector<std::wstring>{L"Error: Chart data damaged; what cannot be read is left out. "
                                                     L"Please install these chart data again:\nbroken.sci: it cannot be read"});
  EXPECT_NE(capture.take().find("Chart data set description cannot be read: " + home.path("ChartData/broken.sci")),
            std::string::npos);
  // The data set that can be read opens under its vendor.
  EXPECT_EQ(chart->getCurrentVendorName(), "V");
  EXPECT_EQ(nameOf(chart->getChartElement(0)), "EDDF");
  chart.reset();

  // One that names nothing is told by its file too.
  home.tmp.write("ChartData/blank.sci", "");
  // Forgets the box of the first opening, so that the count below belongs to the second one alone.
  notices.boxes.clear();
  chart = home.open();
  // The broken link is still there, so two descriptions fail in this opening and share one box.
  ASSERT_EQ(notices.boxes.size(), 1u);
  EXPECT_NE(notices.boxes[0].find(L"\nblank.sci: its location is not acceptable"), std::wstring::npos);
  // A line that begins with a colon would mean that the empty name was printed instead of the
  // file.
  EXPECT_EQ(notices.boxes[0].find(L"\n:"), std::wstring::npos);
}
