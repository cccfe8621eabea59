#ifndef VANTREL_CHARTTEXTURE_H
#define VANTREL_CHARTTEXTURE_H

#include "LazyTexture.h"

#include <string>

class Context;
namespace irr {
namespace video {
class ITexture;
}
}  // namespace irr

// A texture of the program's media (relative to its home) through the driver's texture cache; the
// engine owns it. Null when it cannot be loaded.
irr::video::ITexture* loadChartTexture(Context* context, const std::string& relative);
// The same texture, loaded when it is first drawn.
LazyTexture lazyChartTexture(Context* context, const std::string& relative);

#endif
