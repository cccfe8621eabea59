#include "SDFFCallback.h"

#include "FlexibleFontManager.h"
#include "shaderSource.h"

#include <IMaterialRendererServices.h>
#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

using namespace irr;

SDFFCallback::SDFFCallback(IrrlichtDevice* device, FlexibleFontManager* manager)
    : device(device), driver(device->getVideoDriver()), manager(manager) {}

void SDFFCallback::OnSetConstants(video::IMaterialRendererServices* services, s32 userData) {
  if (firstUse) {
    wvpMatrix = irrcompat::getVertexShaderConstantID(services, "uWVPMatrix");
    textureUnit0 = irrcompat::getPixelShaderConstantID(services, "uTextureUnit0");
    smoothing = irrcompat::getPixelShaderConstantID(services, "uSmoothing");
    fatness = irrcompat::getPixelShaderConstantID(services, "uFatness");
    borderColor = irrcompat::getPixelShaderConstantID(services, "uBorderColor");
    borderSize = irrcompat::getPixelShaderConstantID(services, "uBorderSize");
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
  const f32 colour[3] = {c.getRed() / 255.0f, c.getGreen() / 255.0f, c.getBlue() / 255.0f};
  irrcompat::setPixelShaderConstant(services, borderColor, colour, 3);
  // With no border the threshold goes below every distance, so not even the edge takes the colour.
  const f32 border = manager->getBorderSize() == 0.0f ? -1.0f : manager->getBorderSize();
  irrcompat::setPixelShaderConstant(services, borderSize, &border, 1);
}
