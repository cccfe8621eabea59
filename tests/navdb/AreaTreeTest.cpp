/*
 * Checks the tree of areas itself: its shape and numbering, its point tests, and how elements and
 * files get into and out of its leaves. Areas are numbered in pre-order from the root 0, and the
 * leaves are half a degree on each side. Entries arrive either one at a time through
 * updateAreaTree or in bulk from leaf files, with their summaries in separate files. Records for a
 * leaf that has not been made yet wait until the leaf is asked for, so many tests run the same
 * case with the leaf made early, late or not at all. Read-only tests share one tree, and the
 * others use scratch leaves or a table of their own.
 */
#include "AreaLeaf.h"
#include "AreaNode.h"
#include "AreaTable.h"
#include "DiagnosticsCapture.h"
#include "SamplePointElement.h"
#include "areaSummaries.h"
#include "areaTree.h"
#include "mathUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One tree for the whole program: building it is the slow part.
AreaTable& tree() {
  // Tests may read this tree but must not change its leaves, because whatever they added would
  // still be there for the next test.
  static AreaTable table;
  return table;
}

// The leaves whose test accepts the point, found by descending through every accepting child.
void collectLeaves(AreaTable& areas, int index, const ChartPosition& p, std::vector<int>& leaves) {
  IArea* area = areas.get(index);
  // A rejected area ends the search for its whole subtree, so a leaf is found only if all its
  // ancestors accept the point as well.
  if (!area->isInside(p)) return;
  if (area->isLeaf()) {
    leaves.push_back(index);
    return;
  }
  // The cast is valid because leaves have returned by now. Children are visited in numbering
  // order, so the leaves come out with rising indices, which PointTests relies on.
  for (const int child : static_cast<AreaNode*>(area)->children) collectLeaves(areas, child, p, leaves);
}

std::vector<int> leavesOf(const ChartPosition& p) {
  std::vector<int> leaves;
  collectLeaves(tree(), 0, p, leaves);
  return leaves;
}

// An area that accepts nothing and records every point it was asked about.
struct RecordingArea : IArea {
  bool isInside(ChartPosition p) override {
    asked.push_back(p);
    // Refusing every point keeps updateAreaTree going through the rest of the element's points
    // instead of stopping at a first hit.
    return false;
  }
  // As a leaf it has no children to look up, which lets the test pass a null table.
  bool isLeaf() override { return true; }
  ChartPosition getNWEdge() override { return {0, 0}; }
  ChartPosition getSEEdge() override { return {0, 0}; }
  void print() override {}
  int getParentIndex() override { return -1; }
  std::vector<ChartPosition> asked;
};

// The position the distance away from the origin towards the north.
ChartPosition northOf(const ChartPosition& origin, double metres) {
  return Vector3df642ChartPosition(origin, {0.0, 0.0, metres});
}

// AreaLeafes.dat: one version byte, then 32-bit integers. A record is the leaf's index, the number
// of entries and the entries themselves, so {7, 2, 5, 6} puts 5 and 6 into leaf 7.
std::string leafFile(const std::vector<int32_t>& fields, char version = 1) {
  std::string bytes(1, version);
  bytes.append(reinterpret_cast<const char*>(fields.data()), fields.size() * 4);
  return bytes;
}

// AreaLeafesAcc.dat: per record the leaf and its summary bytes (three per summary).
std::string summaryFile(const std::vector<std::pair<int32_t, std::string>>& records) {
  // This format has a four-byte version, so the single version byte that leafFile puts in front is
  // cut off again. The same is done for each record header below.
  std::string bytes = leafFile({2}).substr(1);
  for (const auto& record : records) {
    // The count is derived from the text, so "defghi" is written as 2 summaries. The text's length
    // must be a multiple of three.
    bytes += leafFile({record.first, static_cast<int32_t>(record.second.size() / 3)}).substr(1) + record.second;
  }
  return bytes;
}

