/*
 * Answers height queries from a tree of map tiles in which deeper nodes cover smaller boxes more
 * densely, and reads and writes the tile files. A query descends while a child is coarser than the
 * requested density, then samples the tile that the owner's cache supplies; a hole sends it back
 * to the coarser parent. Children are created on the first walk through a node and published
 * atomically, so several threads may walk at once. Ids are computed from subtree sizes rather than
 * counted, which keeps file names independent of the order in which nodes are created.
 */
#include "MMTerrainNode.h"

#include "ITerrainTreeOwner.h"
#include "MMData.h"
#include "TerrainPreparation.h"
#include "atomicWrite.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "oceanTable.h"
#include "terrainStream.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>

namespace {

constexpr double EDGE_TOLERANCE = 0.0001;
constexpr double MIN_INSIDE_AREA = 0.0001;
// The square of the earth's radius in kilometres.
constexpr double SQUARE_KM_PER_SQUARE_RADIAN = 40589651.00247062;
constexpr double RADIANS_PER_DEGREE = 0.017453292519943295;

double lerp(double first, double second, double t) { return (1 - t) * first + t * second; }

// The first clamp keeps the float within int range, since converting one outside it is undefined;
// the second confines the index to the grid.
int clampToTile(float f) {
  const float clamped = std::clamp(f, -1.0f, static_cast<float>(TILE_SIDE));
  return std::clamp(static_cast<int>(clamped), 0, TILE_LAST);
}

int roundToTile(float f) {
  const float clamped = std::clamp(f, -1.0f, static_cast<float>(TILE_SIDE));
  return std::clamp(static_cast<int>(std::lround(clamped)), 0, TILE_LAST);
}

// The first present sample in the order north-west, north-east, south-west, south-east, used
// when the north-west one is missing; without blending.
int16_t firstPresent(int16_t h10, int16_t h01, int16_t h11) {
  // The last candidate is returned unchecked, so four missing corners still yield MISSING_SAMPLE
  // and the lookup can fall back to the parent's tile.
  if (h10 != MISSING_SAMPLE) return h10;
  if (h01 != MISSING_SAMPLE) return h01;
  return h11;
}

bool near(double a, double b) { return std::fabs(a - b) <= EDGE_TOLERANCE; }

}  // namespace

// Samples per square kilometre of the part of the box that lies on the globe. A box from latitude
// 95 to 85 is half inside, so half its samples are set against the area from 90 to 85. A box with
// practically nothing inside gets 0, which any positive requested density exceeds.
double tileDensity(ChartPosition northWest, ChartPosition southEast) {
  const ChartPosition nw{std::clamp(northWest.longitude, 0.0, 360.0), std::clamp(northWest.latitude, -90.0, 90.0)};
  const ChartPosition se{std::clamp(southEast.longitude, 0.0, 360.0), std::clamp(southEast.latitude, -90.0, 90.0)};
  const double inside = std::fabs(se.longitude - nw.longitude) * std::fabs(nw.latitude - se.latitude);
  if (inside < MIN_INSIDE_AREA) return 0;
  const double whole = std::fabs(southEast.longitude - northWest.longitude) *
                       std::fabs(northWest.latitude - southEast.latitude);
  // The area of the box in square kilometres; unlike a reduction modulo 360 this keeps the root's
  // whole circle of longitude.
  const double area = std::fabs(std::sin(nw.latitude * RADIANS_PER_DEGREE) - std::sin(se.latitude * RADIANS_PER_DEGREE)) *
                      SQUARE_KM_PER_SQUARE_RADIAN * (se.longitude - nw.longitude) * RADIANS_PER_DEGREE;
  return inside * TILE_SAMPLES / whole / area;
}

// What every node of one tree shares: the owner and the divisions of each level.
struct MMTerrainNode::Shape {
  ITerrainTreeOwner* owner;
  std::vector<int> columns;
  std::vector<int> rows;
  // The nodes in one subtree of a node of each level; one entry more than there are divided levels.
  std::vector<int> subtreeSizes;

