/*
 * Checks the matrices that place 2D pixel content in front of a 3D camera. A pixel position with z
 * = 1 goes through the world transformation, then through the inverse projection into camera
 * space, and toDevice projects the result, so that the edges of the viewport lie at -1 and 1. The
 * camera object supplies both the projection matrix and the far-plane vectors from which the
 * inverse projection is built, so the two have to follow the same aspect ratio. Pixel y grows
 * downward while camera y grows upward, hence the sign changes in the expected values.
 */
#include "Transformation2DHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace irr;

namespace {

constexpr f32 NEAR = 1.0f;
constexpr f32 FAR = 1000.0f;
// At depth z the view reaches z / FOCAL above and below its axis, and that times the aspect ratio
// to either side.
constexpr f64 FOCAL = 1.3763818698634005;  // 1 / tan(36 degrees)

// Where the camera shows a camera-space point, in normalised device coordinates.
core::vector2df toDevice(const Camera2DParameterCalculator& camera, const core::vector3df& p) {
  // The four-element result keeps w, which this projection sets to the camera-space z (m[11] is 1,
  // m[15] is 0). Dividing by it gives the perspective, so p must not lie at z = 0.
  f32 out[4];
  camera.getProjectionMatrix().transformVect(out, p);
  return {out[0] / out[3], out[1] / out[3]};
}

// Takes the point by value because transformVect overwrites its argument.
core::vector3df apply(const core::matrix4& m, core::vector3df p) {
  m.transformVect(p);
  return p;
}

}  // namespace

TEST(Camera2D, ProjectionAndFarPlaneFollowTheAspectRatio) {
  const f32 a = 16.0f / 9.0f;
  Camera2DParameterCalculator camera(a, NEAR, FAR, 0.0001f);
  const core::matrix4& m = camera.getProjectionMatrix();
  EXPECT_FLOAT_EQ(m[0], static_cast<f32>(FOCAL / a));
  EXPECT_FLOAT_EQ(m[5], static_cast<f32>(FOCAL));
  // Together with m[14] this maps depth to the range 0 to 1: z = 1 gives (1000 - 1000) / 999 = 0,
  // and z = 1000 gives 1 after the division by w.
  EXPECT_FLOAT_EQ(m[10], FAR / (FAR - NEAR));
  EXPECT_FLOAT_EQ(m[11], 1.0f);
  EXPECT_FLOAT_EQ(m[14], -NEAR * FAR / (FAR - NEAR));
  EXPECT_EQ(m[15], 0.0f);
  EXPECT_TRUE(camera.getViewMatrix().isIdentity());

  const CameraScreenParameters& p = camera.getCameraScreenParameters();
  const f32 tol = 0.01f;
  // Half the far plane is 1000 / 1.376 = 726.5 high and 16/9 of that, about 1291.6, wide.
  // farLeftUp is that corner; leftToRight and upToDown span the whole plane and are therefore
  // twice as long.
  EXPECT_NEAR(p.farLeftUp.X, -FAR * a / FOCAL, tol);
  EXPECT_NEAR(p.farLeftUp.Y, FAR / FOCAL, tol);
  EXPECT_NEAR(p.farLeftUp.Z, FAR, tol);
  EXPECT_NEAR(p.leftToRight.X, 2 * FAR * a / FOCAL, tol);
  EXPECT_NEAR(p.leftToRight.Y, 0.0f, tol);
  EXPECT_NEAR(p.upToDown.Y, -2 * FAR / FOCAL, tol);
  EXPECT_NEAR(p.upToDown.X, 0.0f, tol);
}