// Merges one data set's leaf file and then its summaries. A failed ASSERT ends only this helper,
// not the test that called it, so the checks after the call still run.
void merge(AreaTable& areas, const std::string& leaves, int setNumber, const std::string& summaries) {
  std::istringstream leafIn(leaves);
  ASSERT_TRUE(mergeAreaLeafes(leafIn, setNumber, areas));
  std::istringstream summaryIn(summaries);
  ASSERT_EQ(loadAreaSummaries(summaryIn, areas), SummaryFile::COMPLETE);
}

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

AreaLeaf* leafOf(AreaTable& areas, int index) { return static_cast<AreaLeaf*>(areas.get(index)); }

// A tree whose leaves the tests change; leaves 7 and 8 start empty in every use.
struct ScratchLeaves {
  ScratchLeaves() : areas(&shared()) {
    // The table outlives each test, so the leaves the tests compare are emptied on every
    // construction. Other leaves may still hold entries from earlier tests.
    for (const int index : {7, 8, 18179}) {
      leaf(index)->elements.clear();
      leaf(index)->staticData.clear();
    }
  }
  static AreaTable& shared() {
    static AreaTable table;
    return table;
  }
  AreaLeaf* leaf(int index) { return static_cast<AreaLeaf*>(areas->get(index)); }
  AreaTable* areas;
};

}  // namespace

TEST(AreaTree, ShapeAndNumbering) {
  AreaTable& areas = tree();
  int leaves = 0;
  for (int i = 0; i < AreaTable::AREA_COUNT; ++i) {
    ASSERT_NE(areas.get(i), nullptr) << i;
    if (!areas.get(i)->isLeaf()) continue;
    ++leaves;
    const ChartPosition nw = areas.get(i)->getNWEdge();
    const ChartPosition se = areas.get(i)->getSEEdge();
    // Multiples of one half are exact in binary, so the edges can be compared without a tolerance.
    ASSERT_EQ(se.longitude - nw.longitude, 0.5) << i;
    ASSERT_EQ(nw.latitude - se.latitude, 0.5) << i;
    ASSERT_EQ(std::fmod(nw.longitude * 2, 1.0), 0.0) << i;
    ASSERT_EQ(std::fmod(nw.latitude * 2, 1.0), 0.0) << i;
  }
  EXPECT_EQ(leaves, AreaTable::LEAF_COUNT);

  struct Case {
    int index;
    ChartPosition nw;
    ChartPosition se;
    int parent;
    bool leaf;
  };
  const Case cases[] = {
      {0, {0, 90}, {360, -90}, -1, false},
      {1, {0, 90}, {72, 54}, 0, false},
      {7, {0, 90}, {0.5, 89.5}, 6, true},
      {8, {0.5, 90}, {1, 89.5}, 6, true},
      {18179, {8.5, 47.5}, {9.0, 47.0}, 18177, true},
      {431575, {359.5, -89.5}, {360, -90}, 431573, true},
  };
  for (const Case& c : cases) {
    IArea* area = areas.get(c.index);
    EXPECT_EQ(area->isLeaf(), c.leaf) << c.index;
    EXPECT_EQ(area->getNWEdge().longitude, c.nw.longitude) << c.index;
    EXPECT_EQ(area->getNWEdge().latitude, c.nw.latitude) << c.index;
    EXPECT_EQ(area->getSEEdge().longitude, c.se.longitude) << c.index;
    EXPECT_EQ(area->getSEEdge().latitude, c.se.latitude) << c.index;
    EXPECT_EQ(area->getParentIndex(), c.parent) << c.index;
  }
  // Indices outside the tree give a null pointer at either end, not an error.
  EXPECT_EQ(tree().get(AreaTable::AREA_COUNT), nullptr);
  EXPECT_EQ(tree().get(-1), nullptr);
}

