/*
 * Builds the vertex data of two meshes around the aircraft from heights sampled in the terrain
 * tree. The create functions lay out a square grid and a set of rings with a fixed triangle order;
 * a build then writes heights, texture coordinates, normals, box and version into a mesh of that
 * layout. Whether a build is due, and where it is centred, depends on the aircraft position kept
 * from the previous build, so a build works out its centre before it stores the new position. Both
 * kinds of mesh share one grid origin, which either build may move.
 */
#include "TerrainMeshBuilder.h"

#include "ITerrainNode.h"
#include "diagnostics.h"
#include "mathUtils.h"

#include <algorithm>
#include <cmath>

using irr::core::vector3d;
using irr::core::vector3df;
using irr::video::S3DVertex;

namespace {

constexpr double ACTIVE_REBUILD_DISTANCE = 300;
constexpr double ACTIVE_REBUILD_CLIMB = 100;
// Half the rebuild distance: in straight flight the mesh centre starts 150 m ahead of the aircraft
// and lies about 150 m behind it when the next build falls due.
constexpr double ACTIVE_LEAD = 150;
constexpr double WIDE_REBUILD_DISTANCE = 5000;
constexpr double WIDE_LEAD = 2500;
constexpr double FRAME_HALF_SIZE = 10000;

// 142 * 230 = 32660 vertices, which fits the 16-bit indices; a change of either count must keep
// the product at or below 65536.
constexpr int RING_COUNT = 142;
constexpr int RING_VERTICES = 230;
constexpr double INNER_RADIUS = 5000;
constexpr double RING_GROWTH = 1.0273147992630516;
// A full turn in radians divided by RING_VERTICES, so the two must change together. It nearly
// equals the radial growth of 0.0273 per ring, which keeps the cells almost square at any
// distance.
constexpr double RING_ANGLE = 0.027318196991304347;
// The spacing of ring 0 in kilometres as a share of its radius.
constexpr double RING_SPACING = 0.027314799263051557;
// The floor for the density asked of the tree, in vertices per square kilometre. It takes effect
// from ring 62 outwards, where the ring spacing exceeds 0.707 km.
constexpr double WIDE_MIN_DENSITY = 2;
constexpr float WIDE_BOX = 10258246;
const irr::video::SColor WHITE(255, 255, 255, 255);

// Vector3df642ChartPosition is linear in x and z for one origin: its two slopes, found once per
// build instead of per vertex.
struct FlatFrame {
  explicit FlatFrame(const ChartPosition& origin)
      : centre(Vector3df642ChartPosition(origin, {0, 0, 0})),
        longitudePerMetre((Vector3df642ChartPosition(origin, {FRAME_HALF_SIZE, 0, 0}).longitude - centre.longitude) /
                          FRAME_HALF_SIZE),
        latitudePerMetre((Vector3df642ChartPosition(origin, {0, 0, FRAME_HALF_SIZE}).latitude - centre.latitude) /
                         FRAME_HALF_SIZE) {}
  ChartPosition at(double x, double z) const {
    return {centre.longitude + x * longitudePerMetre, centre.latitude + z * latitudePerMetre};
  }
  ChartPosition centre;
  double longitudePerMetre;
  double latitudePerMetre;
};

// fmod keeps the sign, so -1 stays -1 and needs the added 360 to become 359, while 725 becomes 5.
ChartPosition normalised(ChartPosition place) {
  place.longitude = std::fmod(place.longitude, 360.0);
  if (place.longitude < 0) place.longitude += 360;
  place.latitude = Latitudinize(place.latitude);
  return place;
}

double roundHalfAway(double value) { return value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5); }

S3DVertex templateVertex() {
  S3DVertex vertex;
  vertex.Normal = vector3df(0, 1, 0);
  vertex.Color = WHITE;
  return vertex;
}

// Keeps the range at least 1 m high and its top at 1 m or above, so it never has zero height: 0 to
// 0 becomes 0 to 1, and flat ground at -50 becomes -50 to 1.
void limitRange(double& minimum, double& maximum) {
  if (maximum - minimum < 1) maximum = minimum + 1;
  maximum = std::max(maximum, 1.0);
}

}  // namespace

