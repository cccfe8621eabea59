/*
 * Computes point lists for circles, arcs and bars, and turns polylines and rectangles into indexed
 * triangles. For an outline, the points go through preprocessPoly, which adds points around sharp
 * corners, and then through buildOutlineBand with the same width, ratio and closed flag, since
 * both derive the sides of the band from them. Positions are held as floats but worked on in
 * doubles. The functions keep no state between calls: results go into the caller's arrays and
 * buffers, whose former contents are replaced.
 */
#include "shapes2D.h"

#include "mathUtils.h"

#include <cmath>

using namespace irr;

namespace {

using V2 = core::vector2d<f64>;

// Miter length of a 45-degree corner, in band widths: longer miters are shortened to it.
constexpr f64 MAX_MITER = 2.6131258;
// Half of a right angle: corners at least this open keep their point as it is.
constexpr f64 HALF_RIGHT_ANGLE = 0.785398163397448;

V2 toV2(const core::vector2df& p) { return V2(p.X, p.Y); }
core::vector2df toV2f(const V2& p) { return core::vector2df(static_cast<f32>(p.X), static_cast<f32>(p.Y)); }

// A zero vector stays zero.
V2 unit(const V2& v) {
  const f64 length = v.getLength();
  return length > 0.0 ? v / length : v;
}
// Points to the right of the direction of travel on the screen (y down).
V2 normal(const V2& e) { return V2(-e.Y, e.X); }
// Positive when b points to the right of a on the screen: a = (1, 0) and b = (0, 1), which is
// down, give 1.
f64 cross(const V2& a, const V2& b) { return a.X * b.Y - a.Y * b.X; }
// Both vectors must have unit length. The clamp catches rounding such as 1.0000000001, for which
// acos would return NaN.
f64 angleBetween(const V2& a, const V2& b) { return std::acos(core::clamp(a.dotProduct(b), -1.0, 1.0)); }

video::S3DVertex bandVertex(const V2& position, video::SColor colour, f64 u, f64 v) {
  return vertex2D(toV2f(position), colour, core::vector2df(static_cast<f32>(u), static_cast<f32>(v)));
}

// Has to follow a change of vertices or indices: it marks the buffer for a new upload and fits the
// bounding box to the new positions.
void finish(MeshBuffer2D& buffer) {
  buffer.setDirty();
  buffer.recalculateBoundingBox();
}

// Offset from a band's point to the band's edge on the normal side, one band width away.
V2 bandOffset(const Points2D& points, u32 i, f64 width, bool closed) {
  // Adding n before subtracting 1 keeps the unsigned index of the previous point from wrapping
  // below zero. e1 runs into the point and e2 out of it; the ends of an open polyline use the one
  // that belongs to a real segment.
  const u32 n = points.size();
  const V2 p = toV2(points[i]);
  const V2 e1 = unit(p - toV2(points[(i + n - 1) % n]));
  const V2 e2 = unit(toV2(points[(i + 1) % n]) - p);
  V2 offset;
  if (!closed && i == 0) {
    offset = normal(e2) * width;
  } else if (!closed && i == n - 1) {
    offset = normal(e1) * width;
  } else if (std::fabs(cross(e1, -e2)) > 0.1) {
    // Where the two edges parallel to the segments meet.
    const V2 n1 = normal(e1) * width;
    // Solves n1 + e1 * t = n2 + e2 * s, with n2 the second normal times the width; the cross
    // product with e2 removes s. For e1 = (1, 0), e2 = (0, 1) and width 10, n1 is (0, 10), t is
    // -10 and the offset (-10, 10), about 14.1 long.
    const f64 t = cross(normal(e2) * width - n1, e2) / cross(e1, e2);
    offset = n1 + e1 * t;
  } else {
    // The edges are nearly parallel here (a sine of at most 0.1, under 6 degrees), so their
    // intersection would divide by almost zero. The normal of the mean direction serves instead.
    offset = unit(normal(e1 + e2)) * width;
  }
  const f64 length = offset.getLength();
  // Shortens the offset but keeps its direction. With width 10 a miter ends at about 26.1.
  if (length > MAX_MITER * width) offset *= MAX_MITER * width / length;
  return offset;
}

// The cross-section of the band at one point. Looking along the direction of travel on the screen,
// a lies on the left and b on the right.
struct BandPoint {
  V2 p;
  V2 a;         // edge with v = 0
  V2 b;         // edge with v = 1
  f64 distance;  // along the polyline from its first point
};

BandPoint bandPoint(const Points2D& points, u32 i, f64 width, f64 ratio, bool closed, f64 distance) {
  const V2 p = toV2(points[i]);
  const V2 offset = bandOffset(points, i, width, closed);
  // The ratio is the share of the width on the a side. On a straight run with width 10 and ratio
  // 0.25, a lies 2.5 to the left of the point and b 7.5 to the right.
  return BandPoint{p, p - offset * ratio, p + offset * (1.0 - ratio), distance};
}

// One end of a segment of the segmented layout: u follows the offsets projected onto the segment.
void putSegmentEnd(MeshBuffer2D& buffer, u32 index, const BandPoint& point, const V2& direction, f64 distance,
                   video::SColor colour, f64 textureScale) {
  // At a mitered corner the two edges end at different places along the segment. Travelling along
  // (1, 0) with a at p + (5, -5) and b at p + (-5, 5), uA counts 5 more than the distance and uB 5
  // less, so the texture is not sheared.
  const f64 uA = ((point.a - point.p).dotProduct(direction) + distance) * textureScale;
  const f64 uB = ((point.b - point.p).dotProduct(direction) + distance) * textureScale;
  buffer.Vertices[index] = bandVertex(point.a, colour, uA, 0.0);
  buffer.Vertices[index + 1] = bandVertex(point.b, colour, uB, 1.0);
}

void putQuadIndices(MeshBuffer2D& buffer, u32 segments, u32 stride) {
  buffer.Indices.set_used(segments * 6);
  for (u32 j = 0; j < segments; ++j) {
    // Relative to base, 0 and 1 are the a and b vertices where the segment starts, 2 and 3 those
    // where it ends. Stride 2 makes neighbouring segments share a pair, stride 4 gives each its
    // own four. The cast holds because buildOutlineBand has limited the vertices to
    // MAX_2D_VERTICES.
    const u16 base = static_cast<u16>(j * stride);
    const u16 quad[6] = {base, u16(base + 2), u16(base + 3), base, u16(base + 3), u16(base + 1)};
    for (u32 k = 0; k < 6; ++k) buffer.Indices[j * 6 + k] = quad[k];
  }
}

// The previous kept point and the same next point make P superfluous within the tolerance.
bool isSuperfluous(const V2& previous, const V2& p, const V2& next, f64 tolerance) {
  const V2 a = previous - p;
  const V2 b = next - p;
  const f64 t = a.getLength() * b.getLength();
  // Points this close to a neighbour count as duplicates. Returning here also keeps the division
  // by t away from zero.
  if (t < 0.001 * tolerance || t < 0.000001) return true;
  const f64 theta = std::acos(core::clamp(a.dotProduct(b) / t, -1.0, 1.0));
  const f64 area = std::fabs(0.5 * cross(a, b));
  return tolerance > area * std::tan(theta / 2.0);
}

// Writes four vertices from v on and six indices from i on; the caller must have sized both
// arrays. The corners run upper left, upper right, lower left, lower right, which the index tables
// depend on.
void fillRect(MeshBuffer2D& buffer, u32 v, u32 i, const core::rect<f32>& rect, const core::rect<f32>& texRect,
              video::SColor colour) {
  const core::vector2df corners[4] = {rect.UpperLeftCorner, {rect.LowerRightCorner.X, rect.UpperLeftCorner.Y},
                                      {rect.UpperLeftCorner.X, rect.LowerRightCorner.Y}, rect.LowerRightCorner};
  const core::vector2df tex[4] = {texRect.UpperLeftCorner, {texRect.LowerRightCorner.X, texRect.UpperLeftCorner.Y},
                                  {texRect.UpperLeftCorner.X, texRect.LowerRightCorner.Y}, texRect.LowerRightCorner};
  for (u32 k = 0; k < 4; ++k) buffer.Vertices[v + k] = vertex2D(corners[k], colour, tex[k]);
  const u32 order[6] = {0, 3, 1, 0, 2, 3};
  for (u32 k = 0; k < 6; ++k) buffer.Indices[i + k] = static_cast<u16>(v + order[k]);
}

}  // namespace

