#include "TerrainShaderCallback.h"

#include "terrainHeightRange.h"

#include <IMaterialRendererServices.h>
#include <IVideoDriver.h>
#include <SMaterial.h>

using namespace irr;

namespace {

constexpr float NO_WARNING_ALTITUDE = 100000;

enum Uniform { WVP, WV, W, THICKNESS, ALTITUDE, TEXTURE0, TEXTURE1, MIN_H, MAX_H, LIGHT, CAMERA };
const char* const NAMES[] = {"uWVPMatrix", "uWVMatrix",     "uWMatrix", "uThickness", "uAltitude", "uTextureUnit0",
                             "uTextureUnit1", "uMinH", "uMaxH", "lightDir", "camPos"};

void setFloat(video::IMaterialRendererServices* services, irrcompat::ShaderConstantID id, f32 value) {
  irrcompat::setPixelShaderConstant(services, id, &value, 1);
}

}  // namespace

void TerrainShaderCallback::setHeightLimits(float minH, float meanH, float maxH, float altitudeMetres) {
  correctHeightLimitsForTerrainGradient(minH, meanH, maxH);
  minimum = minH;
  mean = meanH;
  maximum = maxH;
  altitude = altitudeMetres;
}

void TerrainShaderCallback::setLightDirection(core::vector3df direction) {
  lightDirection = direction.getLengthSQ() > 0 ? direction.normalize() : direction;
}

float TerrainShaderCallback::getWarningAltitude() const {
  return warningColorsEnabled ? altitude : NO_WARNING_ALTITUDE;
}

void TerrainShaderCallback::OnSetMaterial(const video::SMaterial& material) {
  thickness = material.Thickness > 0 ? material.Thickness : 1.0f;
}

void TerrainShaderCallback::OnSetConstants(video::IMaterialRendererServices* services, s32) {
  if (firstUpdate) {
    for (int i = WVP; i <= THICKNESS; ++i) ids[i] = irrcompat::getVertexShaderConstantID(services, NAMES[i]);
    for (int i = ALTITUDE; i <= CAMERA; ++i) ids[i] = irrcompat::getPixelShaderConstantID(services, NAMES[i]);
    firstUpdate = false;
  }
  setFloat(services, ids[ALTITUDE], getWarningAltitude());
  video::IVideoDriver* driver = services->getVideoDriver();
  const core::matrix4& world = driver->getTransform(video::ETS_WORLD);
  const core::matrix4& view = driver->getTransform(video::ETS_VIEW);
  const core::matrix4 worldView = view * world;
  const core::matrix4 worldViewProjection = driver->getTransform(video::ETS_PROJECTION) * worldView;
  irrcompat::setVertexShaderConstant(services, ids[WVP], worldViewProjection.pointer(), 16);
  irrcompat::setVertexShaderConstant(services, ids[WV], worldView.pointer(), 16);
  irrcompat::setVertexShaderConstant(services, ids[W], world.pointer(), 16);
  irrcompat::setVertexShaderConstant(services, ids[THICKNESS], &thickness, 1);
  const s32 units[2] = {0, 1};
  irrcompat::setPixelShaderConstant(services, ids[TEXTURE0], &units[0], 1);
  irrcompat::setPixelShaderConstant(services, ids[TEXTURE1], &units[1], 1);
  setFloat(services, ids[MIN_H], minimum);
  setFloat(services, ids[MAX_H], maximum);
  irrcompat::setPixelShaderConstant(services, ids[LIGHT], &lightDirection.X, 3);
  core::matrix4 inverse;
  const core::vector3df camera = view.getInverse(inverse) ? inverse.getTranslation() : core::vector3df(0, 0, 0);
  irrcompat::setPixelShaderConstant(services, ids[CAMERA], &camera.X, 3);
}

const std::vector<std::string>& TerrainShaderCallback::uniformNames() {
  static const std::vector<std::string> names(std::begin(NAMES), std::end(NAMES));
  return names;
}