// Lays the vertices out row by row over the square from -1 to 1, index 0 at the north-west corner.
// n must be at least 2, because n - 1 is a divisor, and at most 256, because n * n vertices have
// to be reachable with 16-bit indices.
std::unique_ptr<TerrainMesh> createActiveTerrainMesh(int n) {
  auto mesh = std::make_unique<TerrainMesh>();
  mesh->vertices.assign(static_cast<size_t>(n * n), templateVertex());
  const float last = static_cast<float>(n - 1);
  for (int i = 0; i < n * n; ++i) {
    S3DVertex& vertex = mesh->vertices[static_cast<size_t>(i)];
    vertex.Pos = vector3df(2 * (i % n) / last - 1, 0, 1 - 2 * (i / n) / last);
    vertex.TCoords = irr::core::vector2df((i % n) / last, (i / n) / last);
  }
  struct TemporaryTriangle {
    unsigned int a, b, c;
    float distance;
  };
  std::vector<TemporaryTriangle> triangles;
  triangles.reserve(static_cast<size_t>(2 * (n - 1) * (n - 1)));
  const auto distance = [&mesh](unsigned a, unsigned b, unsigned c) {
    return ((mesh->vertices[a].Pos + mesh->vertices[b].Pos + mesh->vertices[c].Pos) / 3.0f).getLength();
  };
  for (int r = 0; r + 1 < n; ++r) {
    for (int c = 0; c + 1 < n; ++c) {
      const auto v = static_cast<unsigned int>(r * n + c), below = static_cast<unsigned int>((r + 1) * n + c);
      triangles.push_back({v, v + 1, below, distance(v, v + 1, below)});
      triangles.push_back({v + 1, below + 1, below, distance(v + 1, below + 1, below)});
    }
  }
  // A strict order: the nearest triangles end up last in the index buffer.
  std::sort(triangles.begin(), triangles.end(),
            [](const TemporaryTriangle& a, const TemporaryTriangle& b) { return a.distance < b.distance; });
  mesh->indices.resize(triangles.size() * 3);
  size_t end = mesh->indices.size();
  // Walks from the nearest triangle outwards while filling the buffer from its end, which leaves
  // the farthest first. Writing c, b, a backwards keeps a, b, c in reading order, and with it the
  // winding that makes the face normals point up.
  for (const TemporaryTriangle& triangle : triangles) {
    mesh->indices[--end] = static_cast<uint16_t>(triangle.c);
    mesh->indices[--end] = static_cast<uint16_t>(triangle.b);
    mesh->indices[--end] = static_cast<uint16_t>(triangle.a);
  }
  mesh->box.reset(mesh->vertices[0].Pos);
  for (const S3DVertex& vertex : mesh->vertices) mesh->box.addInternalPoint(vertex.Pos);
  return mesh;
}

std::unique_ptr<TerrainMesh> createWideTerrainMesh() {
  auto mesh = std::make_unique<TerrainMesh>();
  mesh->vertices.assign(RING_COUNT * RING_VERTICES, templateVertex());
  for (int k = 0; k < RING_COUNT; ++k) {
    const double radius = INNER_RADIUS * std::pow(RING_GROWTH, k);
    for (int j = 0; j < RING_VERTICES; ++j) {
      const double angle = j * RING_ANGLE;
      mesh->vertices[static_cast<size_t>(k * RING_VERTICES + j)].Pos =
          vector3df(static_cast<float>(radius * std::sin(angle)), 0, static_cast<float>(radius * std::cos(angle)));
    }
  }
  constexpr int bandIndices = RING_VERTICES * 6;
  mesh->indices.resize(static_cast<size_t>((RING_COUNT - 1) * bandIndices));
  for (int k = 0; k + 1 < RING_COUNT; ++k) {
    for (int j = 0; j < RING_VERTICES; ++j) {
      const int next = (j + 1) % RING_VERTICES;
      const auto inner = [k](int i) { return static_cast<uint16_t>(RING_VERTICES * k + i); };
      const auto outer = [k](int i) { return static_cast<uint16_t>(RING_VERTICES * (k + 1) + i); };
      // Bands are stored from the end of the buffer backwards: band 0, j 0 takes the last six
      // indices, and band 140, j 229 starts at 194580 - 6 - (1380 * 140 + 6 * 229) = 0.
      const size_t start = mesh->indices.size() - 6 - static_cast<size_t>(bandIndices * k + 6 * j);
      const uint16_t six[6] = {outer(j), outer(next), inner(next), outer(j), inner(next), inner(j)};
      std::copy(six, six + 6, mesh->indices.begin() + static_cast<long>(start));
    }
  }
  mesh->box = irr::core::aabbox3df(-WIDE_BOX, 0, -WIDE_BOX, WIDE_BOX, 0, WIDE_BOX);
  return mesh;
}

