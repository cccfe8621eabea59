/*
 * Checks the functions that append discs, rings and copies of other buffers to a mesh buffer, by
 * comparing vertices and indices with values worked out by hand. Several tests put a disc in the
 * buffer first, because appended indices must be shifted by the vertices already there. The last
 * tests cover the limits: degenerate rings, more vertices than 16-bit indices can reach, and null
 * buffers.
 */
#include "meshUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using irr::core::vector3df;
using irr::scene::CMeshBuffer;
using irr::video::S3DVertex;
using irr::video::SColor;

namespace {

using Buffer = CMeshBuffer<S3DVertex>;
const SColor RED(255, 255, 0, 0);

void expectNear(const vector3df& actual, const vector3df& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.X, expected.X, tolerance);
  EXPECT_NEAR(actual.Y, expected.Y, tolerance);
  EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

// Buffer with the given number of vertices and no indices.
void fillVertices(Buffer& buffer, irr::u32 count) {
  buffer.Vertices.reallocate(count);
  for (irr::u32 i = 0; i < count; ++i) buffer.Vertices.push_back(S3DVertex());
}

}  // namespace

TEST(MeshUtils, DiscOfFourSegments) {
  Buffer buffer;
  // The engine uploads a hardware buffer again when its change ids differ from those last seen, so
  // appending has to raise both.
  const irr::u32 vertexChange = buffer.getChangedID_Vertex();
  const irr::u32 indexChange = buffer.getChangedID_Index();
  addCircleToMeshBuffer(&buffer, 1.0, 4, RED);

  ASSERT_EQ(buffer.Vertices.size(), 5u);
  ASSERT_EQ(buffer.Indices.size(), 12u);
  EXPECT_EQ(buffer.Vertices.allocated_size(), 5u);  // grown once, to the exact size
  EXPECT_EQ(buffer.Indices.allocated_size(), 12u);
  EXPECT_GT(buffer.getChangedID_Vertex(), vertexChange);
  EXPECT_GT(buffer.getChangedID_Index(), indexChange);

  struct Expected {
    vector3df pos;
    float u, v;
  };
  // The centre comes first, then the rim from +z toward +x. The texture coordinates follow the
  // position: u = 0.5 + x / 2 and v = 0.5 - z / 2, so (1, 0, 0) gets (1, 0.5).
  const Expected expected[] = {
      {{0, 0, 0}, 0.5f, 0.5f}, {{0, 0, 1}, 0.5f, 0.0f}, {{1, 0, 0}, 1.0f, 0.5f},
      {{0, 0, -1}, 0.5f, 1.0f}, {{-1, 0, 0}, 0.0f, 0.5f},
  };
  for (irr::u32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    expectNear(buffer.Vertices[i].Pos, expected[i].pos);
    EXPECT_NEAR(buffer.Vertices[i].TCoords.X, expected[i].u, 1e-6f);
    EXPECT_NEAR(buffer.Vertices[i].TCoords.Y, expected[i].v, 1e-6f);
    expectNear(buffer.Vertices[i].Normal, vector3df(0, 1, 0));
    EXPECT_EQ(buffer.Vertices[i].Color, RED);
  }
  // Each triangle is a rim point, the next rim point and the centre; the last one closes the rim
  // from 4 back to 1.
  const irr::u16 indices[] = {1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 0};
  for (irr::u32 i = 0; i < 12; ++i) EXPECT_EQ(buffer.Indices[i], indices[i]) << i;
}