  Shape(ITerrainTreeOwner* owner, const std::vector<int>& columns, const std::vector<int>& rows)
      : owner(owner), columns(columns), rows(rows) {
    const size_t levels = std::min(columns.size(), rows.size());
    subtreeSizes.assign(levels + 1, 1);
    // Runs from the deepest level up, because a size needs the one below it. With 2 children, then
    // 6, the sizes are 1, 1 + 6 * 1 = 7 and 1 + 2 * 7 = 15.
    for (size_t level = levels; level-- > 0;) subtreeSizes[level] = 1 + childCountAt(level) * subtreeSizes[level + 1];
  }
  int childCountAt(size_t level) const {
    // A level without a positive division makes its nodes leaves, and levels below it are not
    // reached.
    if (level >= columns.size() || level >= rows.size() || columns[level] <= 0 || rows[level] <= 0) return 0;
    return columns[level] * rows[level];
  }
};

MMTerrainNode::MMTerrainNode(ITerrainTreeOwner* owner, ChartPosition northWest, ChartPosition southEast,
                             const std::vector<int>& columns, const std::vector<int>& rows, int* idCounter,
                             MMTerrainNode* parent)
    : MMTerrainNode(nullptr, northWest, southEast, *idCounter, parent, 0) {
  // The root owns the shape and its descendants borrow the pointer, so they cannot outlive it. The
  // counter ends at the last id used in the tree: 15 nodes starting at 0 leave it at 14.
  ownShape = std::make_unique<const Shape>(owner, columns, rows);
  shape = ownShape.get();
  *idCounter += shape->subtreeSizes[0] - 1;
}

MMTerrainNode::MMTerrainNode(const Shape* shape, ChartPosition northWest, ChartPosition southEast, int id,
                             MMTerrainNode* parent, int level)
    : shape(shape),
      nwEdge(northWest),
      seEdge(southEast),
      density(tileDensity(northWest, southEast)),
      parent(parent),
      id(id),
      level(level) {}

// Frees the subtree recursively. The body runs before members are destroyed, so the root's shape
// still exists while its descendants go. No other thread may be walking the tree by then.
MMTerrainNode::~MMTerrainNode() { delete children.load(std::memory_order_acquire); }

int MMTerrainNode::childCount() const { return shape->childCountAt(static_cast<size_t>(level)); }

int MMTerrainNode::getColumnCount() const { return isLeaf() ? 0 : shape->columns[static_cast<size_t>(level)]; }

int MMTerrainNode::getRowCount() const { return isLeaf() ? 0 : shape->rows[static_cast<size_t>(level)]; }

ITerrainTreeOwner* MMTerrainNode::getOwner() const { return shape->owner; }

const MMTerrainNode::Children& MMTerrainNode::madeChildren() {
  static const Children none;
  Children* made = children.load(std::memory_order_acquire);
  if (made) return *made;
  if (isLeaf()) return none;
  // Built completely before publication, so a reader that sees the pointer also sees finished
  // nodes.
  auto fresh = std::make_unique<Children>(makeChildren());
  // Two walks may make them at once: the first to publish wins, the other's are dropped.
  if (children.compare_exchange_strong(made, fresh.get(), std::memory_order_acq_rel, std::memory_order_acquire)) {
    return *fresh.release();
  }
  // The failed exchange has loaded the winner's pointer into made. The strong form matters: a
  // spurious failure would leave it null here.
  return *made;
}