TerrainMeshBuilder::TerrainMeshBuilder(ITerrainNode* root, int sampleAmount, float sigma)
    : root(root), sampleAmount(sampleAmount), sigma(sigma) {}

// Sorting the triangles is the costly part, so the first call keeps the index order for later
// ones. Later meshes have neither grid positions nor a box until buildActiveMesh writes them.
std::unique_ptr<TerrainMesh> TerrainMeshBuilder::newActiveMesh() {
  if (activeIndices.empty()) {
    std::unique_ptr<TerrainMesh> first = createActiveTerrainMesh(sampleAmount);
    activeIndices = first->indices;
    return first;
  }
  auto mesh = std::make_unique<TerrainMesh>();
  mesh->vertices.assign(static_cast<size_t>(sampleAmount * sampleAmount), templateVertex());
  mesh->indices = activeIndices;
  return mesh;
}

bool TerrainMeshBuilder::activeMeshDue(const ChartPosition& position, double altitude) const {
  return !activeBuilt || calcDistance2(lastActivePosition, position) > ACTIVE_REBUILD_DISTANCE ||
         std::fabs(altitude - lastActiveAltitude) > ACTIVE_REBUILD_CLIMB;
}

bool TerrainMeshBuilder::wideMeshDue(const ChartPosition& position) const {
  return !wideBuilt || calcDistance2(lastWidePosition, position) > WIDE_REBUILD_DISTANCE;
}

void TerrainMeshBuilder::forgetBuilds() {
  activeBuilt = false;
  wideBuilt = false;
}

// The aircraft's position moved on by lead metres along the direction from the last build.
ChartPosition TerrainMeshBuilder::leadingCentre(const ChartPosition& position, const ChartPosition& last,
                                                double lead) const {
  const vector3d<double> behind = ChartPosition2Vector3df64(position, last, 0, FRAME_HALF_SIZE);
  // The vector points from the aircraft back to its last build position, so its negative is the
  // direction of travel. A rebuild for altitude alone can come without any movement, which leaves
  // no direction to normalise.
  const vector3d<double> ahead = normalizedUnlessZero(-behind) * lead;
  return Vector3df642ChartPosition(position, ahead);
}

void TerrainMeshBuilder::relocateGridOriginIfRequired(const ChartPosition& centre, double step) {
  if (calcDistance2(centre, gridOrigin) <= 2 * step) return;
  const vector3d<double> v = ChartPosition2Vector3df64(gridOrigin, centre, 0, FRAME_HALF_SIZE);
  // Whole steps keep the grid lines where they are on the ground. With a step of 1000 m and the
  // centre 2600 m east and 1400 m south, the origin moves 3000 m east and 1000 m south.
  gridOrigin =
      Vector3df642ChartPosition(gridOrigin, {roundHalfAway(v.X / step) * step, 0, roundHalfAway(v.Z / step) * step});
}

irr::core::vector2df TerrainMeshBuilder::textureCoordinates(const ChartPosition& place, double gridSize) const {
  const vector3d<double> v = ChartPosition2Vector3df64(gridOrigin, place, 0, FRAME_HALF_SIZE);
  const double cell = 100 * gridSize;
  return {static_cast<float>(std::fmod(v.X, cell) / cell), static_cast<float>(std::fmod(v.Z, cell) / cell)};
}

float TerrainMeshBuilder::sample(const ChartPosition& place, double density, TerrainMeshStatistics& statistics) {
  const float height = root->getHeight(place, density, true, false);
  // The tree reports a place without data as infinity. It counts as sea level in the mesh and in
  // its statistics, and only a finite height clears the undefined flag.
  if (std::isinf(height)) return 0;
  statistics.undefined = false;
  return height;
}

