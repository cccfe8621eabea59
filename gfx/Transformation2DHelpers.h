#ifndef VANTREL_TRANSFORMATION2DHELPERS_H
#define VANTREL_TRANSFORMATION2DHELPERS_H

// The 2D camera: a fixed perspective camera at the origin and the matrices that put geometry given in
// pixels of the current viewport (origin upper left, y down, z = 1) exactly onto those pixels.

#include <SViewFrustum.h>
#include <dimension2d.h>
#include <matrix4.h>
#include <vector2d.h>
#include <vector3d.h>

namespace irr {
class IrrlichtDevice;
}

// The far plane of the view frustum in camera space.
struct CameraScreenParameters {
  irr::core::vector3df farLeftUp;
  irr::core::vector3df leftToRight;  // far upper-right corner minus farLeftUp
  irr::core::vector3df upToDown;     // far lower-left corner minus farLeftUp
};

class Camera2DParameterCalculator {
 public:
  Camera2DParameterCalculator(irr::f32 aspectRatio, irr::f32 nearValue, irr::f32 farValue,
                              irr::f32 aspectRatioEpsilon);

  void recalculate();
  // False for a ratio not above 0 (nothing changes) and when the matrices did not need recomputing.
  bool setAspectRatio(irr::f32 ratio);

  const CameraScreenParameters& getCameraScreenParameters() const { return screenParameters; }
  const irr::core::matrix4& getProjectionMatrix() const;
  const irr::core::matrix4& getViewMatrix() const;
  irr::f32 getAspectRatio() const { return aspectRatio; }
  // Camera-space depth of the plane that carries 2D geometry.
  irr::f32 getRecommendedInverseProjectionDistance() const { return nearValue + 1.0f; }

  // Forgets which transforms the engine holds; once at start-up, before any drawer or font exists.
  static void initStaticVars();
  // Installs view, projection and world (the given one, or the pixel mapping of the viewport). While
  // some calculator's transforms are installed this does nothing unless forced, the viewport's aspect
  // ratio changed, or a draw in pixels (no world) would find another world installed.
  void set2DTransforms(irr::IrrlichtDevice* device, const irr::core::matrix4* world = nullptr, bool force = false);
  // Gives the engine back the active scene camera's transforms and an identity world.
  void reset2DTransforms(irr::IrrlichtDevice* device);

 private:
  CameraScreenParameters screenParameters;
  irr::scene::SViewFrustum frustum;
  irr::f32 aspectRatio;
  irr::f32 nearValue;
  irr::f32 farValue;
  irr::f32 aspectRatioEpsilon;
};

// Places a 2D mesh: point p goes to position + R(angle) * (scale * (p - centre)), turning
// counter-clockwise on the screen.
irr::core::matrix4 create2DWorldTransformation(const irr::core::vector2d<float>& position,
                                               const irr::core::vector2d<float>& scale,
                                               const irr::core::vector2d<float>& centre, float angleRadians);

// Maps pixel (x, y, 1) of a W x H viewport onto the camera-space plane z = distance.
irr::core::matrix4 create2DInverseProjection(const CameraScreenParameters& p,
                                             const irr::core::dimension2d<unsigned int>& screenSize,
                                             float distance);

// The world transformation followed by the inverse projection, in one step.
irr::core::matrix4 createOptimized2DTransform(const irr::core::vector2d<float>& position,
                                              const irr::core::vector2d<float>& scale, float angleRadians,
                                              const irr::core::vector2d<float>& centre,
                                              const CameraScreenParameters& p,
                                              const irr::core::dimension2d<unsigned int>& screenSize,
                                              float distance);

#endif
