/*
 * Feeds the terrain shader its matrices, height limits, warning altitude, light and camera
 * position. The frame code stores heights and light through the setters, OnSetMaterial takes the
 * thickness from the material, and OnSetConstants uploads the values held at that moment. A setter
 * therefore affects only what is drawn after it.
 */
#include "TerrainShaderCallback.h"

#include "terrainHeightRange.h"

#include <IMaterialRendererServices.h>
#include <IVideoDriver.h>
#include <SMaterial.h>

using namespace irr;

namespace {

// Metres, far above any ground on Earth; it stands in for the aircraft's altitude while the
// warning colours are off.
constexpr float NO_WARNING_ALTITUDE = 100000;

// Indexes the name table and ids, so all must keep one order. The entries up to TERRAIN_THICKNESS
// belong to the vertex shader and those from TERRAIN_ALTITUDE on to the pixel shader; the lookup
// loops rely on that split, so a new constant must go into its stage's group.
enum TerrainUniform {
  TERRAIN_WVP,
  TERRAIN_WV,
  TERRAIN_W,
  TERRAIN_THICKNESS,
  TERRAIN_ALTITUDE,
  TERRAIN_TEXTURE0,
  TERRAIN_TEXTURE1,
  TERRAIN_MIN_H,
  TERRAIN_MAX_H,
  TERRAIN_LIGHT,
  TERRAIN_CAMERA
};
const char* const TERRAIN_UNIFORM_NAMES[] = {"uWVPMatrix",    "uWVMatrix",     "uWMatrix", "uThickness", "uAltitude",
                                             "uTextureUnit0", "uTextureUnit1", "uMinH",    "uMaxH",      "lightDir",
                                             "camPos"};

// Taking the value as a parameter gives it an address, so results such as that of
// getWarningAltitude can be passed directly. For pixel shader constants only.
void setFloat(video::IMaterialRendererServices* services, irrcompat::ShaderConstantID id, f32 value) {
  irrcompat::setPixelShaderConstant(services, id, &value, 1);
}

}  // namespace

void TerrainShaderCallback::setHeightLimits(float minH, float meanH, float maxH, float altitudeMetres) {
  // Runs before the limits are stored, so that the shader gets the corrected ones; the altitude is
  // kept as given.
  correctHeightLimitsForTerrainGradient(minH, meanH, maxH);
  minimum = minH;
  mean = meanH;
  maximum = maxH;
  altitude = altitudeMetres;
}

void TerrainShaderCallback::setLightDirection(core::vector3df direction) {
  // A zero vector has no direction to normalise and is kept as it is.
  lightDirection = direction.getLengthSQ() > 0 ? direction.normalize() : direction;
}

float TerrainShaderCallback::getWarningAltitude() const {
  return warningColorsEnabled ? altitude : NO_WARNING_ALTITUDE;
}

void TerrainShaderCallback::OnSetMaterial(const video::SMaterial& material) {
  // Zero or a negative thickness falls back to 1.
  thickness = material.Thickness > 0 ? material.Thickness : 1.0f;
}

void TerrainShaderCallback::OnSetConstants(video::IMaterialRendererServices* services, s32) {
  // The ids are looked up once, at the first draw, as a services object is needed for it.
  if (firstUpdate) {
    for (int i = TERRAIN_WVP; i <= TERRAIN_THICKNESS; ++i)
      ids[i] = irrcompat::getVertexShaderConstantID(services, TERRAIN_UNIFORM_NAMES[i]);
    for (int i = TERRAIN_ALTITUDE; i <= TERRAIN_CAMERA; ++i)
      ids[i] = irrcompat::getPixelShaderConstantID(services, TERRAIN_UNIFORM_NAMES[i]);
    firstUpdate = false;
  }
  setFloat(services, ids[TERRAIN_ALTITUDE], getWarningAltitude());
  video::IVideoDriver* driver = services->getVideoDriver();
  const core::matrix4& world = driver->getTransform(video::ETS_WORLD);
  const core::matrix4& view = driver->getTransform(video::ETS_VIEW);
  const core::matrix4 worldView = view * world;
  const core::matrix4 worldViewProjection = driver->getTransform(video::ETS_PROJECTION) * worldView;
  irrcompat::setVertexShaderConstant(services, ids[TERRAIN_WVP], worldViewProjection.pointer(), 16);
  irrcompat::setVertexShaderConstant(services, ids[TERRAIN_WV], worldView.pointer(), 16);
  irrcompat::setVertexShaderConstant(services, ids[TERRAIN_W], world.pointer(), 16);
  irrcompat::setVertexShaderConstant(services, ids[TERRAIN_THICKNESS], &thickness, 1);
  // Samplers take the index of a texture layer as an integer, not a float.
  const s32 units[2] = {0, 1};
  irrcompat::setPixelShaderConstant(services, ids[TERRAIN_TEXTURE0], &units[0], 1);
  irrcompat::setPixelShaderConstant(services, ids[TERRAIN_TEXTURE1], &units[1], 1);
  setFloat(services, ids[TERRAIN_MIN_H], minimum);
  setFloat(services, ids[TERRAIN_MAX_H], maximum);
  irrcompat::setPixelShaderConstant(services, ids[TERRAIN_LIGHT], &lightDirection.X, 3);
  core::matrix4 inverse;
  // The view matrix takes world to camera, so the translation of its inverse is the camera's place
  // in the world. A matrix that cannot be inverted gives the origin.
  const core::vector3df camera = view.getInverse(inverse) ? inverse.getTranslation() : core::vector3df(0, 0, 0);
  irrcompat::setPixelShaderConstant(services, ids[TERRAIN_CAMERA], &camera.X, 3);
}

const std::vector<std::string>& TerrainShaderCallback::uniformNames() {
  // Built at the first call and kept for the rest of the program, so the returned reference stays
  // valid.
  static const std::vector<std::string> names(std::begin(TERRAIN_UNIFORM_NAMES),
                                              std::end(TERRAIN_UNIFORM_NAMES));
  return names;
}