TerrainMeshStatistics TerrainMeshBuilder::buildActiveMesh(TerrainMesh& mesh, const ChartPosition& position,
                                                          double altitude, double gridSize) {
  diagText("Calculate Terrain Mesh...\n");
  TerrainMeshStatistics statistics;
  // Must come before lastActivePosition is overwritten below, or the direction of travel would be
  // lost. Without an earlier build there is no direction, so the mesh is centred on the aircraft.
  statistics.centre = activeBuilt ? leadingCentre(position, lastActivePosition, ACTIVE_LEAD) : position;
  relocateGridOriginIfRequired(statistics.centre, gridSize);
  lastActivePosition = position;
  const FlatFrame frame(statistics.centre);
  const int n = sampleAmount;
  const double w = 2 * sigma;
  const double fall = std::exp(-1 / w) - 1;
  // Turns grid vertices per unit square into vertices per square kilometre. One unit is 10 km, so
  // a unit square holds 100 square kilometres; 200 * sigma is that 100 times w, and -1 / (w *
  // fall) is the radial crowding the warp causes at the centre.
  const double densityScale = (n / 2.0) * (n / 2.0) / (-200 * sigma * fall);
  double minimum = 40000, maximum = -40000, sum = 0;
  for (int i = 0; i < n * n; ++i) {
    double x = 2.0 * (i % n) / (n - 1) - 1, z = 1 - 2.0 * (i / n) / (n - 1);
    double d = std::sqrt(x * x + z * z);
    // Warped towards the centre, so that the vertex density falls with e^(-d/w).
    const double g = fall * d + 1;
    // With sigma 0.25, w is 0.5 and fall about -0.865, so a vertex at d = 0.5 moves in to 0.283,
    // from 5000 m to about 2830 m. Towards the corners d exceeds 1 and g can turn negative, where
    // the logarithm has no value; those vertices stay in place. The lower bound on warped also
    // avoids dividing by d = 0 at the centre.
    if (g > 0.0001) {
      const double warped = -w * std::log(g);
      if (warped > 0.0001 && warped < 0.9999) {
        x *= warped / d;
        z *= warped / d;
        d = warped;
      }
    }
    const double density = densityScale * std::exp(-d / w);
    const ChartPosition place = normalised(frame.at(ACTIVE_MESH_RADIUS * x, ACTIVE_MESH_RADIUS * z));
    const float height = sample(place, density, statistics);
    S3DVertex& vertex = mesh.vertices[static_cast<size_t>(i)];
    vertex.Pos = vector3df(static_cast<float>(ACTIVE_MESH_RADIUS * x), height, static_cast<float>(ACTIVE_MESH_RADIUS * z));
    vertex.TCoords = textureCoordinates(place, gridSize);
    minimum = std::min(minimum, static_cast<double>(height));
    maximum = std::max(maximum, static_cast<double>(height));
    sum += height;
  }
  statistics.average = sum / (static_cast<double>(n) * n);
  limitRange(minimum, maximum);
  statistics.minimum = minimum;
  statistics.maximum = maximum;
  computeGridNormals(mesh, n);
  const auto radius = static_cast<float>(ACTIVE_MESH_RADIUS);
  mesh.box = irr::core::aabbox3df(-radius, static_cast<float>(minimum), -radius, radius, static_cast<float>(maximum),
                                  radius);
  mesh.version = ++activeBuilds;
  activeBuilt = true;
  lastActiveAltitude = altitude;
  return statistics;
}

// Each vertex's normal sums the normals of the four corners it forms with its neighbours above,
// left, below and right (the vertex itself where the grid ends).
void TerrainMeshBuilder::computeGridNormals(TerrainMesh& mesh, int n) {
  std::vector<S3DVertex>& v = mesh.vertices;
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) {
      const int i = r * n + c;
      const vector3df& p = v[static_cast<size_t>(i)].Pos;
      const int around[4] = {r > 0 ? i - n : i, c > 0 ? i - 1 : i, r + 1 < n ? i + n : i, c + 1 < n ? i + 1 : i};
      vector3df sum(0, 0, 0);
      for (int k = 0; k < 4; ++k) {
        const int a = around[k], b = around[(k + 1) % 4];
        // A neighbour index equal to i marks the grid's edge, so a corner vertex sums one normal,
        // an edge vertex two and an inner vertex four.
        if (a == i || b == i) continue;
        vector3df corner = (v[static_cast<size_t>(b)].Pos - p).crossProduct(v[static_cast<size_t>(a)].Pos - p);
        if (corner.getLengthSQ() > 0) corner.normalize();
        sum += corner;
      }
      v[static_cast<size_t>(i)].Normal = sum.getLengthSQ() > 0 ? sum.normalize() : vector3df(0, 1, 0);
    }
  }
}

