/*
 * Checks how a SubChart opens a folder of binary tables and hands out its records. Helpers build
 * the tables as bytes, the fixture stores them in a temporary chart folder, and the SubChart is
 * opened from a short description. Bad input has three outcomes: a bad location or offset table
 * makes the set unusable, a bad record yields null while its neighbour still loads, and a missing
 * folder or newer format leaves a usable set without elements.
 */
#include "ChartHome.h"
#include "DiagnosticsCapture.h"
#include "SubChart.h"
#include "elementIndex.h"
#include "recordBody.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Leaving count at UINT32_MAX writes the real number of offsets. Another value makes the header
// disagree with the table, as a count of 1000000 over two offsets does below.
std::string offsetTable(std::vector<uint32_t> offsets, int32_t version = 2, uint32_t count = UINT32_MAX) {
  std::ostringstream out;
  writeUnaligned(out, version);
  writeUnaligned(out, count == UINT32_MAX ? static_cast<uint32_t>(offsets.size()) : count);
  for (const uint32_t offset : offsets) writeUnaligned(out, offset);
  return out.str();
}

std::string record(SamplePointElement element) {
  std::ostringstream out;
  element.write(out);
  return out.str();
}

std::string typeOnly(int32_t type) {
  std::ostringstream out;
  writeUnaligned(out, type);
  return out.str();
}

// Data sets written byte by byte into ChartData/<folder>, read with a database that has none of
// its own.
class SubChartTest : public ::testing::Test {
 protected:
  SubChartTest() : chart(home.open()) {}

  // The files go into ChartData/set whatever location says; location changes just the path in the
  // description. A second call overwrites both files, so a loop can reuse the folder.
  std::unique_ptr<SubChart> dataSet(const std::string& offsets, const std::string& elements, int number = 0,
                                    const std::string& location = "set") {
    home.tmp.write("ChartData/set/ElementOffsets.dat", offsets);
    home.tmp.write("ChartData/set/Elements.dat", elements);
    return open(location, number);
  }

  std::unique_ptr<SubChart> open(const std::string& location, int number = 0) {
    IniFile description;
    description.set("", "Vendor", "V");
    description.set("", "AreaName", "Alps");
    description.set("", "ChartVersion", "2024x");
    description.set("", "Location", location);
    // description ends with this call, so a SubChart has to take what it needs from it during
    // construction.
    return std::make_unique<SubChart>(chart.get(), &description, number, home.path("ChartData") + "/");
  }

  // Must be declared before chart: members are initialised in declaration order, and chart is
  // opened from home.
  ChartHome home;
  std::unique_ptr<ExtendedChart> chart;
};

}  // namespace

TEST_F(SubChartTest, DescriptionAndPaths) {
  // The trailing slash of set/ must not reach the paths below. The version text 2024x is read as
  // 2024.
  const std::unique_ptr<SubChart> set = dataSet(offsetTable({}), "", 0, "set/");
  EXPECT_EQ(set->getVendorName(), "V");
  EXPECT_EQ(set->getName(), "Alps");
  EXPECT_EQ(set->getVersion(), 2024);
  EXPECT_EQ(set->getLocation(), home.path("ChartData/set"));
  EXPECT_EQ(set->getTriePath(), home.path("ChartData/set/Names.dat"));
  EXPECT_EQ(set->getAreaLeafesPath(), home.path("ChartData/set/AreaLeafes.dat"));
  EXPECT_EQ(set->getAreaLeafesAccPath(), home.path("ChartData/set/AreaLeafesAcc.dat"));
  EXPECT_EQ(set->getElementCount(), 0u);
  EXPECT_TRUE(set->isUsable());
  EXPECT_EQ(open(home.path("ChartData/set"))->getLocation(), home.path("ChartData/set"));
}

TEST_F(SubChartTest, LocationsThatLeaveTheChartDataAreRefused) {
  // The folder outside ChartData gets a valid table, so ../data is refused for its location and
  // not for a missing file.
  home.tmp.write("data/ElementOffsets.dat", offsetTable({}));
  home.tmp.write("ChartData/set/ElementOffsets.dat", offsetTable({}));
  home.tmp.write("ChartData/set/Elements.dat", "");
  struct Case {
    std::string location;
    bool usable;
  };
  // Absolute paths are accepted inside ChartData, but a .. step is refused even where it leads
  // back inside, as in set/../set. The name ..x merely begins with two dots, and its folder being
  // absent does not make the set unusable.
  const Case cases[] = {
      {"set", true},
      {"../data", false},
      {"set/../../data", false},
      {"", false},
      {home.path("ChartData/set"), true},
      {home.path("ChartData/set/"), true},
      {home.path("data"), false},
      {home.path("ChartData/set/../set"), false},
      {"/", false},
      {"..x", true},
  };
  for (const Case& c : cases) {
    DiagnosticsCapture capture;
    const std::unique_ptr<SubChart> set = open(c.location);
    EXPECT_EQ(set->isUsable(), c.usable) << c.location;
    EXPECT_EQ(capture.take().find("refused") != std::string::npos, !c.usable) << c.location;
  }
}