TEST(AreaTree, PointTests) {
  struct Case {
    ChartPosition p;
    std::vector<int> leaves;
  };
  const Case cases[] = {
      {{8.55, 47.45}, {18179}},
      {{-122.3 + 360, 37.6}, {279737}},
  };
  for (const Case& c : cases) EXPECT_EQ(leavesOf(c.p), c.leaves) << c.p.longitude;
  EXPECT_EQ(tree().get(18179)->getParentIndex(), 18177);

  IArea* leaf = tree().get(18179);
  // A point up to a small distance outside an edge is still accepted: 0.00005 degrees is, 0.0002
  // is not. Because of this margin a point on a common edge belongs to the leaves on both sides.
  EXPECT_TRUE(leaf->isInside({8.5 - 0.00005, 47.25}));
  EXPECT_FALSE(leaf->isInside({8.5 - 0.0002, 47.25}));
  EXPECT_TRUE(leaf->isInside({8.75, 47.0 - 0.00005}));
  EXPECT_FALSE(leaf->isInside({8.75, 47.0 - 0.0002}));

  // Both ends of a row hold longitudes next to 0 and 360.
  for (const double longitude : {359.99995, -0.00005}) {
    // The point test itself closes the circle. The values are not normalised beforehand, and
    // -0.00005 is still found in the row's last leaf, which ends at 360.
    const std::vector<int> found = leavesOf({longitude, 47.25});
    ASSERT_EQ(found.size(), 2u) << longitude;
    EXPECT_EQ(tree().get(found[0])->getNWEdge().longitude, 0.0);
    EXPECT_EQ(tree().get(found[1])->getSEEdge().longitude, 360.0);
  }
}

TEST(AreaTree, PrintListsEdgesAndContent) {
  // Leaf and node stand alone, outside any table. Entries and children are printed as bare
  // indices, so child 7 need not exist, and the parent's index is not printed.
  AreaLeaf leaf({0, 90}, {0.5, 89.5}, 6);
  leaf.elements = {4, -1};
  AreaNode node({0, 90}, {1, 89.5}, 5);
  node.addChild(7);
  DiagnosticsCapture capture;
  leaf.print();
  node.print();
  EXPECT_EQ(capture.take(),
            "NWEdge Long: 0.000000, Lat: 90.000000\nSEEdge Long: 0.500000, Lat: 89.500000\nElements:\n   4\n   -1\n"
            "NWEdge Long: 0.000000, Lat: 90.000000\nSEEdge Long: 1.000000, Lat: 89.500000\nChildren:\n   7\n");
}

TEST(AreaTree, SegmentsAreSampledEveryTenKilometres) {
  const ChartPosition start{8.0, -20.0};
  struct Case {
    double length;
    int samples;
  };
  // 25 km gets samples at 10 and 20 km. At 20 km the second sample would fall on the end point,
  // which is tested anyway, so one remains. The line of 5000001 m is not sampled at all, and only
  // its ends count.
  const Case cases[] = {{25000, 2}, {20000, 1}, {9000, 0}, {5000001, 0}};
  for (const Case& c : cases) {
    RecordingArea area;
    SamplePointElement line(IChartElement::AIRWAY_SEGMENT, "L", {start, northOf(start, c.length)});
    // The recording area stands in for the root. It accepts nothing, so the element is not entered
    // anywhere and the table can be null.
    updateAreaTree(&area, &line, 1, nullptr);
    // Both end points are tested, the samples in between.
    ASSERT_EQ(area.asked.size(), static_cast<size_t>(c.samples + 2)) << c.length;
    for (int k = 1; k <= c.samples; ++k) {
      // asked[0] is the start, so the sample at k times 10 km is found under index k, and the end
      // point comes last.
      const ChartPosition expected = northOf(start, k * 10000.0);
      EXPECT_NEAR(area.asked[k].latitude, expected.latitude, 1e-9) << c.length;
    }
  }
}