video::S3DVertex vertex2D(const core::vector2df& position, video::SColor colour, const core::vector2df& texCoord) {
  return video::S3DVertex(position.X, position.Y, 1.0f, 0.0f, 0.0f, -1.0f, colour, texCoord.X, texCoord.Y);
}

void preprocessPoly(const Points2D& input, Points2D& output, float width, float ratio, bool closed) {
  ratio = core::clamp(ratio, 0.01f, 0.99f);
  // Output has to be a different array from input, because it is emptied before input is read.
  output.set_used(0);
  const u32 n = input.size();
  if (n < 2) return;
  // An input point adds at most three points: one before the corner, the corner and one after it.
  if (output.allocated_size() < 3 * n) output.reallocate(3 * n);

  u32 i = 0;
  // A closed shape compares its first point with its last, so a first point repeated at the end is
  // dropped once.
  V2 previous = toV2(input[n - 1]);
  if (!closed) {
    output.push_back(input[0]);
    previous = toV2(input[0]);
    i = 1;
  }
  const f64 minLength = 0.01 * width;
  const f64 widthA = width * ratio;
  const f64 widthB = width * (1.0f - ratio);
  auto keep = [&](const V2& p) {
    output.push_back(toV2f(p));
    previous = p;
  };
  for (; i < n; ++i) {
    const V2 p = toV2(input[i]);
    const f64 l = (p - previous).getLength();
    // Tested before the end of an open polyline is handled, so a last point this close to the one
    // before is dropped too.
    if (l <= minLength) continue;
    if (!closed && i == n - 1) {
      keep(p);
      continue;
    }
    const V2 v = unit(previous - p);
    const V2 next = toV2(input[(i + 1) % n]);
    const V2 g = unit(next - p);
    // The angle between the ways back and onward: 180 degrees on a straight run, 90 at a right
    // angle, near 0 at a hairpin.
    const f64 angle = angleBetween(v, g);
    if (angle / 2.0 >= HALF_RIGHT_ANGLE) {
      keep(p);
      continue;
    }
    // The distance from the corner at which the edges on the inner side of the turn meet; the sign
    // of the cross product tells which side that is. With 5 on that side and a 60-degree corner it
    // is 5 / tan(30), about 8.66. At a full reversal the tangent is 0 and d infinite, so the
    // length test below keeps the point as it is.
    f64 d = (cross(v, g) > 0.0 ? widthA : widthB) / std::tan(angle / 2.0);
    f64 k = d + 0.0001;
    if (d < 0.0001) {
      d = 0.0001;
      k = 0.0002;
    }
    if (l <= k) {
      keep(p);
      continue;
    }
    output.push_back(toV2f(p + v * d));
    keep(p);
    const f64 toNext = (p - next).getLength();
    if (toNext > k) {
      // This point becomes the previous one, so the next input point is measured from here and not
      // from the corner.
      keep(p + g * d);
    } else if (toNext > minLength) {
      keep(next);
      ++i;  // the next point is used up
    }
  }
}