// Child (r, c) takes the id after the subtrees of the children before it, as a whole tree counted
// in pre-order would give it.
MMTerrainNode::Children MMTerrainNode::makeChildren() {
  const int columnCount = getColumnCount(), rowCount = getRowCount();
  const int childSubtree = shape->subtreeSizes[static_cast<size_t>(level) + 1];
  Children made;
  made.reserve(static_cast<size_t>(columnCount * rowCount));
  for (int r = 0; r < rowCount; ++r) {
    for (int c = 0; c < columnCount; ++c) {
      // One child's end and the next one's start come from the same fraction, so their edges are
      // identical and no gap opens between them.
      const double c0 = static_cast<double>(c) / columnCount, c1 = static_cast<double>(c + 1) / columnCount;
      const double r0 = static_cast<double>(r) / rowCount, r1 = static_cast<double>(r + 1) / rowCount;
      const ChartPosition nw{lerp(nwEdge.longitude, seEdge.longitude, c0), lerp(nwEdge.latitude, seEdge.latitude, r0)};
      const ChartPosition se{lerp(nwEdge.longitude, seEdge.longitude, c1), lerp(nwEdge.latitude, seEdge.latitude, r1)};
      // Under node 0 with 3 columns and child subtrees of 7, child (1, 0) gets 0 + 1 + 3 * 7 = 22.
      const int childId = id + 1 + (r * columnCount + c) * childSubtree;
      made.push_back(std::unique_ptr<MMTerrainNode>(new MMTerrainNode(shape, nw, se, childId, this, level + 1)));
    }
  }
  return made;
}

// All four edges are inclusive, so a point on a shared edge lies in both neighbours.
bool MMTerrainNode::contains(const ChartPosition& p) const {
  return nwEdge.longitude <= p.longitude && p.longitude <= seEdge.longitude && seEdge.latitude <= p.latitude &&
         p.latitude <= nwEdge.latitude;
}

// Turns the lookup's markers into usable heights. A hole that no coarser tile could fill becomes
// 0, while a missing tile becomes infinity unless the caller asks for 0. The starting node's own
// sea entry is tested here because the descent tests children alone.
float MMTerrainNode::getHeight(const ChartPosition& position, const double& density, bool interpolate,
                               bool undefinedAsZero) {
  if (isAllOcean(static_cast<unsigned int>(id))) return 0;
  const int16_t height = getRawHeight(position, density, interpolate);
  if (height == MISSING_SAMPLE) return 0;
  if (height == NO_TILE) return undefinedAsZero ? 0 : std::numeric_limits<float>::infinity();
  return height;
}

int16_t MMTerrainNode::getRawHeight(const ChartPosition& position, double density, bool interpolate) {
  // fmod keeps the sign, so -10 stays -10 and needs the added turn to become 350; 370 becomes 10.
  double longitude = std::fmod(position.longitude, 360.0);
  if (longitude < 0) longitude += 360;
  return hlp_getHeight({longitude, Latitudinize(position.latitude)}, density, interpolate);
}

int16_t MMTerrainNode::hlp_getHeight(const ChartPosition& position, double density, bool interpolate) {
  const auto u = static_cast<float>((position.longitude - nwEdge.longitude) / (seEdge.longitude - nwEdge.longitude));
  // Both differences are negative going south, so v runs from 0 at the north edge to 1 at the
  // south edge, like the tile's rows.
  const auto v = static_cast<float>((position.latitude - nwEdge.latitude) / (seEdge.latitude - nwEdge.latitude));
  for (const auto& child : madeChildren()) {
    if (!child->contains(position) || !(density > child->density)) continue;
    // Every node the lookup enters answers for the sea itself, without a tile.
    if (isAllOcean(static_cast<unsigned int>(child->id))) return 0;
    const int16_t height = child->hlp_getHeight(position, density, interpolate);
    // NO_TILE is passed up like a height; a hole alone leads back to this node's own tile.
    if (height != MISSING_SAMPLE) return height;
    break;
  }
  return sampleOwnTile(u, v, interpolate);
}