// Pixel (0, 0) must land on the viewport's upper-left corner and (W, H) on its lower-right one, whatever
// the viewport's size.
TEST(Camera2D, InverseProjectionPutsPixelsOnTheirPlace) {
  struct Case { unsigned w, h; };
  for (const Case c : {Case{320, 240}, Case{1920, 1080}, Case{100, 700}, Case{1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    // The camera starts at another ratio than most cases need, so the far-plane vectors used below
    // must have been renewed by setAspectRatio. For 1920x1080 the ratio stays as it is.
    Camera2DParameterCalculator camera(16.0f / 9.0f, NEAR, FAR, 0.0001f);
    camera.setAspectRatio(static_cast<f32>(c.w) / c.h);
    const f32 distance = camera.getRecommendedInverseProjectionDistance();
    EXPECT_EQ(distance, NEAR + 1.0f);
    // For 320x240 at distance 2 the view is 2 / 1.376 = 1.453 high on each side of the axis, so
    // pixel (0, 0) becomes about (-1.937, 1.453, 2) in camera space.
    const core::matrix4 world = create2DInverseProjection(camera.getCameraScreenParameters(), {c.w, c.h}, distance);
    const core::vector2df upperLeft = toDevice(camera, apply(world, {0, 0, 1}));
    const core::vector2df lowerRight = toDevice(camera, apply(world, {f32(c.w), f32(c.h), 1}));
    const core::vector2df middle = toDevice(camera, apply(world, {c.w / 2.0f, c.h / 2.0f, 1}));
    EXPECT_NEAR(upperLeft.X, -1.0f, 1e-5f);
    EXPECT_NEAR(upperLeft.Y, 1.0f, 1e-5f);
    EXPECT_NEAR(lowerRight.X, 1.0f, 1e-5f);
    EXPECT_NEAR(lowerRight.Y, -1.0f, 1e-5f);
    EXPECT_NEAR(middle.X, 0.0f, 1e-5f);
    EXPECT_NEAR(middle.Y, 0.0f, 1e-5f);
    EXPECT_NEAR(apply(world, {5, 7, 1}).Z, distance, 1e-5f);
  }
}

TEST(Camera2D, AspectRatioChangesOnlyBeyondTheEpsilon) {
  // An epsilon of 0.25 and ratios in quarters are exact in binary, so a difference equal to the
  // epsilon really compares as equal.
  Camera2DParameterCalculator camera(1.0f, NEAR, FAR, 0.25f);
  const core::matrix4 original = camera.getProjectionMatrix();

  // Ratios that are zero or negative are refused and leave the stored ratio alone.
  EXPECT_FALSE(camera.setAspectRatio(0.0f));
  EXPECT_FALSE(camera.setAspectRatio(-1.0f));
  EXPECT_EQ(camera.getAspectRatio(), 1.0f);

  // Exactly the epsilon: kept but not recomputed, and later comparisons start from it.
  EXPECT_FALSE(camera.setAspectRatio(1.25f));
  EXPECT_EQ(camera.getAspectRatio(), 1.25f);
  EXPECT_EQ(camera.getProjectionMatrix(), original);
  // Measured from the stored 1.25 this is again just 0.25; measured from 1.0, for which the matrix
  // was built, it would be 0.5 and cause a rebuild. Small steps can thus move the ratio away from
  // the matrix.
  EXPECT_FALSE(camera.setAspectRatio(1.5f));
  EXPECT_EQ(camera.getProjectionMatrix(), original);

  EXPECT_TRUE(camera.setAspectRatio(2.0f));
  EXPECT_FLOAT_EQ(camera.getProjectionMatrix()[0], static_cast<f32>(FOCAL / 2.0));
}

TEST(Camera2D, WorldTransformationTranslatesScalesAndTurnsCounterClockwise) {
  const core::matrix4 shift = create2DWorldTransformation({30, 40}, {1, 1}, {0, 0}, 0.0f);
  const core::vector3df moved = apply(shift, {5, 6, 1});
  EXPECT_FLOAT_EQ(moved.X, 35.0f);
  EXPECT_FLOAT_EQ(moved.Y, 46.0f);
  EXPECT_FLOAT_EQ(moved.Z, 1.0f);

  // A quarter turn moves a point right of the centre to above it (y grows downward).
  const core::matrix4 turn = create2DWorldTransformation({100, 100}, {1, 1}, {10, 10}, float(M_PI / 2));
  const core::vector3df up = apply(turn, {11, 10, 1});
  EXPECT_NEAR(up.X, 100.0f, 1e-4f);
  EXPECT_NEAR(up.Y, 99.0f, 1e-4f);

  // Scale applies before the turn, about the centre.
  const f32 angle = 0.3f;
  const core::matrix4 m = create2DWorldTransformation({7, -3}, {2, 0.5f}, {4, 5}, angle);
  // The offset from the centre is (2, 4), scaled to (4, 2). After the turn by 0.3 and the shift
  // the point is about (11.41, -2.27). Turning before scaling would give another result, since the
  // two scale factors differ.
  const core::vector3df q = apply(m, {6, 9, 1});
  const f64 c = std::cos(angle), s = std::sin(angle);
  EXPECT_NEAR(q.X, 7 + c * 2 * (6 - 4) + s * 0.5 * (9 - 5), 1e-4);
  EXPECT_NEAR(q.Y, -3 - s * 2 * (6 - 4) + c * 0.5 * (9 - 5), 1e-4);
}

TEST(Camera2D, OptimizedTransformEqualsWorldFollowedByInverseProjection) {
  Camera2DParameterCalculator camera(640.0f / 480.0f, NEAR, FAR, 0.0001f);
  const CameraScreenParameters& p = camera.getCameraScreenParameters();
  const f32 distance = camera.getRecommendedInverseProjectionDistance();
  const core::vector2df position(120, 80), scale(1.5f, 3.0f), centre(10, 4);
  const f32 angle = 1.1f;
  // This function takes the angle before the centre, whereas create2DWorldTransformation takes the
  // centre before the angle.
  const core::matrix4 both = createOptimized2DTransform(position, scale, angle, centre, p, {640, 480}, distance);
  const core::matrix4 world = create2DWorldTransformation(position, scale, centre, angle);
  const core::matrix4 project = create2DInverseProjection(p, {640, 480}, distance);
  for (const core::vector3df& point : {core::vector3df(0, 0, 1), core::vector3df(50, -20, 1), core::vector3df(7, 300, 1)}) {
    // The world transformation works in pixels and so has to come first; the inverse projection
    // then leaves pixel space.
    const core::vector3df expected = apply(project, apply(world, point));
    const core::vector3df actual = apply(both, point);
    EXPECT_NEAR(actual.X, expected.X, 1e-4f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-4f);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-5f);
  }
}
