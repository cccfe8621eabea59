#ifndef VANTREL_XSERVER_H
#define VANTREL_XSERVER_H

#include <dimension2d.h>
#include <rect.h>

// What the program asks of the X server directly, beyond what the engine does.

// The size of the default screen of the X server DISPLAY names; 0 x 0 without a server. Unlike the
// engine's desktop size it needs no VidMode or RandR extension, which a virtual X server lacks.
irr::core::dimension2du xServerScreenSize();

// Returns once the X server has handled every request of the engine's connection (its window is
// mapped), so that another connection finds the window as the engine asked for it.
void waitForServer(void* display);

// The file of the connection to the X server, readable when events arrive.
int xConnectionFile(void* display);
// Events that were read from the connection already and wait in the client's queue.
bool xEventsWaiting(void* display);

// Whether the window's size hints hold it at one size, so that a window manager offers no resizing.
bool windowHasFixedSize(void* display, unsigned long window);

// The samples per pixel of the window's OpenGL visual: 0 without multisampling or when unknown.
int windowSamples(void* display, unsigned long window);

// Frames of a region of the window alone, for a small part of the screen that changes by itself (a
// clock): drawing is cut to the region and only the region goes to the window (the server's
// GLX_MESA_copy_sub_buffer), whose other pixels stay as the last frame left them. Whether the
// window's server offers it, with the current OpenGL context's display.
bool regionFramesShown(void* display);
// Before the frame's scene begins: what is drawn (the clear among it) is cut to the region, in the
// window's pixels from its top left.
void beginRegionFrame(const irr::core::recti& region, int windowHeight);
// In place of the engine's end of the scene: copies the region to the window.
void showRegionFrame(void* display, const irr::core::recti& region, int windowHeight);

// Lets a thread use Xlib through a connection of its own while the engine uses its one; the first
// Xlib call of the process.
void allowXlibFromThreads();

// Asks the window on the display DISPLAY names to close, as a window manager's close button does;
// from any thread (it uses a connection of its own).
void askWindowToClose(unsigned long window);

#endif
