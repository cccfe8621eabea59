/*
 * Lets flat geometry in pixels pass through a perspective camera and land on the matching pixels.
 * A calculator derives the projection from the aspect ratio, reads the far plane's corners off the
 * resulting frustum, and inverseProjection uses them to spread the viewport over a plane in front
 * of the camera. What the engine currently holds is tracked in two variables shared by all
 * calculators, so set2DTransforms can skip needless changes; code that sets the engine's
 * transforms by other means has to call reset2DTransforms or force the next installation.
 */
#include "Transformation2DHelpers.h"

#include <ICameraSceneNode.h>
#include <ISceneManager.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

#include <cmath>

using namespace irr;

namespace {

// True while the engine holds the 2D view and projection of some calculator.
bool are2DTransformsSet = false;
// Viewport size whose pixel mapping is the installed world transform; empty while a world of a caller
// (a placed mesh, a text) is installed. A draw in pixels must not inherit such a world, nor the
// mapping of another viewport size with the same aspect ratio.
core::dimension2df pixelWorldSize(0.0f, 0.0f);

// 72 degrees, held as a float like every other angle of the engine.
const f32 FIELD_OF_VIEW = static_cast<f32>(2.0 * M_PI / 5.0);

// Scales the far plane down to the given depth: with the far plane at 100 and a distance of 2, b
// is 0.02. Pixel x = 0 then falls on the left edge and x = width on the right edge.
core::matrix4 inverseProjection(const CameraScreenParameters& p, f64 width, f64 height, f64 distance) {
  const f64 b = distance / p.farLeftUp.Z;
  core::matrix4 m(core::matrix4::EM4CONST_NOTHING);
  // EM4CONST_NOTHING leaves the elements unset, so they need filling before single ones are
  // assigned.
  m.makeIdentity();
  m[0] = static_cast<f32>(p.leftToRight.X * b / width);
  m[5] = static_cast<f32>(p.upToDown.Y * b / height);
  // The third row multiplies z, which is 1 for 2D geometry, so it acts as the offset to the upper
  // left corner.
  m[8] = static_cast<f32>(p.farLeftUp.X * b);
  m[9] = static_cast<f32>(p.farLeftUp.Y * b);
  m[10] = static_cast<f32>(p.farLeftUp.Z * b);
  return m;
}

}  // namespace

Camera2DParameterCalculator::Camera2DParameterCalculator(f32 aspectRatio, f32 nearValue, f32 farValue,
                                                         f32 aspectRatioEpsilon)
    : aspectRatio(aspectRatio), nearValue(nearValue), farValue(farValue), aspectRatioEpsilon(aspectRatioEpsilon) {
  // Camera at the origin looking along +z with y up.
  frustum.cameraPosition.set(0.0f, 0.0f, 0.0f);
  // Has to come before recalculate, which multiplies the projection by this matrix.
  frustum.getTransform(video::ETS_VIEW).makeIdentity();
  recalculate();
}

void Camera2DParameterCalculator::recalculate() {
  const f64 h = 1.0 / std::tan(static_cast<f64>(FIELD_OF_VIEW) / 2.0);
  core::matrix4& projection = frustum.getTransform(video::ETS_PROJECTION);
  projection.makeIdentity();
  projection[0] = static_cast<f32>(h / aspectRatio);
  projection[5] = static_cast<f32>(h);
  // Together with element 14 this maps depth nearValue to 0 and farValue to 1 after the division
  // by w, which element 11 sets to the depth.
  projection[10] = farValue / (farValue - nearValue);
  projection[11] = 1.0f;
  projection[14] = -nearValue * farValue / (farValue - nearValue);
  projection[15] = 0.0f;

  // Derives the frustum's planes; the corners read below are intersections of these planes, so
  // this has to come first.
  frustum.setFrom(projection * frustum.getTransform(video::ETS_VIEW));

  screenParameters.farLeftUp = frustum.getFarLeftUp();
  screenParameters.leftToRight = frustum.getFarRightUp() - screenParameters.farLeftUp;
  screenParameters.upToDown = frustum.getFarLeftDown() - screenParameters.farLeftUp;
}

bool Camera2DParameterCalculator::setAspectRatio(f32 ratio) {
  // Written as a negation so that NaN is turned away too.
  if (!(ratio > 0.0f)) return false;
  const f32 previous = aspectRatio;
  aspectRatio = ratio;
  if (!(std::fabs(ratio - previous) > aspectRatioEpsilon)) return false;
  recalculate();
  return true;
}

const core::matrix4& Camera2DParameterCalculator::getProjectionMatrix() const {
  return frustum.getTransform(video::ETS_PROJECTION);
}

const core::matrix4& Camera2DParameterCalculator::getViewMatrix() const {
  return frustum.getTransform(video::ETS_VIEW);
}

void Camera2DParameterCalculator::initStaticVars() {
  are2DTransformsSet = false;
  pixelWorldSize.set(0.0f, 0.0f);
}

