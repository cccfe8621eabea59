/*
 * Checks how the three-byte summaries of each leaf's entries are computed when a chart database is
 * opened, stored in AreaLeafesAcc.dat beside the data set and read back the next time. The fixture
 * sets up a chart home on disk, opens it while capturing the log, and compares the file, its dirty
 * marker and the staticData of the leaves. Several tests open twice, with the chart released in
 * between, to see what the second opening makes of the files the first one left. The last test
 * feeds byte strings straight to loadAreaSummaries.
 */
#include "AreaLeaf.h"
#include "AreaTable.h"
#include "ChartHome.h"
#include "DiagnosticsCapture.h"
#include "NavdbFakes.h"
#include "areaSummaries.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The value's four bytes as they lie in memory, which is how the expected files below are put
// together.
std::string int32(int32_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); }

class AreaSummariesTest : public ::testing::Test {
 protected:
  // The page must be registered before a test opens the chart, or the progress of the computation
  // would not reach it.
  AreaSummariesTest() { home.services.progressPage = &page; }

  std::string accFile(const std::string& set) const { return TempDir::read(home.path("ChartData/" + set + "/AreaLeafesAcc.dat")); }
  std::string marker(const std::string& set) const {
    // A missing marker reads as an empty string and so differs from both "0" and "1".
    return IniFile(home.path("ChartData/" + set + "/AreaLeafesAcc.dat.dirty")).get("", "dirty");
  }
  // Opens the database and returns what it logged.
  std::string openAndLog(IProgressCallback* progress = nullptr) {
    DiagnosticsCapture capture;
    // The new chart is opened completely before the assignment releases an old one. Tests that
    // open again therefore reset chart first, so that two never work on the same files.
    chart = home.open(progress);
    return capture.take();
  }
  static size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  ChartHome home;
  RecordingProgressPage page;
  // Declared last and so destroyed first, while the home and the page it was opened with still
  // exist.
  std::unique_ptr<ExtendedChart> chart;
};

}  // namespace

TEST_F(AreaSummariesTest, ComputedOnceThenLoaded) {
  home.installDataSet("a", "V", {mark("M", 8.55, 47.45), airport("P", 8.56, 47.45, 2)});
  std::string log = openAndLog();
  EXPECT_EQ(log.find("Merge Area Leafes"), std::string::npos);
  EXPECT_EQ(count(log, "Calculating static chart acceleration data...\n"), 1u);
  // Version 2, then one record: leaf 18179, two summaries, and three bytes for each. The mark
  // gives 4, 0, 0 and the airport with flags 2 gives 7, 2, 0. The explicit length of 6 is needed
  // because the bytes contain zeros.
  EXPECT_EQ(accFile("a"), int32(2) + int32(18179) + int32(2) + std::string("\x04\0\0\x07\x02\0", 6));
  EXPECT_EQ(marker("a"), "0");
  // The page is drawn once per area of the tree, nodes included, not once per element.
  EXPECT_EQ(page.renders, AreaTable::AREA_COUNT);
  EXPECT_EQ(page.lastFraction, 1.0);
  EXPECT_EQ(page.lastText,
            L"Calculating vector chart accelerating data structures for:\n\na\n\nThis will take a few minutes.\n"
            L"For best speed: Do not exit Vantrel.");
  EXPECT_FALSE(page.guiVisible);
  EXPECT_EQ(page.hidden, 1);
  EXPECT_EQ(page.shown, 1);

  chart.reset();
  log = openAndLog();
  EXPECT_EQ(log.find("Calculating"), std::string::npos);
  // Nothing was calculated this time, so these bytes come from the file, and they equal what the
  // first opening computed.
  EXPECT_EQ(static_cast<AreaLeaf*>(chart->getArea(18179))->staticData,
            (std::vector<uint8_t>{4, 0, 0, 7, 2, 0}));
}

