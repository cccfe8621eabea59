#ifndef VANTREL_TERRAINSHADERCALLBACK_H
#define VANTREL_TERRAINSHADERCALLBACK_H

#include "IrrCompat.h"

#include <IShaderConstantSetCallBack.h>
#include <vector3d.h>

#include <string>
#include <vector>

// The constants of the 3D view's terrain material: the height range the colour gradient spreads
// over (at least 1000 m), the aircraft's altitude for the warning band, the turning light and the
// camera position for the specular highlight.
class TerrainShaderCallback : public irr::video::IShaderConstantSetCallBack {
 public:
  // Corrects the range (correctHeightLimitsForTerrainGradient) and keeps it with the altitude, in metres.
  void setHeightLimits(float minimum, float mean, float maximum, float altitude);
  // Normalised unless it is zero.
  void setLightDirection(irr::core::vector3df direction);
  // Without warning colours the altitude is handed over as 100000 m.
  void setWarningColorsEnabled(bool enabled) { warningColorsEnabled = enabled; }

  void OnSetMaterial(const irr::video::SMaterial& material) override;
  void OnSetConstants(irr::video::IMaterialRendererServices* services, irr::s32 userData) override;

  static const std::vector<std::string>& uniformNames();

  float getMinimum() const { return minimum; }
  float getMean() const { return mean; }
  float getMaximum() const { return maximum; }
  // The altitude the warning band is measured from.
  float getWarningAltitude() const;
  const irr::core::vector3df& getLightDirection() const { return lightDirection; }

 private:
  bool firstUpdate = true;
  bool warningColorsEnabled = true;
  irrcompat::ShaderConstantID ids[11] = {};
  float thickness = 1;
  float minimum = 0, mean = 0, maximum = 0, altitude = 0;
  irr::core::vector3df lightDirection = irr::core::vector3df(1, -1, -1).normalize();
};

#endif
