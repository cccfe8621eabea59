#ifndef VANTREL_TERRAIN2DCALLBACK_H
#define VANTREL_TERRAIN2DCALLBACK_H

#include "IrrCompat.h"

#include <IShaderConstantSetCallBack.h>
#include <SColor.h>
#include <vector3d.h>

#include <string>
#include <vector>

// The constants of the terrain image's shaders: the height range the colours spread over, the
// aircraft's altitude for the warning band, the light and the colours. Heights are handed over in
// the image's units, metres / 255.
class Terrain2DCallback : public irr::video::IShaderConstantSetCallBack {
 public:
  // The relief over a raster chart sets only the uniforms its program declares.
  explicit Terrain2DCallback(bool overRasterChart = false) : overRasterChart(overRasterChart) {}

  // Corrects the range (correctHeightLimitsForTerrainGradient) and keeps it with the altitude.
  void setHeightLimits(float minimum, float mean, float maximum, float altitude);
  // Normalised unless it is zero.
  void setLightDirection(irr::core::vector3df direction);
  // Without warning colours the altitude is handed over as 100000 m.
  void setWarningColorsEnabled(bool enabled) { warningColorsEnabled = enabled; }
  void setAmbientLight(float normal, float warnings);
  void setWaterColor(irr::video::SColor colour) { waterColor = colour; }
  void setMinColor(irr::video::SColor colour) { minColor = colour; }
  void setAlpha(float normal, float warning);

  void OnSetConstants(irr::video::IMaterialRendererServices* services, irr::s32 userData) override;

  // The uniforms of the coloured terrain and of the relief over a raster chart.
  static const std::vector<std::string>& uniformNames();
  static const std::vector<std::string>& rasterUniformNames();

  float getMinimum() const { return minimum; }
  float getMaximum() const { return maximum; }
  float getMean() const { return mean; }
  float getAltitude() const { return altitude; }

 private:
  const bool overRasterChart;
  bool firstUpdate = true;
  bool warningColorsEnabled = true;
  irrcompat::ShaderConstantID ids[13] = {};
  float minimum = 0, maximum = 0, mean = 0, altitude = 0;
  float normalAlpha = 1, warnAlpha = 1;
  irr::core::vector3df lightDirection = irr::core::vector3df(1, -1, -1).normalize();
  irr::video::SColor waterColor{255, 0, 50, 108};
  irr::video::SColor minColor{255, 0, 0, 0};
  float ambient = 0.5f, ambientWarnings = 0.5f;
};

#endif
