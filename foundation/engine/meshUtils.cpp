/*
 * Appends discs, ring tubes and transformed copies of other buffers to a mesh buffer, so several
 * shapes can share one. Each builder first checks that the vertices fit the index range, then
 * reserves space, then adds vertices and triangles. New indices are shifted by the vertex count
 * found at the start, which keeps them on the shape's own vertices. Angles are in degrees and
 * computed in double until a vertex is stored.
 */
#include "meshUtils.h"

#include "mathUtils.h"

#include <algorithm>
#include <cmath>
#include <vector>

using irr::core::vector2df;
using irr::core::vector3df;
using irr::scene::CMeshBuffer;
using irr::video::S3DVertex;

namespace {

// 16-bit indices reach this many vertices.
constexpr irr::u32 MAX_VERTICES = 65536;

// Left to itself, push_back may allocate more than is needed. An array that already has the room
// is left alone, so this never shrinks one.
template <typename T>
void reserveExactly(irr::core::array<T>& array, irr::u32 size) {
  if (array.allocated_size() < size) array.reallocate(size);
}

// The 64-bit sum cannot wrap for huge requests. With 65530 vertices present, 6 more fit, the last
// at index 65535, and 7 do not.
bool fitsIndexRange(const CMeshBuffer<S3DVertex>& buffer, unsigned long long addedVertices) {
  return buffer.Vertices.size() + addedVertices <= MAX_VERTICES;
}

void reserveFor(CMeshBuffer<S3DVertex>& buffer, irr::u32 addedVertices, irr::u32 addedIndices) {
  reserveExactly(buffer.Vertices, buffer.Vertices.size() + addedVertices);
  reserveExactly(buffer.Indices, buffer.Indices.size() + addedIndices);
}

// The casts lose nothing as long as the caller has passed fitsIndexRange first.
void addTriangle(CMeshBuffer<S3DVertex>& buffer, irr::u32 a, irr::u32 b, irr::u32 c) {
  buffer.Indices.push_back(static_cast<irr::u16>(a));
  buffer.Indices.push_back(static_cast<irr::u16>(b));
  buffer.Indices.push_back(static_cast<irr::u16>(c));
}

double radians(double degrees) { return degrees / DEGREES_PER_RADIAN; }

vector3df toFloat(double x, double y, double z) {
  return vector3df(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// Texture v coordinate of each tube point: cos(k alpha) spread over [0, 1].
std::vector<float> tubeTextureCoordinates(unsigned int tubePoints, double alpha) {
  std::vector<double> cosines(tubePoints);
  // Point 0 lies at angle 0 with cosine 1, so the highest value is known from the start. Four
  // points have cosines 1, 0, -1, 0 and get 1, 0.5, 0, 0.5.
  double lowest = 1.0;
  double highest = 1.0;
  for (unsigned int k = 0; k < tubePoints; ++k) {
    cosines[k] = std::cos(radians(k * alpha));
    lowest = std::min(lowest, cosines[k]);
    highest = std::max(highest, cosines[k]);
  }
  std::vector<float> result(tubePoints, 0.0f);
  if (highest <= lowest) return result;  // a single tube point has no spread
  for (unsigned int k = 0; k < tubePoints; ++k) {
    result[k] = static_cast<float>((cosines[k] - lowest) / (highest - lowest));
  }
  return result;
}

// Scale that makes the ring's centre line span 1 along y; 1 when it spans nothing.
double ringNormalisation(unsigned int ringSegments, double beta, double ringRadius) {
  double lowest = HUGE_VAL;
  double highest = -HUGE_VAL;
  for (unsigned int j = 0; j < ringSegments; ++j) {
    // These must stay the same angles as theta in addTorusToMeshbuffer. Four segments of radius 1
    // lie at 45, 135, 225 and 315 degrees, so y runs from -0.707 to 0.707 and the scale is 1 /
    // 1.414 = 0.707.
    const double y = ringRadius * std::cos(radians(beta / 2 + j * beta));
    lowest = std::min(lowest, y);
    highest = std::max(highest, y);
  }
  return highest > lowest ? 1.0 / (highest - lowest) : 1.0;
}

}  // namespace

void addCircleToMeshBuffer(CMeshBuffer<S3DVertex>* buffer, double radius, unsigned int segments,
                           irr::video::SColor color) {
  // Adding 1ULL widens the sum before it could wrap. Zero segments pass and add just the centre
  // vertex.
  if (buffer == nullptr || !fitsIndexRange(*buffer, segments + 1ULL)) return;
  const irr::u32 centre = buffer->Vertices.size();
  reserveFor(*buffer, segments + 1, 3 * segments);

  const vector3df up(0, 1, 0);
  buffer->Vertices.push_back(S3DVertex(vector3df(0, 0, 0), up, color, vector2df(0.5f, 0.5f)));
  for (unsigned int j = 0; j < segments; ++j) {
    const double phi = radians(j * 360.0 / segments);
    const double s = std::sin(phi);
    const double c = std::cos(phi);
    // The rim maps to the circle that touches the texture's edges: the vertex at +z gets (0.5, 0),
    // the one at +x gets (1, 0.5).
    buffer->Vertices.push_back(S3DVertex(toFloat(radius * s, 0, radius * c), up, color,
                                         vector2df(static_cast<float>(0.5 + 0.5 * s),
                                                   static_cast<float>(0.5 - 0.5 * c))));
    // The modulo closes the disc: with 4 segments the last triangle joins rim vertices 4 and 1.
    // The corner order makes the face point to +y like the normals; swapping two corners would
    // turn it over.
    addTriangle(*buffer, centre + 1 + j, centre + 1 + (j + 1) % segments, centre);
  }
  buffer->setDirty(irr::scene::EBT_VERTEX_AND_INDEX);
}

void addTorusToMeshbuffer(CMeshBuffer<S3DVertex>* buffer, unsigned int tubePoints, unsigned int ringSegments,
                          double tubeRadius, double ringRadius, bool normalise, irr::video::SColor color) {
  const unsigned long long total = static_cast<unsigned long long>(tubePoints) * ringSegments;
  // Rejecting a zero total also protects the divisions by both counts below.
  if (buffer == nullptr || total == 0 || !fitsIndexRange(*buffer, total)) return;
  const irr::u32 T = static_cast<irr::u32>(total);
  const irr::u32 first = buffer->Vertices.size();
  reserveFor(*buffer, T, 6 * T);

  const double alpha = 360.0 / tubePoints;
  const double beta = 360.0 / ringSegments;
  const std::vector<float> texture = tubeTextureCoordinates(tubePoints, alpha);
  const double scale = normalise ? ringNormalisation(ringSegments, beta, ringRadius) : 1.0;

  for (unsigned int j = 0; j < ringSegments; ++j) {
    // The half step puts the corners of a 4-segment ring at 45 degrees and so on, which makes its
    // sides parallel to the axes.
    const double theta = radians(beta / 2 + j * beta);
    const double st = std::sin(theta);
    const double ct = std::cos(theta);
    for (unsigned int k = 0; k < tubePoints; ++k) {
      const double ck = std::cos(radians(k * alpha));
      const double sk = std::sin(radians(k * alpha));
      const double nx = -ck * st;
      const double ny = ck * ct;
      const double nz = sk;
      // The ring's centre point plus the tube radius along the unit normal. The scale is the same
      // on all axes, so the normal needs no change.
      const vector3df position = toFloat((-ringRadius * st + tubeRadius * nx) * scale,
                                         (ringRadius * ct + tubeRadius * ny) * scale, tubeRadius * nz * scale);
      buffer->Vertices.push_back(S3DVertex(position, toFloat(nx, ny, nz), color, vector2df(0.0f, texture[k])));
    }
  }
  for (irr::u32 j = 0; j < ringSegments; ++j) {
    const irr::u32 b = j * tubePoints;
    const irr::u32 next = b + tubePoints;
    for (irr::u32 k = 0; k < tubePoints; ++k) {
      const irr::u32 k1 = (k + 1) % tubePoints;
      // Each vertex starts two triangles, hence the 6 * T indices reserved. The modulo joins the
      // last ring segment to the first, and adding first outside it keeps the wrap inside this
      // shape: with 3 tube points and 4 segments, vertex 11 gives (11, 2, 0) and (11, 0, 9).
      addTriangle(*buffer, first + b + k, first + (next + k) % T, first + (next + k1) % T);
      addTriangle(*buffer, first + b + k, first + (next + k1) % T, first + b + k1);
    }
  }
  buffer->setDirty(irr::scene::EBT_VERTEX_AND_INDEX);
}

void meshbuffercpy(CMeshBuffer<S3DVertex>* destination, CMeshBuffer<S3DVertex>* source,
                   const irr::core::CMatrix4<float>& transform) {
  if (destination == nullptr || source == nullptr) return;
  // Both counts are taken before anything is appended, so a buffer copied onto itself stops at its
  // old end.
  const irr::u32 vertexCount = source->Vertices.size();
  const irr::u32 indexCount = source->Indices.size();
  if (fitsIndexRange(*destination, vertexCount)) {
    const irr::u32 offset = destination->Vertices.size();
    reserveFor(*destination, vertexCount, indexCount);
    for (irr::u32 i = 0; i < vertexCount; ++i) {
      S3DVertex vertex = source->Vertices[i];
      transform.transformVect(vertex.Pos);
      // A normal is a direction, so it must not take the matrix's translation as the position
      // does.
      transform.rotateVect(vertex.Normal);
      destination->Vertices.push_back(vertex);
    }
    for (irr::u32 i = 0; i < indexCount; ++i) {
      // With 10 vertices already in the destination, source index 3 becomes 13.
      destination->Indices.push_back(static_cast<irr::u16>(source->Indices[i] + offset));
    }
  }
  destination->setDirty(irr::scene::EBT_VERTEX_AND_INDEX);
}