void Camera2DParameterCalculator::set2DTransforms(IrrlichtDevice* device, const core::matrix4* world, bool force) {
  video::IVideoDriver* driver = device->getVideoDriver();
  const core::rect<s32>& viewport = driver->getViewPort();
  const f32 w = static_cast<f32>(viewport.getWidth());
  const f32 h = static_cast<f32>(viewport.getHeight());
  // An empty viewport has no aspect ratio; the last one stays.
  const bool recomputed = w > 0.0f && h > 0.0f && setAspectRatio(w / h);
  // After drawing at 800 x 600, a 400 x 300 viewport has the same aspect ratio but needs a new
  // pixel mapping, which the size comparison detects. A world passed by the caller counts as in
  // place, so while 2D transforms are held it is installed only with force or after a
  // recomputation.
  const bool worldInPlace = world || pixelWorldSize == core::dimension2df(w, h);
  if (!recomputed && are2DTransformsSet && !force && worldInPlace) return;

  are2DTransformsSet = true;
  driver->setTransform(video::ETS_VIEW, getViewMatrix());
  driver->setTransform(video::ETS_PROJECTION, getProjectionMatrix());
  if (world) {
    driver->setTransform(video::ETS_WORLD, *world);
    pixelWorldSize.set(0.0f, 0.0f);
    return;
  }
  // One unit beyond the near plane, the same depth that getRecommendedInverseProjectionDistance
  // reports; the two have to stay equal.
  driver->setTransform(video::ETS_WORLD, inverseProjection(screenParameters, w, h, nearValue + 1.0f));
  pixelWorldSize.set(w, h);
}

void Camera2DParameterCalculator::reset2DTransforms(IrrlichtDevice* device) {
  are2DTransformsSet = false;
  pixelWorldSize.set(0.0f, 0.0f);
  video::IVideoDriver* driver = device->getVideoDriver();
  const scene::ICameraSceneNode* camera = device->getSceneManager()->getActiveCamera();
  // Without an active camera the view and projection stay as they are, and just the world is
  // reset.
  if (camera) {
    driver->setTransform(video::ETS_VIEW, camera->getViewMatrix());
    driver->setTransform(video::ETS_PROJECTION, camera->getProjectionMatrix());
  }
  driver->setTransform(video::ETS_WORLD, core::IdentityMatrix);
}

// With position (100, 50), scale 2, centre (10, 10) and a quarter turn, point (15, 10) goes to
// (100, 40): right of the centre becomes above it, since y points down.
core::matrix4 create2DWorldTransformation(const core::vector2d<float>& position, const core::vector2d<float>& scale,
                                          const core::vector2d<float>& centre, float angleRadians) {
  const f64 c = std::cos(angleRadians);
  const f64 s = std::sin(angleRadians);
  core::matrix4 m(core::matrix4::EM4CONST_NOTHING);
  m.makeIdentity();
  m[0] = static_cast<f32>(scale.X * c);
  m[1] = static_cast<f32>(-scale.X * s);
  m[4] = static_cast<f32>(scale.Y * s);
  m[5] = static_cast<f32>(scale.Y * c);
  // The translation sits in the third row, so it takes effect only for points with z = 1; z itself
  // is left unchanged, as the inverse projection needs.
  m[8] = static_cast<f32>(position.X - c * scale.X * centre.X - s * scale.Y * centre.Y);
  m[9] = static_cast<f32>(position.Y + s * scale.X * centre.X - c * scale.Y * centre.Y);
  return m;
}

// Both sides of screenSize have to be above 0, because they are divisors.
core::matrix4 create2DInverseProjection(const CameraScreenParameters& p,
                                        const core::dimension2d<unsigned int>& screenSize, float distance) {
  return inverseProjection(p, screenSize.Width, screenSize.Height, distance);
}

core::matrix4 createOptimized2DTransform(const core::vector2d<float>& position, const core::vector2d<float>& scale,
                                         float angleRadians, const core::vector2d<float>& centre,
                                         const CameraScreenParameters& p,
                                         const core::dimension2d<unsigned int>& screenSize, float distance) {
  const core::matrix4 world = create2DWorldTransformation(position, scale, centre, angleRadians);
  const core::matrix4 project = inverseProjection(p, screenSize.Width, screenSize.Height, distance);
  // The projection only scales and shifts x and y, so the product comes down to these few terms
  // instead of a full matrix multiplication.
  const f64 kx = project[0];
  const f64 ky = project[5];
  core::matrix4 m(core::matrix4::EM4CONST_NOTHING);
  m.makeIdentity();
  m[0] = static_cast<f32>(kx * world[0]);
  m[1] = static_cast<f32>(ky * world[1]);
  m[4] = static_cast<f32>(kx * world[4]);
  m[5] = static_cast<f32>(ky * world[5]);
  m[8] = static_cast<f32>(kx * world[8] + project[8]);
  m[9] = static_cast<f32>(ky * world[9] + project[9]);
  // Takes z = 1 straight to the target plane.
  m[10] = distance;
  return m;
}
