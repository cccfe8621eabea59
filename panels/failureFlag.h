#ifndef VANTREL_FAILUREFLAG_H
#define VANTREL_FAILUREFLAG_H

#include <rect.h>

class Drawer2D;
namespace irr {
namespace gui {
class IGUIFont;
}
namespace video {
class IVideoDriver;
}
}  // namespace irr

// The flag an instrument shows over itself while it has no current value: a red cross over the
// square and a red box with the name of the missing value, made smaller where the box is too small
// for it. Drawn in screen pixels; a null font leaves the name out.
void drawFailureFlag(irr::video::IVideoDriver* driver, Drawer2D* drawer, irr::gui::IGUIFont* font,
                     const irr::core::rect<int>& square, const wchar_t* name);

#endif
