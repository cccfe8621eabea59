/*
 * Draws a stream's current frame as a textured quad in the 3D view and tells whether the pointer
 * is over it. render3D checks the stream, its settings and the frame's age, then places the shared
 * quad by quadCorners and mountRotation and draws it. With a mouse given, projectOutline turns the
 * same quad into screen corners, using the transforms just set on the driver, and pointerInOutline
 * tests the pointer against them. The order matters: the outline is only right while the quad's
 * positions and the driver's transforms belong to this frame.
 */
#include "VideoStreamRenderer.h"

#include "IVideoStream.h"
#include "VideoStreamManager.h"
#include "VideoStreamSettings.h"
#include "timing.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <ITexture.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>

using namespace irr;

namespace {

constexpr double kVideoDegreesPerRadian = 57.29577950560105;
// A frame older than this is not projected.
constexpr double kProjectedFrameMaxAgeSecs = 2.0;
// Serves both as the limit below which two directions count as parallel and as the slack at the
// ends of a segment.
constexpr double kOutlineTolerance = 1e-6;
// Crossings closer than this to the one before count once.
constexpr double kSameCrossingPixels = 2.0;

// The z part of the cross product: zero for parallel vectors, its sign telling the side on which b
// lies of a.
double crossOf(core::vector2d<f64> a, core::vector2d<f64> b) { return a.X * b.Y - a.Y * b.X; }

// Where the segment from m to e crosses the edge from p to q, within the tolerance; false when it
// does not or they are parallel.
bool crossingOf(core::vector2d<f64> m, core::vector2d<f64> e, core::vector2d<f64> p, core::vector2d<f64> q,
                core::vector2d<f64>& at) {
  // Solves m + r * t = p + s * u for t and u. From (0,0) to (10,0) against the edge (5,-5) to
  // (5,5), the denominator is 100 and t and u are both 0.5, so the crossing is at (5,0).
  const core::vector2d<f64> r = e - m;
  const core::vector2d<f64> s = q - p;
  const double denominator = crossOf(r, s);
  // Also keeps the divisions below from a zero denominator. Segments lying on one line end here
  // too and count as not crossing.
  if (std::fabs(denominator) < kOutlineTolerance) return false;
  const double t = crossOf(p - m, s) / denominator;
  const double u = crossOf(p - m, r) / denominator;
  // The slack lets a hit right on a corner count for both edges that meet there, so that rounding
  // cannot lose it between them; outlineCrossings then merges the pair.
  if (t < -kOutlineTolerance || t > 1 + kOutlineTolerance || u < -kOutlineTolerance || u > 1 + kOutlineTolerance)
    return false;
  at = m + r * t;
  return true;
}

// How often the segment from m to e crosses the closed outline, a crossing at a corner counted once.
int outlineCrossings(const std::array<core::vector2d<f64>, 4>& corners, core::vector2d<f64> m, core::vector2d<f64> e) {
  int count = 0;
  bool hadPrevious = false;
  bool hadFirst = false;
  core::vector2d<f64> previous;
  core::vector2d<f64> first;
  for (size_t i = 0; i < 4; ++i) {
    core::vector2d<f64> at;
    const bool crossed = crossingOf(m, e, corners[i], corners[(i + 1) % 4], at);
    // A ray through corner 1 meets edges 0 and 1 at the same point; edge 1 then adds nothing and
    // the count stays 1. Without this the parity would flip and the pointer would seem to be on
    // the other side.
    if (crossed && !(hadPrevious && (at - previous).getLength() <= kSameCrossingPixels)) ++count;
    // Edge 3 ends where edge 0 began, a pair the comparison with the preceding edge cannot see, so
    // the double count at corner 0 is taken back here.
    if (crossed && i == 3 && hadFirst && (at - first).getLength() < kSameCrossingPixels) --count;
    if (crossed && i == 0) {
      first = at;
      hadFirst = true;
    }
    // Set for a miss as well, so only directly neighbouring edges are compared.
    hadPrevious = crossed;
    if (crossed) previous = at;
  }
  return count;
}

}  // namespace

