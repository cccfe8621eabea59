#include "areaTree.h"

#include "AreaLeaf.h"
#include "AreaNode.h"
#include "AreaTable.h"
#include "IChartElement.h"
#include "binaryStream.h"
#include "diagnostics.h"
#include "elementIndex.h"
#include "mathUtils.h"

#include <cmath>
#include <cstdint>
#include <fstream>

namespace {

// Segments are sampled every 10 km, and only when they are longer than that and at most 5000 km.
constexpr double SAMPLE_STEP = 10000.0;
constexpr double LONGEST_SAMPLED_SEGMENT = 5000000.0;

ChartPosition normalised(ChartPosition p) {
  p.longitude = std::fmod(p.longitude, 360.0);
  if (p.longitude < 0) p.longitude += 360.0;
  p.latitude = Latitudinize(p.latitude);
  return p;
}

bool segmentTouches(IArea* area, const ChartPosition& from, const ChartPosition& to) {
  const irr::core::vector3d<double> v = ChartPosition2Vector3df64(from, to, 0.0, DEFAULT_FRAME_HALF_SIZE);
  const double length = std::sqrt(v.X * v.X + v.Z * v.Z);
  if (!(length > SAMPLE_STEP && length <= LONGEST_SAMPLED_SEGMENT)) return false;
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
    if (count == 1 || (count == 2 && i == 1)) continue;
    if (segmentTouches(area, p, normalised(element->getAreaDefiningPoint((i + 1) % count)))) return true;
  }
  return false;
}

void appendEntries(AreaLeaf* leaf, std::istream& in, int32_t count, int setNumber) {
  std::vector<int>& elements = leaf->elements;
  const size_t first = elements.size();
  elements.resize(first + static_cast<size_t>(count));
  in.read(reinterpret_cast<char*>(elements.data() + first), static_cast<std::streamsize>(count) * 4);
  elements.resize(first + static_cast<size_t>(in.gcount()) / 4);
  for (size_t i = first; i < elements.size(); ++i) elements[i] = makeElementIndex(setNumber, elements[i]);
}

}  // namespace

void createWorldWideAreaTree(bool verbose, IArea** areas) {
  static const AreaDivision levels[] = {{5, 5}, {3, 3}, {3, 3}, {2, 2}, {2, 2}, {2, 2}, {2, 1}};
  auto* root = new AreaNode({0.0, 90.0}, {360.0, -90.0}, -1);
  areas[0] = root;
  int counter = 0;
  subdivideArea(root, levels, sizeof(levels) / sizeof(levels[0]), &counter, verbose, areas);
}

void subdivideArea(AreaNode* node, const AreaDivision* levels, size_t levelCount, int* counter, bool verbose,
                   IArea** areas) {
  if (levelCount == 0) return;
  const int nodeIndex = *counter;
  const int c = levels->columns;
  const int r = levels->rows;
  node->children.reserve(static_cast<size_t>(c) * static_cast<size_t>(r));
  const ChartPosition nw = node->getNWEdge();
  const ChartPosition se = node->getSEEdge();
  const double width = (se.longitude - nw.longitude) / c;
  const double height = (se.latitude - nw.latitude) / r;
  for (int i = 0; i < c; ++i) {
    for (int j = 0; j < r; ++j) {
      const ChartPosition childNW{nw.longitude + i * width, nw.latitude + j * height};
      const ChartPosition childSE{nw.longitude + (i + 1) * width, nw.latitude + (j + 1) * height};
      const int index = ++*counter;
      if (verbose) diag("%i\n", index);
      if (levelCount == 1) {
        areas[index] = new AreaLeaf(childNW, childSE, nodeIndex);
      } else {
        auto* childNode = new AreaNode(childNW, childSE, nodeIndex);
        areas[index] = childNode;
        subdivideArea(childNode, levels + 1, levelCount - 1, counter, verbose, areas);
      }
      node->addChild(index);
    }
  }
}

bool mergeAreaLeafes(const std::string& path, int setNumber, IArea** areas) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;
  if (mergeAreaLeafes(in, setNumber, areas)) return true;
  diag("Malformed area leaf file, read as far as it is sound: %s\n", path.c_str());
  return false;
}

bool mergeAreaLeafes(std::istream& in, int setNumber, IArea** areas) {
  char version = 0;
  if (!in.get(version) || version != 1) return true;
  uint64_t left = bytesLeft(in);
  while (left > 0) {
    int32_t leafIndex = -1;
    int32_t count = 0;
    if (left < 8 || !readValue(in, leafIndex) || !readValue(in, count)) return false;
    left -= 8;
    if (static_cast<uint32_t>(leafIndex) >= static_cast<uint32_t>(AreaTable::AREA_COUNT)) return false;
    if (count < 0 || static_cast<uint64_t>(count) * 4 > left) return false;
    if (areas[leafIndex]->isLeaf()) {
      appendEntries(static_cast<AreaLeaf*>(areas[leafIndex]), in, count, setNumber);
    } else {
      in.ignore(static_cast<std::streamsize>(count) * 4);
    }
    if (!in) return false;
    left -= static_cast<uint64_t>(count) * 4;
  }
  return true;
}

void updateAreaTree(IArea* area, IChartElement* element, int index, IArea** areas) {
  const int count = element->getAreaDefiningPointCount();
  if (count < 1 || !touches(area, element, count)) return;
  if (!area->isLeaf()) {
    for (const int child : static_cast<AreaNode*>(area)->children) updateAreaTree(areas[child], element, index, areas);
    return;
  }
  auto* leaf = static_cast<AreaLeaf*>(area);
  char summary[3] = {0, 0, 0};
  element->writeStaticData(summary);
  leaf->elements.push_back(index);
  leaf->staticData.insert(leaf->staticData.end(), summary, summary + 3);
}

void deleteElementFromAreaTree(int index, IArea** areas) {
  for (int i = 0; i < AreaTable::AREA_COUNT; ++i) {
    if (areas[i]->isLeaf()) static_cast<AreaLeaf*>(areas[i])->removeElement(index);
  }
}
