// The values the 3D view's shaders are handed: the terrain's colour range and warning altitude, the
// tunnel's thickening; and the named materials on a driver without shaders.

#include "MaterialManager.h"
#include "ProcedureShaderCallback.h"
#include "TerrainShaderCallback.h"

#include <SMaterial.h>
#include <irrlicht.h>

#include <gtest/gtest.h>

TEST(Map3DShading, TheTerrainColoursSpreadOverAtLeastAThousandMetres) {
  // From 0 to 500 is 500 m short of a thousand: the minimum drops by 100 and the maximum rises by
  // 400. Flat or nearly flat ground keeps its minimum, with the mean 1 m and the maximum 1000 m
  // above it, so the three never coincide. A span of 1500 m stays as it is.
  const struct {
    float minimum, mean, maximum;
    float expected[3];
  } cases[] = {{0, 200, 500, {-100, 200, 900}},
               {100, 100, 100, {100, 101, 1100}},
               {0, 500, 1500, {0, 500, 1500}},
               {400, 400, 400.5f, {400, 401, 1400}}};
  for (const auto& c : cases) {
    TerrainShaderCallback terrain;
    terrain.setHeightLimits(c.minimum, c.mean, c.maximum, 700);
    EXPECT_NEAR(terrain.getMinimum(), c.expected[0], 1e-3) << c.minimum << " " << c.maximum;
    EXPECT_NEAR(terrain.getMean(), c.expected[1], 1e-3);
    EXPECT_NEAR(terrain.getMaximum(), c.expected[2], 1e-3);
  }
  TerrainShaderCallback terrain;
  terrain.setHeightLimits(0, 0, 0, 700);
  EXPECT_EQ(terrain.getWarningAltitude(), 700);
  // Switching the warning off raises its altitude to 100000 m, which no ground reaches.
  terrain.setWarningColorsEnabled(false);
  EXPECT_EQ(terrain.getWarningAltitude(), 100000);
  // The direction is scaled to length 1: (3, 0, 4) has length 5, so X becomes 3 / 5 = 0.6. A zero
  // vector has no direction and stays zero.
  terrain.setLightDirection({3, 0, 4});
  EXPECT_NEAR(terrain.getLightDirection().X, 0.6f, 1e-6);
  terrain.setLightDirection({0, 0, 0});
  EXPECT_EQ(terrain.getLightDirection(), irr::core::vector3df(0, 0, 0));
}

TEST(Map3DShading, TheTunnelIsThickenedByTheMaterialsRadiiOrTheDefaults) {
  // The slope is the growth from radius to maxRadius over 4000 units, for example (10 - 2) / 4000
  // = 0.002. A first parameter as small as 0.0001 counts as not set, and then the second one is
  // ignored too: the 7 gives way to 33.
  const struct {
    float param, param2;
    float radius, maxRadius, slope;
  } cases[] = {{0, 0, 0.165f, 33.0f, (33.0f - 0.165f) / 4000.0f},  // 0.00820875
               {0.0001f, 7, 0.165f, 33.0f, 0.00820875f},
               {2, 10, 2, 10, 0.002f}};
  for (const auto& c : cases) {
    ProcedureShaderCallback tunnel;
    irr::video::SMaterial material;
    material.MaterialTypeParam = c.param;
    material.MaterialTypeParam2 = c.param2;
    tunnel.OnSetMaterial(material);
    EXPECT_FLOAT_EQ(tunnel.getRadius(), c.radius) << c.param;
    EXPECT_FLOAT_EQ(tunnel.getMaxRadius(), c.maxRadius);
    EXPECT_FLOAT_EQ(tunnel.getSlope(), c.slope);
  }
}

TEST(Map3DShading, WithoutShadersEveryNameIsAnEngineMaterialAndTheCallbacksExist) {
  irr::SIrrlichtCreationParameters parameters;
  parameters.DriverType = irr::video::EDT_NULL;
  parameters.LoggingLevel = irr::ELL_NONE;
  irr::IrrlichtDevice* device = irr::createDeviceEx(parameters);
  {
    // The inner block ends the manager's life before the device is dropped, as it was made with
    // that device.
    MaterialManager materials(device, nullptr);
    // The lower-case "terrain" is not one of the names above it and still gives the solid
    // material.
    const struct {
      const char* name;
      irr::video::E_MATERIAL_TYPE type;
    } cases[] = {{"Solid", irr::video::EMT_SOLID},
                 {"VertexAlpha", irr::video::EMT_TRANSPARENT_VERTEX_ALPHA},
                 {"Alpha", irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL},
                 {"AlphaRef", irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL_REF},
                 {"Terrain", irr::video::EMT_SOLID},
                 {"Terrain2D", irr::video::EMT_SOLID},
                 {"Procedure3D", irr::video::EMT_SOLID},
                 {"Procedure", irr::video::EMT_SOLID},
                 {"terrain", irr::video::EMT_SOLID}};
    for (const auto& c : cases) EXPECT_EQ(materials.getMaterialType(c.name), c.type) << c.name;
    // The frame sets the terrain's values without asking whether there is a shader.
    ASSERT_NE(materials.getTerrainCallback(), nullptr);
    ASSERT_NE(materials.getProcedureCallback(), nullptr);
  }
  device->drop();
}