TEST(AreaTree, PlacingElements) {
  ScratchLeaves scratch;
  AreaTable* areas = scratch.areas;
  SamplePointElement point(IChartElement::MARK, "P", {{8.55, 47.45}}, 3);
  updateAreaTree(areas->get(0), &point, -1, areas);
  EXPECT_EQ(scratch.leaf(18179)->elements, std::vector<int>{-1});
  // Placing an element adds its entry and its summary together: the type, the flags given above as
  // 3, and a last byte of 0.
  EXPECT_EQ(scratch.leaf(18179)->staticData, (std::vector<uint8_t>{IChartElement::MARK, 3, 0}));

  // A point given west of 0 and above the pole is normalised first.
  SamplePointElement wrapped(IChartElement::MARK, "W", {{8.55 - 720, 47.45}});
  // The longitude is two full turns too low, so taking off a single turn would not be enough to
  // find the leaf.
  updateAreaTree(areas->get(0), &wrapped, -2, areas);
  EXPECT_EQ(scratch.leaf(18179)->elements, (std::vector<int>{-1, -2}));

  // A triangle whose corners lie outside the leaf, with a 15 km edge cutting its north-west corner.
  const ChartPosition a{8.6, 47.53};
  // 9 km west and 12 km south of a, so the edge is 15 km long and its only sample lies at 10 km: 6
  // km west and 8 km south.
  const ChartPosition b = Vector3df642ChartPosition(a, {-9000, 0, -12000});
  const ChartPosition c{8.0, 48.5};
  IArea* leaf = areas->get(18179);
  // These three conditions make the case meaningful. With a corner inside the leaf, or the sample
  // outside it, the check below would say nothing about the sampling of edges.
  ASSERT_FALSE(leaf->isInside(a));
  ASSERT_FALSE(leaf->isInside(b));
  ASSERT_TRUE(leaf->isInside(Vector3df642ChartPosition(a, {-6000, 0, -8000})));
  SamplePointElement triangle(IChartElement::AIRSPACE, "T", {a, b, c});
  updateAreaTree(areas->get(0), &triangle, -3, areas);
  EXPECT_EQ(scratch.leaf(18179)->elements, (std::vector<int>{-1, -2, -3}));

  // An element without points has no place in the tree. It must be left out quietly, and the loop
  // makes sure that no leaf took it.
  SamplePointElement nowhere(IChartElement::MARK, "N", {});
  updateAreaTree(areas->get(0), &nowhere, -4, areas);
  for (int i = 0; i < AreaTable::AREA_COUNT; ++i) {
    if (!areas->get(i)->isLeaf()) continue;
    const std::vector<int>& entries = scratch.leaf(i)->elements;
    ASSERT_EQ(std::count(entries.begin(), entries.end(), -4), 0) << i;
  }
}

TEST(AreaTree, DeletingMovesTheLastEntryIntoTheGap) {
  ScratchLeaves scratch;
  AreaLeaf* leaf = scratch.leaf(7);
  leaf->elements = {-1, -2, -3};
  leaf->staticData = {1, 1, 1, 2, 2, 2, 3, 3, 3};
  // The last entry, -3, takes the place of -1, and its three summary bytes move along. The order
  // of a leaf's entries is therefore not kept, but entry k always matches the bytes from 3k on.
  deleteElementFromAreaTree(-1, *scratch.areas);
  EXPECT_EQ(leaf->elements, (std::vector<int>{-3, -2}));
  EXPECT_EQ(leaf->staticData, (std::vector<uint8_t>{3, 3, 3, 2, 2, 2}));

  // The entry moved into a gap is checked too.
  leaf->elements = {-1, -2, -1};
  leaf->staticData = {1, 1, 1, 2, 2, 2, 1, 1, 1};
  // Removing the first -1 brings the other -1 into slot 0. Moving on to slot 1 at once would leave
  // it behind, so slot 0 is looked at again and receives -2.
  deleteElementFromAreaTree(-1, *scratch.areas);
  EXPECT_EQ(leaf->elements, std::vector<int>{-2});
  EXPECT_EQ(leaf->staticData, (std::vector<uint8_t>{2, 2, 2}));
}

