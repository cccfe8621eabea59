/*
 * Feeds the uniforms of the terrain image's shaders. The setters only store values, heights being
 * converted to the image's unit on the way in, and OnSetConstants hands the stored state to the
 * engine when a material is set up. The uniform ids are looked up once, on its first call. One
 * table of names, indexed by an enum, serves both the full program and the smaller one for raster
 * charts.
 */
#include "Terrain2DCallback.h"

#include "shaderSource.h"
#include "terrainHeightRange.h"

#include <IMaterialRendererServices.h>

#include <algorithm>

using namespace irr;

namespace {

// Image heights are metres / 255 (the green byte counts 256 of them).
constexpr float IMAGE_UNIT = 255;
// Already in image units: it is handed over undivided, whereas a real altitude has been divided by
// IMAGE_UNIT.
constexpr float NO_WARNING_ALTITUDE = 100000;

// The order must match NAMES, and the ids array in the header needs one place per entry. WVP stays
// first because it is looked up as a vertex shader constant, outside the loop over the others.
enum Uniform {
  WVP,
  TEXTURE0,
  TEXTURE1,
  MIN_H,
  MAX_H,
  ALTITUDE,
  NORMAL_ALPHA,
  WARN_ALPHA,
  LIGHT,
  WATER,
  MIN_COLOUR,
  AMBIENT,
  AMBIENT_WARNINGS,
};

const char* const NAMES[] = {"uWVPMatrix", "uTextureUnit0", "uTextureUnit1", "uMinH",   "uMaxH",
                             "uAltitude",  "normalAlpha",   "warnAlpha",     "lightDir", "uWaterColor",
                             "uMinColor",  "uAmbient",      "uAmbientWarnings"};

// Scales the channels from 0..255 to 0..1 and drops alpha: the default water colour 0, 50, 108
// becomes about 0, 0.196, 0.424.
void setColour(video::IMaterialRendererServices* services, irrcompat::ShaderConstantID id, video::SColor colour) {
  const f32 rgb[3] = {colour.getRed() / 255.0f, colour.getGreen() / 255.0f, colour.getBlue() / 255.0f};
  irrcompat::setPixelShaderConstant(services, id, rgb, 3);
}

void setFloat(video::IMaterialRendererServices* services, irrcompat::ShaderConstantID id, f32 value) {
  irrcompat::setPixelShaderConstant(services, id, &value, 1);
}

}  // namespace

// The correction works in metres, so it must come before the division. Heights of 0, 510 and 2550
// m span enough to stay as they are and become 0, 2 and 10; an altitude of 1020 m becomes 4.
void Terrain2DCallback::setHeightLimits(float minH, float meanH, float maxH, float altitudeMetres) {
  correctHeightLimitsForTerrainGradient(minH, meanH, maxH);
  minimum = minH / IMAGE_UNIT;
  mean = meanH / IMAGE_UNIT;
  maximum = maxH / IMAGE_UNIT;
  altitude = altitudeMetres / IMAGE_UNIT;
}

void Terrain2DCallback::setLightDirection(core::vector3df direction) {
  lightDirection = direction.getLengthSQ() > 0 ? direction.normalize() : direction;
}

void Terrain2DCallback::setAmbientLight(float normal, float warnings) {
  ambient = normal;
  ambientWarnings = warnings;
}

void Terrain2DCallback::setAlpha(float normal, float warning) {
  normalAlpha = normal;
  warnAlpha = warning;
}

void Terrain2DCallback::OnSetConstants(video::IMaterialRendererServices* services, s32) {
  // The lookup waits until here because it needs the services object, which arrives only with this
  // call.
  if (firstUpdate) {
    ids[WVP] = irrcompat::getVertexShaderConstantID(services, NAMES[WVP]);
    const std::vector<std::string>& declared = overRasterChart ? rasterUniformNames() : uniformNames();
    for (int i = TEXTURE0; i <= AMBIENT_WARNINGS; ++i) {
      if (std::find(declared.begin(), declared.end(), NAMES[i]) != declared.end()) {
        ids[i] = irrcompat::getPixelShaderConstantID(services, NAMES[i]);
      }
    }
    firstUpdate = false;
  }
  setWorldViewProjection(services, ids[WVP]);
  // A sampler uniform takes the number of a texture unit, not a texture.
  const s32 units[2] = {0, 1};
  irrcompat::setPixelShaderConstant(services, ids[TEXTURE0], &units[0], 1);
  irrcompat::setPixelShaderConstant(services, ids[TEXTURE1], &units[1], 1);
  setFloat(services, ids[MIN_H], minimum);
  setFloat(services, ids[MAX_H], maximum);
  setFloat(services, ids[ALTITUDE], warningColorsEnabled ? altitude : NO_WARNING_ALTITUDE);
  setFloat(services, ids[NORMAL_ALPHA], normalAlpha);
  setFloat(services, ids[WARN_ALPHA], warnAlpha);
  // Passing the address of X with a count of 3 relies on X, Y and Z lying one after the other as
  // floats.
  irrcompat::setPixelShaderConstant(services, ids[LIGHT], &lightDirection.X, 3);
  setFloat(services, ids[AMBIENT], ambient);
  setFloat(services, ids[AMBIENT_WARNINGS], ambientWarnings);
  setColour(services, ids[WATER], waterColor);
  setColour(services, ids[MIN_COLOUR], minColor);
}

const std::vector<std::string>& Terrain2DCallback::uniformNames() {
  static const std::vector<std::string> names(std::begin(NAMES), std::end(NAMES));
  return names;
}

const std::vector<std::string>& Terrain2DCallback::rasterUniformNames() {
  static const std::vector<std::string> names = {NAMES[WVP], NAMES[TEXTURE0], NAMES[ALTITUDE], NAMES[LIGHT]};
  return names;
}