TEST_F(SubChartTest, ReadsRecordsBetweenOffsets) {
  const std::string first = record(mark("FIRST", 8.5, 47.4));
  const std::string second = record(mark("SECOND", 9.5, 46.4));
  const uint32_t at = static_cast<uint32_t>(first.size());
  // A record runs from its offset to the next one, the last to the end of the file. With {0, at,
  // at}, record 0 is the first at bytes, record 1 is empty and record 2 is the rest.
  const std::unique_ptr<SubChart> set = dataSet(offsetTable({0, at, at}), first + second, 3);
  ASSERT_EQ(set->getElementCount(), 3u);
  std::unique_ptr<IChartElement> a(set->loadChartElement(0));
  std::unique_ptr<IChartElement> b(set->loadChartElement(2));
  EXPECT_EQ(nameOf(a.get()), "FIRST");
  EXPECT_EQ(nameOf(b.get()), "SECOND");
  EXPECT_EQ(b->getPosition().latitude, 46.4);
  // Equal offsets are accepted, and the empty record between them yields nothing.
  EXPECT_EQ(set->loadChartElement(1), nullptr);
  EXPECT_EQ(set->loadChartElement(3), nullptr);
  EXPECT_EQ(set->loadChartElement(-1), nullptr);
}

TEST_F(SubChartTest, StoredIndexesBecomeElementIndexes) {
  const std::unique_ptr<SubChart> set =
      dataSet(offsetTable({0}), record(SamplePointElement(IChartElement::AIRWAY_SEGMENT, "A", {}, 0, 7)), 2);
  std::unique_ptr<IChartElement> element(set->loadChartElement(0));
  ASSERT_NE(element, nullptr);
  // Data set 2 has its indexes from 2 * 0x800000 = 16777216 on, so the stored 7 becomes 16777223
  // while the record is read.
  EXPECT_EQ(static_cast<SamplePointElement*>(element.get())->getReference(), 2 * 0x800000 + 7);
  int corrected = 0;
  // Negative indexes pass unchanged. In others the bit 0x800000 is dropped before the data set's
  // base is added, so this gives the same as a plain 7.
  set->OnIndexCorrect(corrected, -4);
  EXPECT_EQ(corrected, -4);
  set->OnIndexCorrect(corrected, 7 | 0x800000);
  EXPECT_EQ(corrected, 2 * 0x800000 + 7);
}

TEST_F(SubChartTest, RecordsThatCannotBeReadYieldNothing) {
  const std::string good = record(mark("GOOD", 8.5, 47.4));
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The last two cases announce more than they hold: a length of 0x40 = 64 with two characters
  // behind it, and a count of 0x0FFFFFFF.
  const Case cases[] = {
      {"type 10", typeOnly(10) + good.substr(4)},
      {"type -1", typeOnly(-1) + good.substr(4)},
      {"shorter than its type", good.substr(0, 3)},
      {"body cut short", good.substr(0, good.size() - 1)},
      {"string longer than the body", typeOnly(4) + std::string("\x40\x00\x00\x00", 4) + "AB"},
      {"point count beyond the body", typeOnly(4) + good.substr(4, 8) + std::string("\xFF\xFF\xFF\x0F", 4)},
  };
  for (const Case& c : cases) {
    // Valid bytes follow the bad record directly, so a reader that ignored the record's end would
    // run on into them instead of failing.
    const std::unique_ptr<SubChart> set = dataSet(offsetTable({0, static_cast<uint32_t>(c.bytes.size())}), c.bytes + good);
    ASSERT_EQ(set->getElementCount(), 2u) << c.what;
    EXPECT_EQ(set->loadChartElement(0), nullptr) << c.what;
    // The data set goes on serving its other records.
    std::unique_ptr<IChartElement> after(set->loadChartElement(1));
    EXPECT_EQ(nameOf(after.get()), "GOOD") << c.what;
  }
}

TEST_F(SubChartTest, OffsetTablesThatCannotBeTrustedRefuseTheDataSet) {
  const std::string records = record(mark("A", 8.5, 47.4)) + record(mark("B", 8.5, 47.4));
  struct Case {
    const char* what;
    std::string table;
    const char* message;
  };
  const Case cases[] = {
      {"decreasing offsets", offsetTable({10, 5}), "Monotony in offsets broken! Bad data!\n"},
      {"offset past the record file", offsetTable({0, 4000}), "point past the record file"},
      {"count beyond the table", offsetTable({0, 10}, 2, 1000000), "shorter than its count"},
      {"no version", std::string("\x02\x00", 2), "empty"},
  };
  for (const Case& c : cases) {
    // Capturing has to start before the data set is opened, or messages from its construction
    // would be missed.
    DiagnosticsCapture capture;
    const std::unique_ptr<SubChart> set = dataSet(c.table, records);
    EXPECT_FALSE(set->isUsable()) << c.what;
    EXPECT_EQ(set->getElementCount(), 0u) << c.what;
    EXPECT_EQ(set->loadChartElement(0), nullptr) << c.what;
    const std::string messages = capture.take();
    EXPECT_NE(messages.find(c.message), std::string::npos) << c.what << ": " << messages;
    EXPECT_NE(messages.find("\"Alps\" refused"), std::string::npos) << c.what;
  }
}

TEST_F(SubChartTest, OtherFormatsAndMissingFiles) {
  const std::string records = record(mark("A", 8.5, 47.4));
  // Version 3 is no refusal: the set stays usable and asks for a format update, but offers no
  // elements although one offset is stored.
  const std::unique_ptr<SubChart> newer = dataSet(offsetTable({0}, 3), records);
  EXPECT_TRUE(newer->isFormatUpdateRequired());
  EXPECT_TRUE(newer->isUsable());
  EXPECT_EQ(newer->getElementCount(), 0u);
  EXPECT_EQ(newer->loadChartElement(0), nullptr);

  const std::unique_ptr<SubChart> empty = dataSet(offsetTable({}), records);
  EXPECT_FALSE(empty->isFormatUpdateRequired());
  EXPECT_EQ(empty->getElementCount(), 0u);

  const std::unique_ptr<SubChart> missing = open("nothing-here");
  EXPECT_TRUE(missing->isUsable());
  EXPECT_FALSE(missing->isFormatUpdateRequired());
  EXPECT_EQ(missing->getElementCount(), 0u);
}