TEST(AreaTree, MergingLeafFiles) {
  struct Case {
    const char* what;
    std::string file;
    bool sound;
    std::vector<int> leaf7;
    std::vector<int> leaf8;
  };
  // A data set's number is placed above the low 23 bits of an entry. For set 2 the base is
  // 16777216, so the file's 5 becomes 16777221.
  const int set2 = 2 * 0x800000;
  const Case cases[] = {
      {"entries of data set 2, bits above 22 dropped", leafFile({7, 2, 5 | 0x800000, 6}), true, {set2 + 5, set2 + 6}, {}},
      {"two records", leafFile({7, 1, 5, 8, 1, 9}), true, {set2 + 5}, {set2 + 9}},
      {"version 2 adds nothing", leafFile({7, 1, 5}, 2), true, {}, {}},
      {"empty file after the version", leafFile({}), true, {}, {}},
      {"a node's entries are skipped", leafFile({6, 2, 1, 2, 7, 1, 5}), true, {set2 + 5}, {}},
      {"leaf index past the tree stops", leafFile({7, 1, 5, 431576, 1, 4, 8, 1, 9}), false, {set2 + 5}, {}},
      {"negative leaf index stops", leafFile({7, 1, 5, -1, 0}), false, {set2 + 5}, {}},
      {"negative count stops", leafFile({7, 1, 5, 8, -3}), false, {set2 + 5}, {}},
      {"count beyond the file stops", leafFile({7, 1, 5, 8, 0x7FFFFFFF, 1}), false, {set2 + 5}, {}},
      {"record cut short", leafFile({7, 1, 5}).substr(0, 10), false, {}, {}},
  };
  for (const Case& c : cases) {
    ScratchLeaves scratch;
    std::istringstream in(c.file);
    EXPECT_EQ(mergeAreaLeafes(in, 2, *scratch.areas), c.sound) << c.what;
    EXPECT_EQ(scratch.leaf(7)->elements, c.leaf7) << c.what;
    EXPECT_EQ(scratch.leaf(8)->elements, c.leaf8) << c.what;
    EXPECT_TRUE(scratch.leaf(7)->staticData.empty()) << c.what;
  }
}

TEST(AreaTree, MissingLeafFileAddsNothing) {
  ScratchLeaves scratch;
  // A file that does not exist counts as sound and empty, unlike one that is damaged.
  EXPECT_TRUE(mergeAreaLeafes("/nonexistent/AreaLeafes.dat", 0, *scratch.areas));
  EXPECT_TRUE(scratch.leaf(7)->elements.empty());
}

TEST(AreaTree, ChildrenTileTheirParentInNumberingOrder) {
  AreaTable& areas = tree();
  for (int i = 0; i < AreaTable::AREA_COUNT; ++i) {
    if (areas.get(i)->isLeaf()) continue;
    IArea* parent = areas.get(i);
    const std::vector<int>& children = static_cast<AreaNode*>(parent)->children;
    ASSERT_FALSE(children.empty()) << i;
    // Pre-order: the first child follows its parent, every other child its elder sibling's subtree.
    ASSERT_EQ(children.front(), i + 1) << i;
    // The last child's subtree ends where the parent's ends, so no number in between is left over.
    // For 18177 with the leaves 18178 and 18179: 18179 + 1 = 18177 + 3.
    ASSERT_EQ(children.back() + subtreeSize(children.back()), i + subtreeSize(i)) << i;
    double covered = 0;
    for (size_t k = 0; k < children.size(); ++k) {
      IArea* child = areas.get(children[k]);
      ASSERT_EQ(child->getParentIndex(), i) << children[k];
      const ChartPosition nw = child->getNWEdge();
      const ChartPosition se = child->getSEEdge();
      covered += (se.longitude - nw.longitude) * (nw.latitude - se.latitude);
      if (k == 0) {
        ASSERT_EQ(nw.longitude, parent->getNWEdge().longitude) << children[k];
        ASSERT_EQ(nw.latitude, parent->getNWEdge().latitude) << children[k];
        continue;
      }
      // Skipping the elder sibling's whole subtree gives the next child's index, so positions in
      // the table can be worked out without searching.
      ASSERT_EQ(children[k], children[k - 1] + subtreeSize(children[k - 1])) << i;
      // Within a column rows run north to south; the next column starts at the parent's north edge.
      IArea* previous = areas.get(children[k - 1]);
      const bool nextRow = nw.longitude == previous->getNWEdge().longitude &&
                           nw.latitude == previous->getSEEdge().latitude;
      const bool nextColumn = nw.longitude == previous->getSEEdge().longitude &&
                              nw.latitude == parent->getNWEdge().latitude;
      ASSERT_TRUE(nextRow || nextColumn) << children[k];
    }
    const ChartPosition nw = parent->getNWEdge();
    const ChartPosition se = parent->getSEEdge();
    // Together with the adjacency checks above, equal areas rule out gaps and overlaps. The sums
    // consist of multiples of a quarter and are exact.
    ASSERT_EQ(covered, (se.longitude - nw.longitude) * (nw.latitude - se.latitude)) << i;
  }
  EXPECT_EQ(subtreeSize(0), AreaTable::AREA_COUNT);
  EXPECT_EQ(subtreeSize(18179), 1);
  // An index outside the tree has no subtree, so its size is 0 and not 1.
  EXPECT_EQ(subtreeSize(-1), 0);
}

