/*
 * Supplies the shader's uniforms in two steps: OnSetMaterial takes the anti-aliasing width from
 * the material, and OnSetConstants then uploads it with the matrix and the sampler unit. The
 * uniform handles are looked up by name once and kept until init clears them, so init has to run
 * before the callback serves another device.
 */
#include "PolyShaderCallback.h"

#include "shaderSource.h"

#include <IMaterialRendererServices.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>
#include <SMaterial.h>

using namespace irr;

namespace {

const char* const WVP_MATRIX = "uWVPMatrix";
const char* const TEXTURE_UNIT0 = "uTextureUnit0";
const char* const AA_DELTA = "uAADelta";

}  // namespace

// Copies the width, so OnSetConstants does not have to read through the material pointer.
void PolyShaderCallback::OnSetMaterial(const video::SMaterial& newMaterial) {
  material = &newMaterial;
  aaDelta = newMaterial.Shininess;
}

void PolyShaderCallback::OnSetConstants(video::IMaterialRendererServices* services, s32) {
  if (firstUpdate) {
    wvpMatrixID = irrcompat::getVertexShaderConstantID(services, WVP_MATRIX);
    textureUnit0ID = irrcompat::getPixelShaderConstantID(services, TEXTURE_UNIT0);
    aaDeltaID = irrcompat::getPixelShaderConstantID(services, AA_DELTA);
    firstUpdate = false;
  }
  setWorldViewProjection(services, wvpMatrixID);
  // A sampler uniform takes the number of a texture unit, not a texture.
  const s32 unit = 0;
  irrcompat::setPixelShaderConstant(services, textureUnit0ID, &unit, 1);
  // A Shininess of 0 goes out as 0.0001, while 0.5 passes unchanged.
  const f32 delta = core::max_(aaDelta, MIN_AA_DELTA);
  irrcompat::setPixelShaderConstant(services, aaDeltaID, &delta, 1);
}

void PolyShaderCallback::init(IrrlichtDevice* newDevice) {
  device = newDevice;
  driver = newDevice ? newDevice->getVideoDriver() : nullptr;
  firstUpdate = true;
  wvpMatrixID = nullptr;
  textureUnit0ID = nullptr;
  aaDeltaID = nullptr;
  material = nullptr;
  aaDelta = 0.0f;
}

const std::vector<std::string>& PolyShaderCallback::uniformNames() {
  static const std::vector<std::string> names = {WVP_MATRIX, TEXTURE_UNIT0, AA_DELTA};
  return names;
}
