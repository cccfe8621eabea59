/*
 * Asks the X server through Xlib and GLX about the screen and a window, shows partial frames and
 * sends close requests. Displays cross the interface as void*, so callers need no Xlib header;
 * those passed in stay open, while the screen size and the close request use a short connection of
 * their own. A partial frame runs from beginRegionFrame, which turns the scissor test on, to
 * showRegionFrame, which turns it off and copies the same region; both need the window's OpenGL
 * context to be current.
 */
#include "xServer.h"

#include <cstring>

// Xlib last: its macros (None, Bool, Status) clash with other headers' names.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

void allowXlibFromThreads() { XInitThreads(); }

irr::core::dimension2du xServerScreenSize() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return irr::core::dimension2du(0, 0);
  const int screen = DefaultScreen(display);
  const irr::core::dimension2du size(static_cast<irr::u32>(DisplayWidth(display, screen)),
                                     static_cast<irr::u32>(DisplayHeight(display, screen)));
  XCloseDisplay(display);
  return size;
}

void waitForServer(void* display) { XSync(static_cast<Display*>(display), False); }

bool windowHasFixedSize(void* x11Display, unsigned long window) {
  Display* display = static_cast<Display*>(x11Display);
  if (!display || window == 0) return false;
  XSizeHints* hints = XAllocSizeHints();
  if (!hints) return false;
  long supplied = 0;
  const bool known = XGetWMNormalHints(display, window, hints, &supplied) != 0;
  const long bothBounds = PMinSize | PMaxSize;
  // The size fields count only when their flags are set, so both are required: 800 x 600 as
  // minimum and maximum gives true, a minimum alone gives false.
  const bool fixed = known && (hints->flags & bothBounds) == bothBounds && hints->min_width == hints->max_width &&
                     hints->min_height == hints->max_height;
  XFree(hints);
  return fixed;
}

int windowSamples(void* x11Display, unsigned long window) {
  Display* display = static_cast<Display*>(x11Display);
  XWindowAttributes attributes;
  if (!display || window == 0 || !XGetWindowAttributes(display, window, &attributes)) return 0;
  XVisualInfo wanted{};
  // glXGetConfig needs an XVisualInfo, but the attributes hold only a Visual, so the record is
  // looked up by the visual's ID.
  wanted.visualid = XVisualIDFromVisual(attributes.visual);
  int count = 0;
  XVisualInfo* visual = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
  if (!visual) return 0;
  int buffers = 0;
  int samples = 0;
  const bool known = glXGetConfig(display, visual, GLX_SAMPLE_BUFFERS, &buffers) == 0 &&
                     glXGetConfig(display, visual, GLX_SAMPLES, &samples) == 0;
  XFree(visual);
  return known && buffers > 0 ? samples : 0;
}

namespace {

using CopySubBuffer = void (*)(Display*, GLXDrawable, int, int, int, int);

CopySubBuffer copySubBuffer(Display* display) {
  if (!display) return nullptr;
  const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
  // The extension is checked first because glXGetProcAddressARB may return a non-null pointer for
  // a function that the server does not support.
  if (!extensions || !std::strstr(extensions, "GLX_MESA_copy_sub_buffer")) return nullptr;
  return reinterpret_cast<CopySubBuffer>(
      glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA")));
}

}  // namespace

bool regionFramesShown(void* display) { return copySubBuffer(static_cast<Display*>(display)) != nullptr; }

void beginRegionFrame(const irr::core::recti& region, int windowHeight) {
  // OpenGL counts y from the bottom: in a window 600 high, a region whose lower edge is at 100
  // starts at 500.
  glScissor(region.UpperLeftCorner.X, windowHeight - region.LowerRightCorner.Y, region.getWidth(), region.getHeight());
  glEnable(GL_SCISSOR_TEST);
}

void showRegionFrame(void* x11Display, const irr::core::recti& region, int windowHeight) {
  // Comes before the early return, so that the next full frame is not cut even when nothing can be
  // copied.
  glDisable(GL_SCISSOR_TEST);
  Display* display = static_cast<Display*>(x11Display);
  const CopySubBuffer copy = copySubBuffer(display);
  // The engine draws to a GLX window of its X window where the server has one: the drawable the
  // context draws to, not the X window.
  const GLXDrawable drawable = glXGetCurrentDrawable();
  if (!copy || !drawable) return;
  // It flushes what was drawn first.
  copy(display, drawable, region.UpperLeftCorner.X, windowHeight - region.LowerRightCorner.Y, region.getWidth(),
       region.getHeight());
}

int xConnectionFile(void* display) { return ConnectionNumber(static_cast<Display*>(display)); }

// QueuedAlready neither reads the connection nor flushes requests. Events in this queue no longer
// make the connection's file readable, so waiting on the file alone would miss them.
bool xEventsWaiting(void* display) { return XEventsQueued(static_cast<Display*>(display), QueuedAlready) > 0; }

void askWindowToClose(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  XEvent event;
  std::memset(&event, 0, sizeof(event));
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window.
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
  XCloseDisplay(display);
}
