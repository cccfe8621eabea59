/*
 * Resolves a media path against the program's home and gets its texture from the video driver, at
 * once or on first drawing.
 */
#include "chartTexture.h"

#include "Context.h"

#include <IVideoDriver.h>
#include <IrrlichtDevice.h>

irr::video::ITexture* loadChartTexture(Context* context, const std::string& relative) {
  return context->getIrrlichtDevice()->getVideoDriver()->getTexture(context->getPath(relative).c_str());
}

LazyTexture lazyChartTexture(Context* context, const std::string& relative) {
  return LazyTexture(context->getIrrlichtDevice()->getVideoDriver(), context->getPath(relative).c_str());
}
