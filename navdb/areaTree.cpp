/*
 * Works out areas from their index alone and keeps the leaves' entries in step with the elements.
 * Locating, sizing and listing children share the division and subtree tables of areaLevels, so
 * all of them depend on the same numbering. Placing an element goes down from a given area, leaves
 * out each branch the element does not touch, and appends the index with its summary at the
 * leaves; deletion goes over the leaves themselves instead of descending.
 */
#include "areaTree.h"

#include "AreaLeaf.h"
#include "AreaNode.h"
#include "AreaTable.h"
#include "IChartElement.h"
#include "ReadOnlyFile.h"
#include "areaLevels.h"
#include "binaryStream.h"
#include "diagnostics.h"
#include "mathUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <istream>

namespace {

using areaLevels::DIVISIONS;
using areaLevels::SUBTREE;
using areaLevels::levelOf;
using areaLevels::AreaDivision;

// Segments are sampled every 10 km, and only when they are longer than that and at most 5000 km.
constexpr double SAMPLE_STEP = 10000.0;
constexpr double LONGEST_SAMPLED_SEGMENT = 5000000.0;

// fmod keeps the sign of its first operand, so -190 stays -190 and needs the added 360 to become
// 170.
ChartPosition normalised(ChartPosition p) {
  p.longitude = std::fmod(p.longitude, 360.0);
  if (p.longitude < 0) p.longitude += 360.0;
  p.latitude = Latitudinize(p.latitude);
  return p;
}

bool segmentTouches(IArea* area, const ChartPosition& from, const ChartPosition& to) {
  const irr::core::vector3d<double> v = ChartPosition2Vector3df64(from, to, 0.0, DEFAULT_FRAME_HALF_SIZE);
  const double length = std::sqrt(v.X * v.X + v.Z * v.Z);
  // Written as a negated test so that a NaN length is turned away too.
  if (!(length > SAMPLE_STEP && length <= LONGEST_SAMPLED_SEGMENT)) return false;
  // The end points are left to the caller: a 25 km segment is tested at 10 and 20 km, one of
  // exactly 20 km at 10 km only.
  for (int k = 1; k * SAMPLE_STEP < length; ++k) {
    const ChartPosition sample = Vector3df642ChartPosition(from, v * (k * SAMPLE_STEP / length));
    if (area->isInside(normalised(sample))) return true;
  }
  return false;
}

// A point inside the area, or a sample of a segment to the next point (a polygon's closing edge
// included; two points have one segment).
bool touches(IArea* area, IChartElement* element, int count) {
  for (int i = 0; i < count; ++i) {
    const ChartPosition p = normalised(element->getAreaDefiningPoint(i));
    if (area->isInside(p)) return true;
    // A lone point has no segment, and with two points the second would only lead back over the
    // first one's segment.
    if (count == 1 || (count == 2 && i == 1)) continue;
    if (segmentTouches(area, p, normalised(element->getAreaDefiningPoint((i + 1) % count)))) return true;
  }
  return false;
}

bool isInAreaTree(int index) { return static_cast<unsigned int>(index) < static_cast<unsigned int>(AreaTable::AREA_COUNT); }

}  // namespace

bool locateArea(int index, AreaPlace& place) {
  if (!isInAreaTree(index)) return false;
  double west = 0.0;
  double north = 90.0;
  double width = 360.0;
  double height = 180.0;
  int node = 0;
  int parent = -1;
  int level = 0;
  // Each pass steps into the child whose index range holds the index. For 17264 the first pass has
  // childSize 17263 and child 1, which is column 0, row 1: west 0, north 54, 72 by 36 degrees, and
  // the area is reached at level 1.
  for (; node != index; ++level) {
    const AreaDivision& division = DIVISIONS[level];
    const int childSize = SUBTREE.onLevel[level + 1];
    const int child = (index - node - 1) / childSize;
    width /= division.columns;
    height /= division.rows;
    west += (child / division.rows) * width;
    north -= (child % division.rows) * height;
    parent = node;
    node += 1 + child * childSize;
  }
  place = {{west, north}, {west + width, north - height}, parent, level};
  return true;
}

bool isLeafIndex(int index) { return isInAreaTree(index) && levelOf(index) == LEAF_LEVEL; }

int subtreeSize(int index) { return isInAreaTree(index) ? SUBTREE.onLevel[levelOf(index)] : 0; }

std::vector<int> childrenOfArea(int index) {
  if (!isInAreaTree(index)) return {};
  const int level = levelOf(index);
  if (level == LEAF_LEVEL) return {};
  const int count = DIVISIONS[level].columns * DIVISIONS[level].rows;
  std::vector<int> children(static_cast<size_t>(count));
  // A child's whole subtree lies between it and the next child: the root's children are 1, 17264,
  // 34527 and so on.
  for (int k = 0; k < count; ++k) children[static_cast<size_t>(k)] = index + 1 + k * SUBTREE.onLevel[level + 1];
  return children;
}

namespace {

// The file is read at once; the records of leaves not made yet wait in the table.
template <typename Source>
bool mergeLeafListsFrom(Source& in, int setNumber, AreaTable& areas) {
  char version = 0;
  if (!readValue(in, version) || version != 1) return true;
  uint64_t bytes = 0;
  PageBuffer words = readRest<int32_t>(in, bytes);
  // The buffer is padded to whole words, so the true byte count goes along with it.
  return areas.addLeafLists(std::move(words), bytes, setNumber);
}

}  // namespace

bool mergeAreaLeafes(const std::string& path, int setNumber, AreaTable& areas) {
  ReadOnlyFile file(path);
  if (mergeLeafListsFrom(file, setNumber, areas)) return true;
  diag("Malformed area leaf file, read as far as it is sound: %s\n", path.c_str());
  return false;
}

bool mergeAreaLeafes(std::istream& in, int setNumber, AreaTable& areas) { return mergeLeafListsFrom(in, setNumber, areas); }

void updateAreaTree(IArea* area, IChartElement* element, int index, AreaTable* areas) {
  const int count = element->getAreaDefiningPointCount();
  if (count < 1 || !touches(area, element, count)) return;
  if (!area->isLeaf()) {
    if (!areas) return;
    for (const int child : static_cast<AreaNode*>(area)->children) updateAreaTree(areas->get(child), element, index, areas);
    return;
  }
  auto* leaf = static_cast<AreaLeaf*>(area);
  // Entry and summary are appended together, which keeps three bytes per entry in the same order;
  // bytes that writeStaticData does not set stay zero.
  char summary[3] = {0, 0, 0};
  element->writeStaticData(summary);
  leaf->elements.push_back(index);
  leaf->staticData.insert(leaf->staticData.end(), summary, summary + 3);
}

void deleteElementFromAreaTree(int index, AreaTable& areas) {
  // Data sets give no negative indexes. A leaf whose run lists the index gets its object, which
  // then loses the index like every other.
  if (index >= 0) {
    const LeafEntries& entries = areas.getLeafEntries();
    for (const LeafEntries::Run& run : entries.getRuns()) {
      const int32_t* first = entries.entriesOf(run);
      if (std::find(first, first + run.count, index) != first + run.count) areas.get(run.leaf);
    }
  }
  // Has to follow the search above, because only leaves that have an object are visited here.
  for (const int leaf : areas.getMadeLeaves()) areas.madeLeaf(leaf)->removeElement(index);
}
