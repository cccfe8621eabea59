#ifndef VANTREL_TEST_XVFBDISPLAY_H
#define VANTREL_TEST_XVFBDISPLAY_H

// Makes sure an X display is there for tests that open a real OpenGL window.
// When DISPLAY is unset, starts a private Xvfb on a free display number, points DISPLAY at it
// and stops it when the process ends. Returns false when no display can be had.
bool ensureXDisplay();

#endif