bool buildOutlineBand(MeshBuffer2D& buffer, const Points2D& points, video::SColor colour, float width,
                      float textureScale, bool closed, float ratio, bool continuous) {
  buffer.Vertices.set_used(0);
  buffer.Indices.set_used(0);
  const u64 n = points.size();
  // Continuous bands need one vertex pair per point and a closing pair; segmented ones need two
  // pairs per point, less one when open. Four points take 10 or 16 vertices closed, 8 or 14 open.
  // The 64-bit sum cannot wrap before it is compared with the limit.
  const u64 vertexCount = continuous ? 2 * n + (closed ? 2 : 0) : 4 * n - (closed ? 0 : 2);
  if (n < 2 || vertexCount > MAX_2D_VERTICES) {
    finish(buffer);
    return false;
  }
  buffer.Vertices.set_used(static_cast<u32>(vertexCount));

  const u32 count = static_cast<u32>(n);
  f64 distance = 0.0;
  BandPoint first{}, previous{};
  V2 previousDirection;
  for (u32 i = 0; i < count; ++i) {
    if (i > 0) distance += (toV2(points[i]) - toV2(points[i - 1])).getLength();
    const BandPoint point = bandPoint(points, i, width, ratio, closed, distance);
    // At the last point this wraps round to the first, giving the direction of the closing
    // segment. It is then left in previousDirection for the code after the loop.
    const V2 direction = unit(toV2(points[(i + 1) % count]) - point.p);
    if (continuous) {
      buffer.Vertices[2 * i] = bandVertex(point.a, colour, distance * textureScale, 0.0);
      buffer.Vertices[2 * i + 1] = bandVertex(point.b, colour, distance * textureScale, 1.0);
    } else {
      // The same place gets two pairs, one ending the segment before and one starting the next,
      // because their u values are projected onto different directions.
      if (i > 0) putSegmentEnd(buffer, 4 * i - 2, point, previousDirection, distance, colour, textureScale);
      // For an open polyline the last point starts no segment; its two vertices stay unreferenced.
      const V2& along = (!closed && i == count - 1) ? previousDirection : direction;
      putSegmentEnd(buffer, 4 * i, point, along, distance, colour, textureScale);
    }
    if (i == 0) first = point;
    previous = point;
    previousDirection = direction;
  }
  if (closed) {
    // The closing segment ends at the first point with u running on, so a texture does not jump.
    const f64 total = distance + (first.p - previous.p).getLength();
    if (continuous) {
      buffer.Vertices[2 * count] = bandVertex(first.a, colour, total * textureScale, 0.0);
      buffer.Vertices[2 * count + 1] = bandVertex(first.b, colour, total * textureScale, 1.0);
    } else {
      putSegmentEnd(buffer, 4 * count - 2, first, previousDirection, total, colour, textureScale);
    }
  }
  putQuadIndices(buffer, closed ? count : count - 1, continuous ? 2 : 4);
  finish(buffer);
  return true;
}