TEST_F(AreaSummariesTest, UnusableFilesAreComputedAgain) {
  struct Case {
    const char* what;
    std::string file;
    std::string markerText;
    const char* line;
  };
  // What a sound file for the single mark looks like; each case must end with exactly this on
  // disk, whatever it started from.
  const std::string good = int32(2) + int32(18179) + int32(1) + std::string("\x04\0\0", 3);
  const Case cases[] = {
      {"marker left set", good, "dirty = 1\n", "DIRTY!!! Static Data for a\n"},
      {"version 1", int32(1) + int32(18179) + int32(1) + std::string("\x04\0\0", 3), "dirty = 0\n", "Calculating"},
      {"empty", "", "", "Calculating"},
  };
  for (const Case& c : cases) {
    ChartHome fresh;
    fresh.installDataSet("a", "V", {mark("M", 8.55, 47.45)});
    fresh.tmp.write("ChartData/a/AreaLeafesAcc.dat", c.file);
    fresh.tmp.write("ChartData/a/AreaLeafesAcc.dat.dirty", c.markerText);
    // Capturing starts after the files are in place, so the log holds the output of the opening
    // alone.
    DiagnosticsCapture capture;
    const std::unique_ptr<ExtendedChart> opened = fresh.open();
    EXPECT_NE(capture.take().find(c.line), std::string::npos) << c.what;
    EXPECT_EQ(TempDir::read(fresh.path("ChartData/a/AreaLeafesAcc.dat")), good) << c.what;
    EXPECT_EQ(IniFile(fresh.path("ChartData/a/AreaLeafesAcc.dat.dirty")).get("", "dirty"), "0") << c.what;
  }
}

TEST_F(AreaSummariesTest, ShortSummaryFilesForceAReloadThatComputesEverything) {
  home.installDataSet("a", "V", {mark("M", 8.55, 47.45), mark("N", 8.56, 47.45)});
  home.installDataSet("b", "V", {mark("O", 9.55, 47.45)});
  openAndLog();
  chart.reset();
  // Taken from a real first opening, which also leaves the marker at 0. The damaged files below
  // are therefore read, not discarded at once as dirty.
  const std::string complete = accFile("a");
  struct Case {
    const char* what;
    std::string file;
  };
  const Case cases[] = {
      {"one summary short", int32(2) + int32(18179) + int32(1) + std::string("\x04\0\0", 3)},
      {"count beyond the file", int32(2) + int32(18179) + int32(1000) + std::string("\x04\0\0", 3)},
      {"cut inside a record", complete.substr(0, complete.size() - 1)},
  };
  for (const Case& c : cases) {
    home.tmp.write("ChartData/a/AreaLeafesAcc.dat", c.file);
    CountingProgress progress;
    const std::string log = openAndLog(&progress);
    EXPECT_EQ(progress.steps, 6) << c.what;
    EXPECT_NE(log.find("Area summaries incomplete"), std::string::npos) << c.what;
    // The second pass computes the summaries of both data sets.
    EXPECT_EQ(count(log, "Calculating static chart acceleration data"), 2u) << c.what;
    EXPECT_EQ(accFile("a"), complete) << c.what;
    // Two entries at three bytes each. Anything kept from the damaged file would make this longer
    // than six.
    EXPECT_EQ(static_cast<AreaLeaf*>(chart->getArea(18179))->staticData.size(), 6u) << c.what;
    chart.reset();
  }
}

TEST_F(AreaSummariesTest, OnlyTheDataSetsOwnEntriesAreWritten) {
  // Custom elements have negative indices and belong to no data set, so their summaries must not
  // get into a data set's file.
  home.writeCustom(-1, markIni("MINE", 8.57, 47.45));
  home.installDataSet("a", "V", {airport("A", 8.55, 47.45), airport("B", 9.55, 47.45)});
  openAndLog();
  // The custom element's entry stands first in its leaf with its summary; the file holds the data
  // set's entries of the two leaves it touches, and nothing for the rest.
  EXPECT_EQ(static_cast<AreaLeaf*>(chart->getArea(18179))->elements, (std::vector<int>{-1, 0}));
  // A rectangle shrunk to one point. It lies clear of the leaf edges, so the list holds a single
  // leaf and front() is that one.
  const int other = chart->getOverlappingLeafes({9.55, 47.45}, {9.55, 47.45}).front();
  EXPECT_EQ(accFile("a"), int32(2) + int32(18179) + int32(1) + std::string("\x07\0\0", 3) + int32(other) +
                              int32(1) + std::string("\x07\0\0", 3));
}

