/*
 * Uploads the transform and the current text settings for the distance-field shader. The uniform
 * handles are looked up by name on the first OnSetConstants and kept in members, while the values
 * are fetched from the manager on each call, so a changed setting takes effect without telling
 * this object. The manager is held as a plain pointer and has to live as long as the callback is
 * in use.
 */
#include "SDFFCallback.h"

#include "FlexibleFontManager.h"
#include "shaderSource.h"

#include <IMaterialRendererServices.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

namespace {

const char* const SDF_WVP_MATRIX = "uWVPMatrix";
const char* const SDF_TEXTURE_UNIT0 = "uTextureUnit0";
const char* const SMOOTHING = "uSmoothing";
const char* const FATNESS = "uFatness";
const char* const BORDER_COLOR = "uBorderColor";
const char* const BORDER_SIZE = "uBorderSize";

}  // namespace

// The device is dereferenced here for its driver, so it must not be null.
SDFFCallback::SDFFCallback(IrrlichtDevice* device, FlexibleFontManager* manager)
    : device(device), driver(device->getVideoDriver()), manager(manager) {}

void SDFFCallback::OnSetConstants(video::IMaterialRendererServices* services, s32 userData) {
  if (firstUse) {
    wvpMatrix = irrcompat::getVertexShaderConstantID(services, SDF_WVP_MATRIX);
    textureUnit0 = irrcompat::getPixelShaderConstantID(services, SDF_TEXTURE_UNIT0);
    smoothing = irrcompat::getPixelShaderConstantID(services, SMOOTHING);
    fatness = irrcompat::getPixelShaderConstantID(services, FATNESS);
    borderColor = irrcompat::getPixelShaderConstantID(services, BORDER_COLOR);
    borderSize = irrcompat::getPixelShaderConstantID(services, BORDER_SIZE);
    firstUse = false;
  }
  setWorldViewProjection(services, wvpMatrix);

  const s32 unit = 0;
  irrcompat::setPixelShaderConstant(services, textureUnit0, &unit, 1);
  const f32 fat = manager->getFatness();
  irrcompat::setPixelShaderConstant(services, fatness, &fat, 1);
  const f32 smooth = manager->getSmoothing();
  irrcompat::setPixelShaderConstant(services, smoothing, &smooth, 1);
  const video::SColor c = manager->getBorderColor();
  // Channels from 0 to 255 become fractions, so 51 goes out as 0.2; the border's alpha is not
  // passed on.
  const f32 colour[3] = {c.getRed() / 255.0f, c.getGreen() / 255.0f, c.getBlue() / 255.0f};
  irrcompat::setPixelShaderConstant(services, borderColor, colour, 3);
  // With no border the threshold goes below every distance, so not even the edge takes the colour.
  const f32 border = manager->getBorderSize() == 0.0f ? -1.0f : manager->getBorderSize();
  irrcompat::setPixelShaderConstant(services, borderSize, &border, 1);
}

const std::vector<std::string>& SDFFCallback::uniformNames() {
  // Built on the first call and kept from then on, so the returned reference stays valid.
  static const std::vector<std::string> names = {SDF_WVP_MATRIX, SDF_TEXTURE_UNIT0, SMOOTHING, FATNESS, BORDER_COLOR,
                                                 BORDER_SIZE};
  return names;
}