TerrainMeshStatistics TerrainMeshBuilder::buildWideMesh(TerrainMesh& mesh, const ChartPosition& position,
                                                        double gridSize) {
  TerrainMeshStatistics statistics;
  const bool lead = wideBuilt && calcDistance2(lastWidePosition, position) > WIDE_REBUILD_DISTANCE;
  statistics.centre = lead ? leadingCentre(position, lastWidePosition, WIDE_LEAD) : position;
  relocateGridOriginIfRequired(statistics.centre, gridSize);
  lastWidePosition = position;
  const FlatFrame frame(statistics.centre);
  double minimum = 9999, maximum = -9999;
  for (int k = 0; k < RING_COUNT; ++k) {
    const double spacing = 5 * RING_SPACING * std::pow(RING_GROWTH, k);
    const double density = std::max(1 / (spacing * spacing), WIDE_MIN_DENSITY);
    for (int j = 0; j < RING_VERTICES; ++j) {
      S3DVertex& vertex = mesh.vertices[static_cast<size_t>(k * RING_VERTICES + j)];
      // Reads the x and z that createWideTerrainMesh stored, so the mesh must come from there; a
      // build changes only the heights of the ring layout.
      const ChartPosition place = normalised(frame.at(vertex.Pos.X, vertex.Pos.Z));
      vertex.Pos.Y = sample(place, density, statistics);
      vertex.TCoords = textureCoordinates(place, gridSize);
      minimum = std::min(minimum, static_cast<double>(vertex.Pos.Y));
      maximum = std::max(maximum, static_cast<double>(vertex.Pos.Y));
    }
  }
  // Runs before the innermost ring is lowered, so that the artificial drop does not tilt the
  // normals. With heights from 100 to 900 m that ring ends at 100 - 800 = -700 m.
  recalculateSmoothNormals(mesh);
  // The innermost ring lies below all sampled terrain, under the active mesh.
  const double range = maximum - minimum;
  for (int j = 0; j < RING_VERTICES; ++j) mesh.vertices[static_cast<size_t>(j)].Pos.Y = static_cast<float>(minimum - range);
  // The wide mesh keeps its own box: its whole extent, and the heights just sampled.
  mesh.box = irr::core::aabbox3df(-WIDE_BOX, static_cast<float>(minimum - range), -WIDE_BOX, WIDE_BOX,
                                  static_cast<float>(maximum), WIDE_BOX);
  mesh.version = ++wideBuilds;
  limitRange(minimum, maximum);
  statistics.minimum = minimum;
  statistics.maximum = maximum;
  wideBuilt = true;
  return statistics;
}

void recalculateSmoothNormals(TerrainMesh& mesh) {
  std::vector<vector3df> sums(mesh.vertices.size(), vector3df(0, 0, 0));
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const uint16_t index[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
    const vector3df& a = mesh.vertices[index[0]].Pos;
    const vector3df& b = mesh.vertices[index[1]].Pos;
    const vector3df& c = mesh.vertices[index[2]].Pos;
    vector3df face = (b - a).crossProduct(c - a);
    if (face.getLengthSQ() == 0) continue;
    face.normalize();
    const vector3df* corners[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) {
      vector3df e1 = *corners[(k + 1) % 3] - *corners[k], e2 = *corners[(k + 2) % 3] - *corners[k];
      if (e1.getLengthSQ() == 0 || e2.getLengthSQ() == 0) continue;
      // Rounding can push the product of two unit vectors slightly past 1, for which acos returns
      // NaN and would spoil the whole sum of the vertex.
      const float cosine = std::clamp(e1.normalize().dotProduct(e2.normalize()), -1.0f, 1.0f);
      sums[index[k]] += face * std::acos(cosine);
    }
  }
  for (size_t i = 0; i < sums.size(); ++i) {
    mesh.vertices[i].Normal = sums[i].getLengthSQ() > 0 ? sums[i].normalize() : vector3df(0, 1, 0);
  }
}