int16_t MMTerrainNode::sampleOwnTile(float u, float v, bool interpolate) {
  // The cache keeps ownership of the tile. The cast is unchecked, so the owner has to supply
  // MMData for these nodes.
  const auto* tile = static_cast<MMData*>(shape->owner->requestCachedTerrainData(this));
  if (!tile || !tile->heights) return NO_TILE;
  const int16_t* heights = tile->heights;
  const float fx = u * TILE_LAST;
  const float fy = v * TILE_LAST;
  if (!interpolate) return heights[roundToTile(fy) * TILE_SIDE + roundToTile(fx)];
  const int x0 = clampToTile(fx), y0 = clampToTile(fy);
  // The quarter keeps the truncation in clampToTile from landing one below the rounded-up index.
  // On a whole coordinate both indices coincide.
  const int x1 = clampToTile(std::ceil(std::clamp(fx, -1.0f, static_cast<float>(TILE_SIDE))) + 0.25f);
  const int y1 = clampToTile(std::ceil(std::clamp(fy, -1.0f, static_cast<float>(TILE_SIDE))) + 0.25f);
  const int16_t h00 = heights[y0 * TILE_SIDE + x0], h10 = heights[y0 * TILE_SIDE + x1];
  const int16_t h01 = heights[y1 * TILE_SIDE + x0], h11 = heights[y1 * TILE_SIDE + x1];
  // A missing corner stands for -32768 and would drag a blend far down, so any gap among the four
  // switches blending off.
  if (h00 == MISSING_SAMPLE) return firstPresent(h10, h01, h11);
  if (h10 == MISSING_SAMPLE || h01 == MISSING_SAMPLE || h11 == MISSING_SAMPLE) return h00;
  const float ax = std::fabs(static_cast<float>(x1) - fx), bx = std::fabs(fx - static_cast<float>(x0));
  float upper = h00, lower = h01;
  // Coinciding columns give a weight sum of 0 and would divide by zero. Otherwise fx = 10.25
  // weighs column 10 with 0.75 and column 11 with 0.25, so 100 and 200 blend to 125.
  if (ax + bx >= 0.01f) {
    upper = (h00 * ax + h10 * bx) / (ax + bx);
    lower = (h01 * ax + h11 * bx) / (ax + bx);
  }
  const float ay = std::fabs(static_cast<float>(y1) - fy), by = std::fabs(fy - static_cast<float>(y0));
  const float blended = ay + by < 0.01f ? upper : (upper * ay + lower * by) / (ay + by);
  return static_cast<int16_t>(std::lround(static_cast<double>(blended)));
}

std::string MMTerrainNode::tilePath(const std::string& directory) const {
  return directory + std::to_string(id) + ".terr";
}

// Fills data with the node's tile and returns it, with its heights pointer untouched on failure.
// On success data takes over the array, including a buffer passed in, which must hold TILE_SAMPLES
// values; a previous array in data is not freed. After a failure the buffer remains the caller's.
MMData* MMTerrainNode::loadCorrespondingData(const std::string& directory, MMData* data, int16_t* buffer) {
  if (!loadable) return data;
  const std::string path = tilePath(directory);
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    // Remembered so that later requests skip the disk until resetLoadable is called.
    loadable = false;
    return data;
  }
  int length = 0;
  if (!readDeclaredLength(file, length) || length != TILE_BYTES) {
    diag("Corrupted file: %s\n", path.c_str());
    loadable = false;
    std::fclose(file);
    return data;
  }
  // A failed allocation gives null and takes the same path as a damaged file.
  int16_t* target = buffer ? buffer : new (std::nothrow) int16_t[TILE_SAMPLES];
  if (target && inflateExactly(file, reinterpret_cast<char*>(target), TILE_BYTES)) {
    data->heights = target;
  } else {
    // A short or damaged stream could leave a recycled array with another tile's heights.
    diag("Damaged file: %s\n", path.c_str());
    loadable = false;
    if (!buffer) delete[] target;
  }
  std::fclose(file);
  return data;
}