void optimizePolygon(Points2D& points, float tolerance, bool closed) {
  const s32 n = static_cast<s32>(points.size());
  if (n < 3) return;
  const s32 first = closed ? 0 : 1;
  const s32 last = closed ? n - 1 : n - 2;
  // Kept points are packed at the front: point j moves to j - removed, which is never ahead of the
  // reading position, so unread points stay intact.
  s32 removed = 0;
  for (s32 j = first; j <= last; ++j) {
    const V2 p = toV2(points[j]);
    const V2 next = toV2(points[(j + 1) % n]);
    const s32 lastKept = j - removed - 1;
    const V2 previous = toV2(points[lastKept >= 0 ? lastKept : n - 1]);
    if (!isSuperfluous(previous, p, next, tolerance)) {
      points[j - removed] = points[j];
      continue;
    }
    ++removed;
    // Without P, the kept points before it may have become superfluous as well.
    for (s32 q = j - removed; q >= first; q = j - removed) {
      if (q == 0 && j + 1 >= n) break;  // a single point is left
      const V2 before = toV2(points[q >= 1 ? q - 1 : n - 1]);
      if (!isSuperfluous(before, toV2(points[q]), next, tolerance)) break;
      ++removed;
    }
  }
  // The ends of an open polyline are not tested; the last one moves up behind the kept points.
  if (!closed) points[n - 1 - removed] = points[n - 1];
  points.set_used(static_cast<u32>(n - removed));
}

void calcCirclePoints(Points2D& points, core::vector2d<float> centre, float radius, s32 segments) {
  points.set_used(0);
  if (segments < 3) return;
  points.reallocate(static_cast<u32>(segments));
  for (s32 i = 0; i < segments; ++i) {
    // Four segments give top, left, bottom, right. The first point is not repeated, so the list
    // has to be drawn as a closed shape.
    const f64 theta = i * 6.283185308 / segments;
    points.push_back(core::vector2df(static_cast<f32>(centre.X - radius * std::sin(theta)),
                                     static_cast<f32>(centre.Y - radius * std::cos(theta))));
  }
}

