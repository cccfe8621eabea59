#include "xServer.h"

#include <string>

// Xlib last: its macros (None, Bool, Status) clash with other headers' names.
#include <X11/Xlib.h>

namespace {

// A window manager owns the selection WM_S<screen> (ICCCM) or names its check window on the root.
bool windowManagerRuns(Display* display) {
  const Atom selection = XInternAtom(display, ("WM_S" + std::to_string(DefaultScreen(display))).c_str(), False);
  if (XGetSelectionOwner(display, selection) != 0) return true;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) return false;
  Atom type = 0;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                        &type, &format, &count, &remaining, &data);
  if (data) XFree(data);
  return status == Success && count > 0;
}

int ignoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

irr::core::dimension2du xServerScreenSize() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return irr::core::dimension2du(0, 0);
  const int screen = DefaultScreen(display);
  const irr::core::dimension2du size(static_cast<irr::u32>(DisplayWidth(display, screen)),
                                     static_cast<irr::u32>(DisplayHeight(display, screen)));
  XCloseDisplay(display);
  return size;
}

void focusWithoutWindowManager(void* x11Display, unsigned long window) {
  Display* display = static_cast<Display*>(x11Display);
  if (!display || window == 0 || windowManagerRuns(display)) return;
  // Without a window manager the map request is served at once; a window that is still not
  // viewable cannot take the focus, which is no error here.
  XSync(display, False);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return;
  const XErrorHandler previous = XSetErrorHandler(ignoreError);
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  XSync(display, False);
  XSetErrorHandler(previous);
}
