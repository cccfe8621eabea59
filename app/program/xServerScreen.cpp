#include "xServerScreen.h"

// Xlib last: its macros (None, Bool, Status) clash with other headers' names.
#include <X11/Xlib.h>

irr::core::dimension2du xServerScreenSize() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return irr::core::dimension2du(0, 0);
  const int screen = DefaultScreen(display);
  const irr::core::dimension2du size(static_cast<irr::u32>(DisplayWidth(display, screen)),
                                     static_cast<irr::u32>(DisplayHeight(display, screen)));
  XCloseDisplay(display);
  return size;
}
