/*
 * Builds two materials from one pair of shader sources, the coloured terrain and the relief over a
 * raster chart, and switches a drawer to one of them between begin and end. begin fills the
 * callback belonging to the chosen material before it changes the drawer's material and second
 * texture; end clears that texture and puts the former material back. Only one former material is
 * remembered, so the calls must come in pairs and must not be nested.
 */
#include "TerrainShading2D.h"

#include "Drawer2D.h"
#include "shaderMaterial.h"

#include <vector>

TerrainShading2D::TerrainShading2D(irr::IrrlichtDevice* device)
    : terrainCallback(new Terrain2DCallback()), rasterCallback(new Terrain2DCallback(true)) {
  const std::vector<irr::video::E_MATERIAL_TYPE> types =
      buildShaderMaterials(device, "Terrain2D.vert", "Terrain2D.frag",
                           {{"", terrainCallback, Terrain2DCallback::uniformNames()},
                            {"#define FOR_RASTER_CHART\n", rasterCallback, Terrain2DCallback::rasterUniformNames()}});
  // The materials are taken in the order in which the variants are listed above.
  terrainMaterial = types[0];
  rasterMaterial = types[1];
}

// The engine's materials hold their own references to the callbacks.
TerrainShading2D::~TerrainShading2D() {
  terrainCallback->drop();
  rasterCallback->drop();
}

void TerrainShading2D::begin(Drawer2D* drawer, const Values& values) {
  Terrain2DCallback* callback = values.overRasterChart ? rasterCallback : terrainCallback;
  callback->setHeightLimits(values.heights[0], values.heights[1], values.heights[2], values.altitude);
  callback->setLightDirection({values.lightDirection[0], values.lightDirection[1], values.lightDirection[2]});
  callback->setWarningColorsEnabled(values.warningColors);
  callback->setAmbientLight(values.ambientLight[0], values.ambientLight[1]);
  callback->setWaterColor(values.waterColor);
  callback->setMinColor(values.minColor);
  callback->setAlpha(values.alpha[0], values.alpha[1]);
  previousMaterial = drawer->getMaterialType();
  drawer->setMaterialType(values.overRasterChart ? rasterMaterial : terrainMaterial);
  drawer->setSecondTexture(values.additionalTexture);
}

void TerrainShading2D::end(Drawer2D* drawer) {
  drawer->setSecondTexture(nullptr);
  drawer->setMaterialType(previousMaterial);
}