TEST(MeshUtils, TorusReferencesOnlyItsOwnVertices) {
  Buffer buffer;
  // The disc leaves 9 vertices in front, so a ring index that was not shifted would fall below
  // `before` and be caught.
  addCircleToMeshBuffer(&buffer, 2.0, 8, RED);
  const irr::u32 before = buffer.Vertices.size();
  const irr::u32 indicesBefore = buffer.Indices.size();

  addTorusToMeshbuffer(&buffer, 6, 10, 0.1, 1.0, false, RED);
  // 6 tube points on each of 10 segments give 60 vertices; each vertex has two triangles, so 60 *
  // 6 = 360 indices.
  ASSERT_EQ(buffer.Vertices.size(), before + 60);
  ASSERT_EQ(buffer.Indices.size(), indicesBefore + 360);
  for (irr::u32 i = indicesBefore; i < buffer.Indices.size(); ++i) {
    EXPECT_GE(buffer.Indices[i], before);
    EXPECT_LT(buffer.Indices[i], before + 60);
  }
  for (irr::u32 i = before; i < buffer.Vertices.size(); ++i) {
    const S3DVertex& v = buffer.Vertices[i];
    // On the tube: the distance from the ring's centre circle is the tube radius.
    const float fromAxis = std::sqrt(v.Pos.X * v.Pos.X + v.Pos.Y * v.Pos.Y);
    EXPECT_NEAR(std::hypot(fromAxis - 1.0f, v.Pos.Z), 0.1f, 1e-5f);
    EXPECT_NEAR(v.Normal.getLength(), 1.0f, 1e-5f);
    EXPECT_GE(v.TCoords.Y, 0.0f);
    EXPECT_LE(v.TCoords.Y, 1.0f);
  }
  // The first tube point of every segment has the top texture coordinate, the opposite one the bottom.
  EXPECT_FLOAT_EQ(buffer.Vertices[before].TCoords.Y, 1.0f);
  // With 6 tube points, point 3 is half a turn from point 0.
  EXPECT_FLOAT_EQ(buffer.Vertices[before + 3].TCoords.Y, 0.0f);
}

TEST(MeshUtils, TorusVerticesAndTrianglesInSegmentOrder) {
  Buffer buffer;
  addCircleToMeshBuffer(&buffer, 1.0, 4, RED);  // five vertices before the ring
  const irr::u32 V = buffer.Vertices.size();
  addTorusToMeshbuffer(&buffer, 4, 4, 0.1, 1.0, false, RED);
  ASSERT_EQ(buffer.Vertices.size(), V + 16);
  ASSERT_EQ(buffer.Indices.size(), 12u + 96u);

  // Segment j stands at 45 + 90 j degrees from +y toward -x; tube point k turns from the ring's outside
  // (k = 0) toward +z (k = 1) and inside (k = 2).
  const float h = std::sqrt(0.5f);
  struct Vertex {
    irr::u32 index;
    vector3df pos, normal;
  };
  // The index is 4 * j + k. For example 13 is segment 3, point 1: at 315 degrees from +y toward -x
  // the ring's centre line is at (h, h), and the point sits 0.1 above it in z. Points outside and
  // inside lie at radius 1.1 and 0.9.
  const Vertex vertices[] = {
      {0, {-1.1f * h, 1.1f * h, 0}, {-h, h, 0}},   {1, {-h, h, 0.1f}, {0, 0, 1}},
      {2, {-0.9f * h, 0.9f * h, 0}, {h, -h, 0}},   {3, {-h, h, -0.1f}, {0, 0, -1}},
      {4, {-1.1f * h, -1.1f * h, 0}, {-h, -h, 0}}, {13, {h, h, 0.1f}, {0, 0, 1}},
  };
  for (const Vertex& v : vertices) {
    SCOPED_TRACE(v.index);
    expectNear(buffer.Vertices[V + v.index].Pos, v.pos);
    expectNear(buffer.Vertices[V + v.index].Normal, v.normal);
  }

  // Two triangles per tube point joining it to the next segment; the last segment joins the first.
  struct Triangle {
    irr::u32 at, a, b, c;
  };
  // Vertex i owns triangles 2 * i and 2 * i + 1. For i = 3, the last tube point of segment 0, they
  // are 3, 7, 4 and 3, 4, 0: the tube wraps from k = 3 to k = 0. For i = 15 the next segment is
  // the first, which gives 15, 3, 0 and 15, 0, 12.
  const Triangle triangles[] = {
      {0, 0, 4, 5}, {1, 0, 5, 1}, {6, 3, 7, 4}, {7, 3, 4, 0}, {30, 15, 3, 0}, {31, 15, 0, 12},
  };
  for (const Triangle& t : triangles) {
    SCOPED_TRACE(t.at);
    // The disc's 12 indices come first, and three follow for each ring triangle.
    EXPECT_EQ(buffer.Indices[12 + 3 * t.at], V + t.a);
    EXPECT_EQ(buffer.Indices[12 + 3 * t.at + 1], V + t.b);
    EXPECT_EQ(buffer.Indices[12 + 3 * t.at + 2], V + t.c);
  }
}