TEST(AreaTree, LeavesMadeBeforeBetweenOrAfterMergesHoldTheSame) {
  const int set1 = 0x800000;
  enum When { BEFORE, BETWEEN, AFTER };
  for (const When when : {BEFORE, BETWEEN, AFTER}) {
    AreaTable areas;
    // Asking for the leaf makes it, here before any file has been read. In the AFTER case nothing
    // asks for it until the entries are compared.
    if (when == BEFORE) areas.get(18179);
    merge(areas, leafFile({7, 1, 3, 18179, 2, 5, 6}), 0, summaryFile({{7, "abc"}, {18179, "defghi"}}));
    if (when == BETWEEN) areas.get(18179);
    merge(areas, leafFile({18179, 1, 9}), 1, summaryFile({{18179, "jkl"}}));
    EXPECT_TRUE(checkStaticDataSanity(areas, 0)) << when;
    // The second data set's entry comes after those of the first, as 8388608 + 9. The summaries
    // below must follow in the same order.
    EXPECT_EQ(leafOf(areas, 18179)->elements, (std::vector<int>{5, 6, set1 + 9})) << when;
    EXPECT_EQ(leafOf(areas, 18179)->staticData, bytesOf("defghijkl")) << when;
    EXPECT_EQ(leafOf(areas, 7)->elements, std::vector<int>{3}) << when;
    EXPECT_EQ(leafOf(areas, 7)->staticData, bytesOf("abc")) << when;
  }
}

TEST(AreaTree, SummaryCountsDecideTheCheckWhetherLeavesAreMadeOrNot) {
  struct Case {
    const char* what;
    std::vector<std::pair<int32_t, std::string>> summaries;
    bool sound;
    // Subtree 1 holds leaf 7, subtree 18177 leaf 18179.
    bool soundBelow1;
    bool soundBelow18177;
  };
  const Case cases[] = {
      {"complete", {{7, "abc"}, {18179, "defghi"}}, true, true, true},
      {"in two records and out of order", {{18179, "def"}, {7, "abc"}, {18179, "ghi"}}, true, true, true},
      {"one short", {{7, "abc"}, {18179, "def"}}, false, true, false},
      {"one too many", {{7, "abcxyz"}, {18179, "defghi"}}, false, false, true},
      {"for a leaf without entries", {{7, "abc"}, {18179, "defghi"}, {8, "xyz"}}, false, false, true},
  };
  for (const Case& c : cases) {
    AreaTable areas;
    merge(areas, leafFile({7, 1, 3, 18179, 2, 5, 6}), 0, summaryFile(c.summaries));
    // The first round checks while the records wait, the second after the leaves have been made.
    // Both must give the same answers.
    for (int made = 0; made < 2; ++made) {
      EXPECT_EQ(checkStaticDataSanity(areas, 0), c.sound) << c.what << made;
      EXPECT_EQ(checkStaticDataSanity(areas, 1), c.soundBelow1) << c.what << made;
      EXPECT_EQ(checkStaticDataSanity(areas, 18177), c.soundBelow18177) << c.what << made;
      for (const int leaf : {7, 8, 18179}) areas.get(leaf);
    }
  }
}

