/*
 * Extends the text callback by the offset, smoothing and colour of a shadow. OnSetConstants lets
 * the base class upload the text's constants and then adds the shadow's, read afresh from the
 * manager on each call.
 */
#include "SDFFWithShadowsCallback.h"

#include "FlexibleFontManager.h"

using namespace irr;

namespace {

const char* const SHADOW_OFFSET = "uShadowOffset";
const char* const SHADOW_SMOOTHING = "uShadowSmoothing";
const char* const SHADOW_COLOR = "uShadowColor";

}  // namespace

void SDFFWithShadowsCallback::OnSetConstants(video::IMaterialRendererServices* services, s32 userData) {
  // Shares firstUse with the base class, whose OnSetConstants clears it, so these lookups have to
  // come before that call.
  if (firstUse) {
    shadowOffset = irrcompat::getPixelShaderConstantID(services, SHADOW_OFFSET);
    shadowSmoothing = irrcompat::getPixelShaderConstantID(services, SHADOW_SMOOTHING);
    shadowColor = irrcompat::getPixelShaderConstantID(services, SHADOW_COLOR);
  }
  SDFFCallback::OnSetConstants(services, userData);
  const FlexibleFontManager::Shadow& shadow = manager->getShadow();
  const f32 offset[2] = {shadow.offset.X, shadow.offset.Y};
  irrcompat::setPixelShaderConstant(services, shadowOffset, offset, 2);
  irrcompat::setPixelShaderConstant(services, shadowSmoothing, &shadow.smoothing, 1);
  const video::SColor c = shadow.color;
  // Unlike the border colour this one carries alpha, as a fourth component.
  const f32 colour[4] = {c.getRed() / 255.0f, c.getGreen() / 255.0f, c.getBlue() / 255.0f, c.getAlpha() / 255.0f};
  irrcompat::setPixelShaderConstant(services, shadowColor, colour, 4);
}

const std::vector<std::string>& SDFFWithShadowsCallback::uniformNames() {
  // Starts from a copy of the base list, so a name added there appears here as well.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all = SDFFCallback::uniformNames();
    all.insert(all.end(), {SHADOW_OFFSET, SHADOW_SMOOTHING, SHADOW_COLOR});
    return all;
  }();
  return names;
}