// The caller owns the returned object, which has null heights when loading failed.
ITerrainData* MMTerrainNode::loadCorrespondingData(const std::string& directory) {
  return loadCorrespondingData(directory, new MMData(), nullptr);
}

bool MMTerrainNode::saveCorrespondingData(const std::string& directory, ITerrainData* data) {
  const auto* tile = static_cast<MMData*>(data);
  // A tile without heights counts as saved, and an existing file is left as it is.
  if (!tile || !tile->heights) return true;
  const std::string path = tilePath(directory);
  char* bytes = nullptr;
  size_t size = 0;
  std::FILE* memory = open_memstream(&bytes, &size);
  if (!memory) {
    diag("Error writing file: %s\n", path.c_str());
    return false;
  }
  const int compressed = compressBufferToFile(memory, reinterpret_cast<const char*>(tile->heights), TILE_BYTES);
  // The stream's buffer and size are final after closing, so this comes before the copy. The
  // buffer then belongs to this method and has to be freed on the failure path too.
  const bool closed = std::fclose(memory) == 0;
  const std::string stream(bytes ? bytes : "", bytes ? size : 0);
  std::free(bytes);
  if (compressed != Z_OK || !closed) {
    diag("Error compressing: %s\n", path.c_str());
    return false;
  }
  // Through a temporary file: a failed write leaves the old tile whole.
  if (!writeFileAtomically(path, stream)) {
    diag("Error writing file: %s\n", path.c_str());
    return false;
  }
  return true;
}

bool MMTerrainNode::OnUpdate(const std::string& directory, IProgressOutput* progress, unsigned long systemMemory,
                             unsigned int processorCount) {
  TerrainPreparation preparation(this, directory, progress, systemMemory, processorCount);
  return preparation.run();
}

// Taken from the size table, so it covers descendants not created yet and creates none.
int MMTerrainNode::countChildren() const { return shape->subtreeSizes[static_cast<size_t>(level)] - 1; }

// Counts this node and the descendants that exist so far, without creating more.
int MMTerrainNode::countNodesMade() const {
  const Children* made = children.load(std::memory_order_acquire);
  int count = 1;
  if (made) {
    for (const auto& child : *made) count += child->countNodesMade();
  }
  return count;
}

// Children not made yet are made loadable.
void MMTerrainNode::resetLoadable() {
  loadable = true;
  const Children* made = children.load(std::memory_order_acquire);
  if (!made) return;
  for (const auto& child : *made) child->resetLoadable();
}

// Finds the descendant whose box equals the given one within the tolerance. The root itself is not
// a candidate. A box across the zero meridian is unrolled first: from 350 to 10 it ends at 370.
MMTerrainNode* findFittingNode(MMTerrainNode* root, ChartPosition northWest, ChartPosition southEast) {
  double east = southEast.longitude;
  while (east < northWest.longitude) east += 360;
  MMTerrainNode* node = root;
  for (;;) {
    MMTerrainNode* next = nullptr;
    // Takes the first child that encloses the whole box; a box straddling two children fits
    // neither and ends the search with null, as does reaching a leaf.
    for (int i = 0; i < node->getChildrenCount() && !next; ++i) {
      MMTerrainNode* child = node->child(i);
      const ChartPosition nw = child->getNWEdge(), se = child->getSEEdge();
      if (northWest.longitude >= nw.longitude - EDGE_TOLERANCE && northWest.latitude <= nw.latitude + EDGE_TOLERANCE &&
          east <= se.longitude + EDGE_TOLERANCE && southEast.latitude >= se.latitude - EDGE_TOLERANCE) {
        next = child;
      }
    }
    if (!next) return nullptr;
    const ChartPosition nw = next->getNWEdge(), se = next->getSEEdge();
    if (near(nw.longitude, northWest.longitude) && near(nw.latitude, northWest.latitude) && near(se.longitude, east) &&
        near(se.latitude, southEast.latitude)) {
      return next;
    }
    node = next;
  }
}
