#ifndef VANTREL_PROCEDURESHADERCALLBACK_H
#define VANTREL_PROCEDURESHADERCALLBACK_H

#include "IrrCompat.h"

#include <IShaderConstantSetCallBack.h>
#include <vector3d.h>

#include <string>
#include <vector>

// The constants of the tunnel material: its frames are thickened with their distance from the
// camera, from radius at the camera to maxRadius at slopeDistance and beyond, so that near frames
// stay thin and far ones stay visible.
class ProcedureShaderCallback : public irr::video::IShaderConstantSetCallBack {
 public:
  static constexpr float DEFAULT_RADIUS = 0.165f;
  static constexpr float DEFAULT_MAX_RADIUS = 33.0f;
  static constexpr float SLOPE_DISTANCE = 4000.0f;

  // The radii from the material's first two type parameters when the first is above 0.0001, else
  // the defaults; the colour from its diffuse colour.
  void OnSetMaterial(const irr::video::SMaterial& material) override;
  void OnSetConstants(irr::video::IMaterialRendererServices* services, irr::s32 userData) override;
  // Normalised unless it is zero.
  void setLightDirection(irr::core::vector3df direction);

  float getRadius() const { return radius; }
  float getMaxRadius() const { return maxRadius; }
  // Metres of radius per metre of distance.
  float getSlope() const { return (maxRadius - radius) / SLOPE_DISTANCE; }

  static const std::vector<std::string>& uniformNames();

 private:
  bool firstCall = true;
  irrcompat::ShaderConstantID ids[7] = {};
  irr::core::vector3df lightDirection{0, -1, 0};
  float matColor[3] = {1, 1, 1};
  float radius = DEFAULT_RADIUS;
  float maxRadius = DEFAULT_MAX_RADIUS;
};

#endif
