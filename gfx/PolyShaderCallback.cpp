#include "PolyShaderCallback.h"

#include "shaderSource.h"

#include <IMaterialRendererServices.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>
#include <SMaterial.h>

using namespace irr;

void PolyShaderCallback::OnSetMaterial(const video::SMaterial& newMaterial) {
  material = &newMaterial;
  aaDelta = newMaterial.Shininess;
}

void PolyShaderCallback::OnSetConstants(video::IMaterialRendererServices* services, s32) {
  if (firstUpdate) {
    wvpMatrixID = irrcompat::getVertexShaderConstantID(services, "uWVPMatrix");
    textureUnit0ID = irrcompat::getPixelShaderConstantID(services, "uTextureUnit0");
    aaDeltaID = irrcompat::getPixelShaderConstantID(services, "uAADelta");
    firstUpdate = false;
  }
  setWorldViewProjection(services, wvpMatrixID);
  const s32 unit = 0;
  irrcompat::setPixelShaderConstant(services, textureUnit0ID, &unit, 1);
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
