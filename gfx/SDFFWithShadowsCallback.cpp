#include "SDFFWithShadowsCallback.h"

#include "FlexibleFontManager.h"

using namespace irr;

void SDFFWithShadowsCallback::OnSetConstants(video::IMaterialRendererServices* services, s32 userData) {
  if (firstUse) {
    shadowOffset = irrcompat::getPixelShaderConstantID(services, "uShadowOffset");
    shadowSmoothing = irrcompat::getPixelShaderConstantID(services, "uShadowSmoothing");
    shadowColor = irrcompat::getPixelShaderConstantID(services, "uShadowColor");
  }
  SDFFCallback::OnSetConstants(services, userData);
  const FlexibleFontManager::Shadow& shadow = manager->getShadow();
  const f32 offset[2] = {shadow.offset.X, shadow.offset.Y};
  irrcompat::setPixelShaderConstant(services, shadowOffset, offset, 2);
  irrcompat::setPixelShaderConstant(services, shadowSmoothing, &shadow.smoothing, 1);
  const video::SColor c = shadow.color;
  const f32 colour[4] = {c.getRed() / 255.0f, c.getGreen() / 255.0f, c.getBlue() / 255.0f, c.getAlpha() / 255.0f};
  irrcompat::setPixelShaderConstant(services, shadowColor, colour, 4);
}