TEST_F(AreaSummariesTest, UnreadableRecordsGetTheUnreadableSummary) {
  home.installDataSet("a", "V", {mark("M", 8.55, 47.45), mark("N", 8.56, 47.45)});
  std::string elements = TempDir::read(home.path("ChartData/a/Elements.dat"));
  // Spoils the first byte of element 0, so that its record can no longer be loaded.
  elements[0] = 10;
  home.tmp.write("ChartData/a/Elements.dat", elements);
  const std::string log = openAndLog();
  EXPECT_NE(log.find("Something is wrong with the SubChart. Could not load element: 0 (0)\n"), std::string::npos);
  // The unreadable entry still takes up its three bytes. Left out, it would shift the summary of
  // element 1 into its place, since summaries are matched to entries by position.
  EXPECT_EQ(static_cast<AreaLeaf*>(chart->getArea(18179))->staticData,
            (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 4, 0, 0}));
}

TEST_F(AreaSummariesTest, AFailedWriteIsReportedAndStaysDirty) {
  home.installDataSet("a", "V", {mark("M", 8.55, 47.45)});
  // A directory under the file's name makes every attempt to write the file fail.
  mkdir(home.path("ChartData/a/AreaLeafesAcc.dat").c_str(), 0755);
  std::string log = openAndLog();
  EXPECT_NE(log.find("Could not write the summary file " + home.path("ChartData/a/AreaLeafesAcc.dat")),
            std::string::npos);
  // The marker goes back to 0 only after a successful write, so the next opening knows that it has
  // to compute again.
  EXPECT_EQ(marker("a"), "1");
  // The summaries in memory are complete all the same.
  EXPECT_EQ(static_cast<AreaLeaf*>(chart->getArea(18179))->staticData, (std::vector<uint8_t>{4, 0, 0}));
  chart.reset();
  log = openAndLog();
  EXPECT_NE(log.find("DIRTY!!! Static Data for a\n"), std::string::npos);
}

TEST(AreaSummaryFile, Records) {
  struct Case {
    const char* what;
    std::string file;
    SummaryFile result;
    std::vector<uint8_t> leaf7;
  };
  const Case cases[] = {
      {"one record", int32(2) + int32(7) + int32(1) + "abc", SummaryFile::COMPLETE, {'a', 'b', 'c'}},
      {"a node's summaries are skipped", int32(2) + int32(6) + int32(1) + "xyz" + int32(7) + int32(1) + "abc",
       SummaryFile::COMPLETE, {'a', 'b', 'c'}},
      {"version 1", int32(1) + int32(7) + int32(1) + "abc", SummaryFile::UNUSABLE, {}},
      {"no version", "", SummaryFile::UNUSABLE, {}},
      {"negative count", int32(2) + int32(7) + int32(1) + "abc" + int32(7) + int32(-1), SummaryFile::MALFORMED, {'a', 'b', 'c'}},
      {"leaf index past the tree", int32(2) + int32(431576) + int32(0), SummaryFile::MALFORMED, {}},
      {"header cut short", int32(2) + int32(7), SummaryFile::MALFORMED, {}},
  };
  static AreaTable table;
  for (const Case& c : cases) {
    auto* leaf = static_cast<AreaLeaf*>(table.get(7));
    // The table serves all cases, so bytes from the case before have to go first.
    leaf->staticData.clear();
    std::istringstream in(c.file);
    EXPECT_EQ(loadAreaSummaries(in, table), c.result) << c.what;
    EXPECT_EQ(leaf->staticData, c.leaf7) << c.what;
  }
}
