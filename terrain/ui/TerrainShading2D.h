#ifndef VANTREL_TERRAINSHADING2D_H
#define VANTREL_TERRAINSHADING2D_H

#include "ITerrainShading2D.h"
#include "Terrain2DCallback.h"

#include <EMaterialTypes.h>

namespace irr {
class IrrlichtDevice;
}

// The map's terrain image coloured on the graphics processor: the image's pixels carry height and
// surface normal, the shader turns them into the colour gradient over the height range, lit by a
// turning light, water blue at sea level and tinted red to yellow where the terrain comes near the
// aircraft's altitude; over a raster chart only the relief's shade. Main thread only.
class TerrainShading2D : public ITerrainShading2D {
 public:
  explicit TerrainShading2D(irr::IrrlichtDevice* device);
  ~TerrainShading2D() override;
  TerrainShading2D(const TerrainShading2D&) = delete;
  TerrainShading2D& operator=(const TerrainShading2D&) = delete;

  void begin(Drawer2D* drawer, const Values& values) override;
  void end(Drawer2D* drawer) override;

  irr::video::E_MATERIAL_TYPE getTerrainMaterial() const { return terrainMaterial; }
  irr::video::E_MATERIAL_TYPE getRasterChartMaterial() const { return rasterMaterial; }
  const Terrain2DCallback& getTerrainCallback() const { return *terrainCallback; }

 private:
  Terrain2DCallback* terrainCallback;
  Terrain2DCallback* rasterCallback;
  irr::video::E_MATERIAL_TYPE terrainMaterial;
  irr::video::E_MATERIAL_TYPE rasterMaterial;
  irr::video::E_MATERIAL_TYPE previousMaterial = irr::video::EMT_SOLID;
};

#endif
