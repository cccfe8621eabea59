#ifndef VANTREL_PANELCOLOURS_H
#define VANTREL_PANELCOLOURS_H

// The plain colours the instruments tint their textures and texts with.

#include <SColor.h>

const irr::video::SColor PANEL_WHITE(0xffffffff);
const irr::video::SColor PANEL_BLACK(0xff000000);
const irr::video::SColor PANEL_RED(0xffff0000);
const irr::video::SColor PANEL_YELLOW(0xffffff00);
const irr::video::SColor PANEL_GREEN(0xff00ff00);

#endif
