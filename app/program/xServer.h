#ifndef VANTREL_XSERVER_H
#define VANTREL_XSERVER_H

#include <dimension2d.h>

// What the program asks of the X server directly, beyond what the engine does.

// The size of the default screen of the X server DISPLAY names; 0 x 0 without a server. Unlike the
// engine's desktop size it needs no VidMode or RandR extension, which a virtual X server lacks.
irr::core::dimension2du xServerScreenSize();

// Gives the window on that display the input focus when no window manager runs (as on a virtual X
// server), where no window ever gets it otherwise: the engine draws the loading page and the storage
// chooser only for a focused window. With a window manager nothing changes.
void focusWithoutWindowManager(void* display, unsigned long window);

#endif
