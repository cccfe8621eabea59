#ifndef VANTREL_VIDEOPICTURE_H
#define VANTREL_VIDEOPICTURE_H

#include <rect.h>

class Drawer2D;
namespace irr {
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

// Fills the rectangle with opaque black when clear is set, then draws the texture (when there is
// one) into the largest centred rectangle of its shape.
void renderVideoTexture(irr::video::IVideoDriver* driver, Drawer2D* drawer, const irr::core::rect<int>& area,
                        irr::video::ITexture* texture, bool clear);

#endif