bool calcArcPoints(Points2D& points, core::vector2d<float> centre, float radius, float start, float end,
                   float largestStep) {
  points.set_used(0);
  // Written as a negation so that NaN is refused as well.
  if (!(largestStep > 0.0f)) return false;
  const f32 s = static_cast<f32>(wrap360(start));
  f32 e = static_cast<f32>(wrap360(end));
  // An arc across 0 degrees gets one more turn: 350 to 10 becomes 350 to 370. Equal angles give a
  // span of 0, not a full circle.
  if (s > e) e += 360.0f;
  const f64 span = static_cast<f64>(e) - s;
  const f64 steps = std::floor(span / largestStep);
  // Also rejects angles that are not finite numbers, whose count of steps is not a number either.
  if (!(steps + 2 <= MAX_2D_VERTICES)) return false;
  const u32 t = static_cast<u32>(steps);
  // One interval more than the whole steps keeps each below largestStep: a span of 20 with steps
  // of 6 gives t = 3 and four intervals of 5, hence five points.
  const f64 step = span / (t + 1);
  points.reallocate(t + 2, false);
  auto at = [&](f64 degrees) {
    const f64 alpha = degrees / DEGREES_PER_RADIAN;
    points.push_back(core::vector2df(static_cast<f32>(centre.X - radius * std::cos(alpha)),
                                     static_cast<f32>(centre.Y - radius * std::sin(alpha))));
  };
  for (u32 k = 0; k <= t; ++k) at(s + k * step);
  // The end is placed from e itself, so rounding in the steps cannot shift it.
  at(e);
  return true;
}

void calcRoundLoadingBar(Points2D& points, const core::rect<s32>& rect, float xLimit) {
  points.reallocate(360);
  points.set_used(0);
  const f32 r = 0.5f * static_cast<f32>(rect.getHeight());
  const core::vector2df right(rect.LowerRightCorner.X - r, rect.LowerRightCorner.Y - r);
  const core::vector2df left(rect.UpperLeftCorner.X + r, rect.UpperLeftCorner.Y + r);
  // Half a turn about the end's centre: the right end from its bottom, the left one from its top.
  auto halfTurn = [&](const core::vector2df& centre, f32 radius) {
    for (s32 k = 0; k < 180; ++k) {
      const f32 a = static_cast<f32>(k) / static_cast<f32>(DEGREES_PER_RADIAN);
      points.push_back(centre + core::vector2df(std::sin(a), std::cos(a)) * radius);
    }
  };
  halfTurn(right, r);
  // The negative radius mirrors the same half turn to the left. The straight top and bottom arise
  // from joining the two ends.
  halfTurn(left, -r);
  // Points beyond the limit are moved onto it, not removed, so the count stays the same at any
  // fill level.
  for (u32 i = 0; i < points.size(); ++i) points[i].X = core::min_(points[i].X, xLimit);
}

void buildRectWithCorner(MeshBuffer2D& buffer, const core::rect<float>& inner, float a, float b,
                         video::SColor colour) {
  buffer.Vertices.set_used(16);
  buffer.Indices.set_used(54);
  const f32 x1 = inner.UpperLeftCorner.X, y1 = inner.UpperLeftCorner.Y;
  const f32 x2 = inner.LowerRightCorner.X, y2 = inner.LowerRightCorner.Y;
  // Texture coordinates are fractions of the texture: with a = 0.25 this corner shows the range 0
  // to 0.25 both ways. Vertices 3, 6, 9 and 12 fall on the corners of the inner rectangle.
  fillRect(buffer, 0, 0, {x1 - b, y1 - b, x1, y1}, {0, 0, a, a}, colour);
  fillRect(buffer, 4, 6, {x2, y1 - b, x2 + b, y1}, {1 - a, 0, 1, a}, colour);
  fillRect(buffer, 8, 12, {x1 - b, y2, x1, y2 + b}, {0, 1 - a, a, 1}, colour);
  fillRect(buffer, 12, 18, {x2, y2, x2 + b, y2 + b}, {1 - a, 1 - a, 1, 1}, colour);
  // Top, bottom, left and right bands and the centre stretch the texture's middle between the corners.
  const u16 bands[30] = {1, 6,  4, 1, 3,  6,  9, 14, 12, 9, 11, 14, 2, 9,  3,
                         2, 8,  9, 6, 13, 7,  6, 12, 13, 3, 12, 6,  3, 9, 12};
  // The corner patches use indices 0 to 23; five more quads of six indices follow and reuse their
  // vertices.
  for (u32 k = 0; k < 30; ++k) buffer.Indices[24 + k] = bands[k];
  finish(buffer);
}