TEST(MeshUtils, NormalisedSquareFrameHasUnitSide) {
  Buffer buffer;
  // Unnormalised, four segments at radius 1 would stand at 0.707 on each axis, making a side of
  // 1.414; the flag scales the ring so that the side is 1 and the corners are at 0.5.
  addTorusToMeshbuffer(&buffer, 12, 4, 0.005, 1.0, true, RED);
  ASSERT_EQ(buffer.Vertices.size(), 48u);
  ASSERT_EQ(buffer.Indices.size(), 288u);
  // The centre of each segment's tube points lies on the frame's centre line.
  const vector3df corners[] = {{-0.5f, 0.5f, 0}, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}};
  for (irr::u32 j = 0; j < 4; ++j) {
    vector3df sum;
    // The 12 tube points lie evenly around the centre line, so their offsets cancel in the mean.
    for (irr::u32 k = 0; k < 12; ++k) sum += buffer.Vertices[j * 12 + k].Pos;
    expectNear(sum / 12.0f, corners[j]);
  }
}

TEST(MeshUtils, DegenerateRingsStayFinite) {
  struct Case {
    unsigned int tubePoints, ringSegments;
    irr::u32 vertices;
  };
  // The vertex count is the product of the two numbers, so a zero in either gives an empty buffer.
  // Single tube points and single segments are the risky ones: a lone segment has no side to
  // normalise by, and a division by zero would show as a value that is not finite.
  const Case cases[] = {{0, 4, 0}, {4, 0, 0}, {1, 4, 4}, {4, 2, 8}, {4, 1, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tubePoints << "x" << c.ringSegments);
    Buffer buffer;
    addTorusToMeshbuffer(&buffer, c.tubePoints, c.ringSegments, 0.1, 1.0, true, RED);
    ASSERT_EQ(buffer.Vertices.size(), c.vertices);
    for (irr::u32 i = 0; i < buffer.Vertices.size(); ++i) {
      EXPECT_TRUE(std::isfinite(buffer.Vertices[i].Pos.X) && std::isfinite(buffer.Vertices[i].Pos.Y));
      EXPECT_TRUE(std::isfinite(buffer.Vertices[i].TCoords.Y));
    }
  }
}

TEST(MeshUtils, ShapesBeyondTheIndexRangeAreNotAppended) {
  Buffer buffer;
  // 16-bit indices reach vertices 0 to 65535. With 65531 present there is room for 5 more, and a
  // disc of 5 segments needs 6 with its centre.
  fillVertices(buffer, 65536 - 5);
  addCircleToMeshBuffer(&buffer, 1.0, 5, RED);  // 6 more vertices would not be reachable
  EXPECT_EQ(buffer.Vertices.size(), 65531u);
  EXPECT_EQ(buffer.Indices.size(), 0u);
  // 3 * 2 = 6 vertices, again one too many.
  addTorusToMeshbuffer(&buffer, 3, 2, 0.1, 1.0, false, RED);
  EXPECT_EQ(buffer.Vertices.size(), 65531u);
  // UINT_MAX segments plus the centre is 0 in 32-bit arithmetic, which would pass a plain check of
  // the sum.
  addCircleToMeshBuffer(&buffer, 1.0, UINT_MAX, RED);  // the vertex count does not wrap round to 0
  EXPECT_EQ(buffer.Vertices.size(), 65531u);
  // Still no storage for indices: a refused shape is turned away before anything is reserved.
  EXPECT_EQ(buffer.Indices.allocated_size(), 0u);
  addCircleToMeshBuffer(&buffer, 1.0, 4, RED);  // exactly fills the range
  EXPECT_EQ(buffer.Vertices.size(), 65536u);
  // The last index of a disc is its centre, the first vertex appended, here 65531.
  EXPECT_EQ(buffer.Indices[buffer.Indices.size() - 1], 65531u);
}