// Sets up what stays the same from frame to frame: texture coordinates, triangles and material.
// The positions given here are replaced on each draw, but their order must stay that of
// quadCorners, or the picture would be mirrored or twisted.
VideoStreamRenderer::VideoStreamRenderer(IrrlichtDevice* device, VideoStreamManager* streams)
    : driver(device->getVideoDriver()), scene(device->getSceneManager()), streams(streams) {
  const video::SColor white(255, 255, 255, 255);
  const core::vector3df normal(0, 0, -1);
  quad.Vertices.push_back(video::S3DVertex(core::vector3df(-1, 1, 1), normal, white, core::vector2df(0, 0)));
  quad.Vertices.push_back(video::S3DVertex(core::vector3df(1, 1, 1), normal, white, core::vector2df(1, 0)));
  quad.Vertices.push_back(video::S3DVertex(core::vector3df(-1, -1, 1), normal, white, core::vector2df(0, 1)));
  quad.Vertices.push_back(video::S3DVertex(core::vector3df(1, -1, 1), normal, white, core::vector2df(1, 1)));
  // Two triangles that share the diagonal from top right to bottom left.
  for (u16 index : {1, 0, 2, 1, 2, 3}) quad.Indices.push_back(index);
  quad.recalculateBoundingBox();
  video::SMaterial& material = quad.Material;
  // Clamping keeps texture filtering at the border from mixing in pixels of the opposite edge.
  material.TextureLayer[0].TextureWrapU = video::ETC_CLAMP;
  material.TextureLayer[0].TextureWrapV = video::ETC_CLAMP;
  material.Lighting = false;
  material.ZBuffer = video::ECFN_NEVER;
  material.ZWriteEnable = false;
  // The quad stays visible whichever way the rotations turn its face.
  material.BackfaceCulling = false;
}

// Builds yaw * pitch * roll for column vectors, so a point is rolled about z first, then pitched
// about x, then turned about y. A yaw of 90 degrees alone takes the forward direction (0,0,1) to
// (1,0,0). Changing the order of the factors changes the result as soon as two angles are not
// zero.
core::matrix4 VideoStreamRenderer::mountRotation(const VideoStreamSettings& settings) {
  const double y = settings.getYaw() / kVideoDegreesPerRadian;
  const double p = settings.getPitch() / kVideoDegreesPerRadian;
  const double r = settings.getRoll() / kVideoDegreesPerRadian;
  const double ry[3][3] = {{std::cos(y), 0, std::sin(y)}, {0, 1, 0}, {-std::sin(y), 0, std::cos(y)}};
  const double rx[3][3] = {{1, 0, 0}, {0, std::cos(p), -std::sin(p)}, {0, std::sin(p), std::cos(p)}};
  const double rz[3][3] = {{std::cos(r), -std::sin(r), 0}, {std::sin(r), std::cos(r), 0}, {0, 0, 1}};
  double yx[3][3] = {};
  double m[3][3] = {};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) yx[i][j] += ry[i][k] * rx[k][j];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) m[i][j] += yx[i][k] * rz[k][j];
  // Row vectors: the engine's matrix is the transpose.
  core::matrix4 engine;
  // Only the upper 3 by 3 part is written; the rest stays that of the identity, so the mounting
  // adds no shift.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) engine(j, i) = static_cast<f32>(m[i][j]);
  return engine;
}

std::array<core::vector3df, 4> VideoStreamRenderer::quadCorners(const VideoStreamSettings& settings, double aspect,
                                                                double d) {
  // The vertical angle is the horizontal one divided by the aspect, not its tangent.
  const double h = settings.getHorizontalFOV() / kVideoDegreesPerRadian * 0.5;
  const double v = settings.getVerticalFOV(aspect) / kVideoDegreesPerRadian * 0.5;
  // Half the width at distance d: a field of 90 degrees at d = 100 gives tan(45) * 100 = 100. The
  // size grows in step with d, so the picture fills the same angle from the origin at any
  // distance.
  const f32 x = static_cast<f32>(std::tan(h) * d);
  const f32 y = static_cast<f32>(std::tan(v) * d);
  const f32 z = static_cast<f32>(d);
  return {core::vector3df(-x, y, z), core::vector3df(x, y, z), core::vector3df(-x, -y, z), core::vector3df(x, -y, z)};
}