// The check answers from the files as read while their records wait, and the same once the leaves
// hold them, whatever order the files came in.
TEST(AreaTree, TheCheckSeesWaitingRecordsInEveryOrderOfFiles) {
  // Taken together the two leaf files give leaf 18179 three entries, so it needs the summaries
  // from both summary files.
  const std::string leaves0 = leafFile({7, 1, 3, 18179, 2, 5, 6});
  const std::string leaves1 = leafFile({18179, 1, 9});
  const std::string summaries0 = summaryFile({{7, "abc"}, {18179, "defghi"}});
  const std::string summaries1 = summaryFile({{18179, "jkl"}});
  struct File {
    bool summaries;
    std::string bytes;
  };
  struct Case {
    const char* what;
    std::vector<File> files;
    bool sound;
  };
  const Case cases[] = {
      {"each data set's summaries after its leaves",
       {{false, leaves0}, {true, summaries0}, {false, leaves1}, {true, summaries1}},
       true},
      {"both leaf files first", {{false, leaves0}, {false, leaves1}, {true, summaries0}, {true, summaries1}}, true},
      {"only the second data set's summaries", {{false, leaves0}, {false, leaves1}, {true, summaries1}}, false},
      {"the second data set without summaries", {{false, leaves0}, {true, summaries0}, {false, leaves1}}, false},
      {"one summary file twice", {{false, leaves0}, {true, summaries0}, {true, summaries0}}, false},
      {"summaries before their leaves", {{true, summaries1}, {false, leaves1}}, true},
      {"summaries of other counts", {{false, leaves1}, {true, summaryFile({{18179, "jklmno"}})}}, false},
      {"summaries of another leaf", {{false, leaves1}, {true, summaryFile({{18180, "jkl"}})}}, false},
      {"as many summary bytes, counted otherwise",
       {{false, leaves0}, {true, summaryFile({{7, "abcdef"}, {18179, "ghi"}})}},
       false},
      {"leaves in a malformed file's sound part", {{false, leafFile({18179, 1, 9, 8, -3})}, {true, summaries1}}, true},
  };
  for (const Case& c : cases) {
    AreaTable areas;
    for (const File& file : c.files) {
      std::istringstream in(file.bytes);
      if (file.summaries) {
        loadAreaSummaries(in, areas);
      } else {
        // The results of both calls are left unchecked because one case contains a malformed file
        // on purpose. Every file goes in as data set 0, since the check is about counts and not
        // about which entries they are.
        mergeAreaLeafes(in, 0, areas);
      }
    }
    EXPECT_EQ(checkStaticDataSanity(areas, 0), c.sound) << c.what;
    // These are the leaves named in the cases' sound records. Making them moves the waiting
    // records into them, and the answer must not change.
    for (const int leaf : {7, 18179, 18180}) areas.get(leaf);
    EXPECT_EQ(checkStaticDataSanity(areas, 0), c.sound) << c.what << " (leaves made)";
  }
}

TEST(AreaTree, DeletingADataSetEntryMakesItsLeaf) {
  AreaTable areas;
  merge(areas, leafFile({18179, 3, 5, 6, 7}), 0, summaryFile({{18179, "aaabbbccc"}}));
  // No record names -1, so the deletion has nothing to change and must not make leaves along the
  // way.
  deleteElementFromAreaTree(-1, areas);
  EXPECT_TRUE(areas.getMadeLeaves().empty());
  deleteElementFromAreaTree(5, areas);
  EXPECT_EQ(areas.getMadeLeaves(), std::vector<int>{18179});
  // The waiting entries 5, 6 and 7 first become a real leaf, and the deletion then works as on any
  // other: 7 moves into the place of 5, and "ccc" into that of "aaa".
  EXPECT_EQ(leafOf(areas, 18179)->elements, (std::vector<int>{7, 6}));
  EXPECT_EQ(leafOf(areas, 18179)->staticData, bytesOf("cccbbb"));
}