TEST(MeshUtils, CopyAppendsTransformedVerticesAndShiftedIndices) {
  Buffer source;
  // Source and destination differ in size, 4 and 5 vertices, so a shift by the wrong buffer's
  // count would show.
  addCircleToMeshBuffer(&source, 1.0, 3, RED);
  Buffer destination;
  addCircleToMeshBuffer(&destination, 1.0, 4, RED);
  const irr::u32 vertexChange = destination.getChangedID_Vertex();

  irr::core::CMatrix4<float> up;
  up.setTranslation(vector3df(0, 10, 0));
  meshbuffercpy(&destination, &source, up);

  ASSERT_EQ(destination.Vertices.size(), 5u + 4u);
  ASSERT_EQ(destination.Indices.size(), 12u + 9u);
  // Room is made once for 5 + 4 vertices, with none to spare.
  EXPECT_EQ(destination.Vertices.allocated_size(), 9u);
  EXPECT_GT(destination.getChangedID_Vertex(), vertexChange);
  for (irr::u32 i = 0; i < 4; ++i) {
    expectNear(destination.Vertices[5 + i].Pos, source.Vertices[i].Pos + vector3df(0, 10, 0));
    expectNear(destination.Vertices[5 + i].Normal, source.Vertices[i].Normal);
    EXPECT_EQ(destination.Vertices[5 + i].TCoords, source.Vertices[i].TCoords);
  }
  // Source vertex 0 is now vertex 5, so every copied index is 5 higher.
  for (irr::u32 i = 0; i < 9; ++i) EXPECT_EQ(destination.Indices[12 + i], source.Indices[i] + 5) << i;
}

TEST(MeshUtils, CopyRotatesNormalsWithoutTranslation) {
  Buffer source;
  addCircleToMeshBuffer(&source, 1.0, 4, RED);
  Buffer destination;
  irr::core::CMatrix4<float> m;
  m.setRotationDegrees(vector3df(90, 0, 0));
  m.setTranslation(vector3df(5, 5, 5));
  meshbuffercpy(&destination, &source, m);
  ASSERT_EQ(destination.Vertices.size(), 5u);
  vector3df expectedNormal(0, 1, 0);
  // rotateVect applies the rotation part of the matrix only, which is how a normal must be turned;
  // the translation by 5 would spoil its direction and length.
  m.rotateVect(expectedNormal);
  expectNear(destination.Vertices[0].Normal, expectedNormal);
  // The disc's centre is at the origin, where rotation has no effect, so it lands exactly on the
  // translation.
  expectNear(destination.Vertices[0].Pos, vector3df(5, 5, 5));
}

TEST(MeshUtils, CopyBeyondTheIndexRangeAppendsNothing) {
  Buffer source;
  // 40000 + 30000 = 70000 is beyond the 65536 vertices an index can reach, though each buffer fits
  // by itself. Neither has indices, so the vertex count alone must stop the copy.
  fillVertices(source, 40000);
  Buffer destination;
  fillVertices(destination, 30000);
  const irr::u32 vertexChange = destination.getChangedID_Vertex();
  meshbuffercpy(&destination, &source, irr::core::CMatrix4<float>());
  EXPECT_EQ(destination.Vertices.size(), 30000u);
  EXPECT_GT(destination.getChangedID_Vertex(), vertexChange);  // marked changed all the same
}

TEST(MeshUtils, NullBuffersAreIgnored) {
  Buffer buffer;
  addCircleToMeshBuffer(nullptr, 1.0, 4, RED);
  addTorusToMeshbuffer(nullptr, 4, 4, 0.1, 1.0, true, RED);
  meshbuffercpy(nullptr, &buffer, irr::core::CMatrix4<float>());
  meshbuffercpy(&buffer, nullptr, irr::core::CMatrix4<float>());
  // The last call had a real destination but no source, and it too must leave the buffer empty.
  EXPECT_EQ(buffer.Vertices.size(), 0u);
}
