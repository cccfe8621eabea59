/*
 * Adds a separately held sampler handle to the base callback's work and clears it along with the
 * base's in init.
 */
#include "PolyShaderWithTextureCallback.h"

using namespace irr;

void PolyShaderWithTextureCallback::OnSetConstants(video::IMaterialRendererServices* services, s32 userData) {
  // Has to precede the base call, which clears firstUpdate; after it the lookup would be skipped.
  if (firstUpdate) samplerID = irrcompat::getPixelShaderConstantID(services, "uTextureUnit0");
  PolyShaderCallback::OnSetConstants(services, userData);
  const s32 unit = 0;
  irrcompat::setPixelShaderConstant(services, samplerID, &unit, 1);
}

void PolyShaderWithTextureCallback::init(IrrlichtDevice* device) {
  PolyShaderCallback::init(device);
  samplerID = nullptr;
}
