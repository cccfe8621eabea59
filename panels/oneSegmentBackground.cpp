/*
 * Loads the background texture on demand and hands the same object to later callers while it
 * lives.
 */
#include "oneSegmentBackground.h"

#include "ButtonTexture.h"
#include "Context.h"

#include <IrrlichtDevice.h>

std::shared_ptr<ButtonTexture> sharedOneSegmentBackground(Context* context) {
  // Being weak, this does not keep the texture alive: after the last holder lets go, lock() gives
  // null and the next call builds a new one.
  static std::weak_ptr<ButtonTexture> shared;
  std::shared_ptr<ButtonTexture> background = shared.lock();
  if (background) return background;
  background = std::make_shared<ButtonTexture>(context->getIrrlichtDevice()->getVideoDriver(), context->getDrawer(),
                                               context->getPath("media/onesegment.png"), 0.4f, 0.1f);
  shared = background;
  return background;
}