// The result tells whether the pointer is inside the picture, not whether anything was drawn:
// without a mouse it is false even after a successful draw.
bool VideoStreamRenderer::render3D(const core::matrix4& rotation, IVideoStream* stream, const MouseDefinition* mouse) {
  if (!stream) return false;
  const VideoStreamSettings* settings = streams->getSettings(stream->getUID());
  if (!settings || !settings->hasParamsFor3DRendering()) return false;
  if (getSecs() - stream->getLastFrameTime() > kProjectedFrameMaxAgeSecs) return false;
  video::ITexture* texture = stream->getTexture();
  scene::ICameraSceneNode* camera = scene->getActiveCamera();
  if (!texture || !camera) return false;
  const core::dimension2du size = texture->getOriginalSize();
  // Guards the division for the aspect below.
  if (size.Width == 0 || size.Height == 0) return false;
  const double aspect = static_cast<double>(size.Width) / static_cast<double>(size.Height);
  quad.Material.setTexture(0, texture);
  driver->setMaterial(quad.Material);
  // The mounting rotation first, then the attitude.
  const core::matrix4 world = rotation * mountRotation(*settings);
  driver->setTransform(video::ETS_WORLD, world);
  driver->setTransform(video::ETS_VIEW, camera->getViewMatrix());
  driver->setTransform(video::ETS_PROJECTION, camera->getProjectionMatrix());
  const double d = 0.5 * camera->getNearValue() + 0.5 * camera->getFarValue();
  const std::array<core::vector3df, 4> corners = quadCorners(*settings, aspect, d);
  for (size_t i = 0; i < 4; ++i) quad.Vertices[i].Pos = corners[i];
  driver->drawMeshBuffer(&quad);
  // The quad outlives this call and holds no reference to the texture, so it must not keep the
  // pointer.
  quad.Material.setTexture(0, nullptr);
  if (!mouse) return false;
  // Taken before the lines are drawn, while the driver still holds the transforms set above.
  const std::array<core::vector2df, 4> outline = projectOutline(world, *mouse);
  const video::SColor white(255, 255, 255, 255);
  for (size_t i = 0; i < 4; ++i) {
    const core::vector2df& a = outline[i];
    const core::vector2df& b = outline[(i + 1) % 4];
    driver->draw2DLine(core::position2di(s32(a.X), s32(a.Y)), core::position2di(s32(b.X), s32(b.Y)), white);
  }
  return pointerInOutline(outline, core::vector2df(f32(mouse->x), f32(mouse->y)));
}

std::array<core::vector2df, 4> VideoStreamRenderer::projectOutline(const core::matrix4& world,
                                                                    const MouseDefinition& mouse) const {
  // world, then view, then projection, applied to row vectors.
  const core::matrix4 all = driver->getTransform(video::ETS_PROJECTION) * driver->getTransform(video::ETS_VIEW) * world;
  std::array<core::vector2df, 4> outline;
  // Vertices are stored row by row, top left, top right, bottom left, bottom right. This order
  // walks round the edge instead; taken as stored, two sides of the outline would cross.
  const size_t order[4] = {0, 2, 3, 1};
  for (size_t i = 0; i < 4; ++i) {
    const core::vector3df& p = quad.Vertices[order[i]].Pos;
    f32 out[4];
    all.transformVect(out, p);
    const f32 w = out[3] != 0 ? out[3] : 1.0f;
    // Maps -1..1 to 0..width: 0.5 on a width of 1920 gives 1.5 * 0.5 * 1920 = 1440. The y axis is
    // flipped because screen rows count downwards, so 0.5 on a height of 1080 gives 270.
    outline[i].X = (out[0] / w + 1.0f) * 0.5f * f32(mouse.width);
    outline[i].Y = (1.0f - (out[1] / w + 1.0f) * 0.5f) * f32(mouse.height);
  }
  return outline;
}

bool VideoStreamRenderer::pointerInOutline(const std::array<core::vector2df, 4>& outline, core::vector2df pointer) {
  std::array<core::vector2d<f64>, 4> corners;
  // The box starts at the screen origin and not at a corner, so the diagonal is at least as long
  // as the outline's own extent.
  core::vector2d<f64> low(0, 0);
  core::vector2d<f64> high(0, 0);
  for (size_t i = 0; i < 4; ++i) {
    corners[i] = core::vector2d<f64>(outline[i].X, outline[i].Y);
    low.X = std::min(low.X, corners[i].X);
    low.Y = std::min(low.Y, corners[i].Y);
    high.X = std::max(high.X, corners[i].X);
    high.Y = std::max(high.Y, corners[i].Y);
  }
  const double diagonal = (high - low).getLength();
  const core::vector2d<f64> m(pointer.X, pointer.Y);
  int inside = 0;
  // Nine votes over four edges: edge 0 has three, the others two each, and an odd total cannot
  // tie. Five are reached by edge 0 with one other edge, or by the other three together.
  for (size_t k : {0, 0, 0, 1, 1, 2, 2, 3, 3}) {
    const core::vector2d<f64> a = corners[(k + 3) % 4];
    const core::vector2d<f64> b = corners[k];
    const double length = (b - a).getLength();
    // The unit normal of the edge, pointing outwards for corners in the documented order; an edge
    // without length gets a zero normal instead of a division by zero.
    const core::vector2d<f64> n =
        length > 0 ? core::vector2d<f64>(-(b.Y - a.Y), b.X - a.X) / length : core::vector2d<f64>(0, 0);
    const core::vector2d<f64> q = a + n * diagonal;
    // The ray runs from the pointer through q to twice that distance, and an odd number of
    // crossings means it began inside. For a square from (0,0) to (100,100) and the pointer at
    // (50,50), the ray of edge 0 leaves once through the top and that of edge 1 once through the
    // left side, so the fifth vote returns true.
    if (outlineCrossings(corners, m, q * 2 - m) % 2 == 1 && ++inside >= 5) return true;
  }
  return false;
}
