#ifndef VANTREL_XSERVERSCREEN_H
#define VANTREL_XSERVERSCREEN_H

#include <dimension2d.h>

// The size of the default screen of the X server DISPLAY names; 0 x 0 without a server. Unlike the
// engine's desktop size it needs no VidMode or RandR extension, which a virtual X server lacks.
irr::core::dimension2du xServerScreenSize();

#endif
