#ifndef VANTREL_XWINDOWWATCHER_H
#define VANTREL_XWINDOWWATCHER_H

#include <cstdint>
#include <thread>

struct xcb_connection_t;

// What the engine leaves undone about the program's window on X, on a connection and a thread of
// its own that sleep until the X server sends something:
// - Without a window manager (as on a virtual X server) no window is ever given the input focus:
//   the window takes it as the watcher starts. When a top-level window goes later (unmapped or
//   destroyed, as the message window of another copy that ends) and the focus is left to nobody
//   (None, PointerRoot or the root window), the window takes it back; otherwise keys would reach
//   whichever window the pointer is over. A window that holds the focus keeps it, and where a
//   window manager runs, the focus is its business.
// - The engine ignores Expose: a part of the window uncovered asks for a redraw.
class XWindowWatcher {
 public:
  // Watches the window on the display DISPLAY names; the X server must have handled the requests
  // that mapped it. Without a server or a window (0) it does nothing.
  explicit XWindowWatcher(unsigned long window);
  // Ends the thread and the connection.
  ~XWindowWatcher();
  XWindowWatcher(const XWindowWatcher&) = delete;
  XWindowWatcher& operator=(const XWindowWatcher&) = delete;

 private:
  void watch();
  // An event the server sent: of its type, about the window it names.
  void handle(uint8_t type, uint32_t eventWindow);
  bool windowManagerRuns();
  // The focus is none's: no window, PointerRoot or the root window.
  bool focusLeftToNobody();
  void takeFocus();

  xcb_connection_t* connection = nullptr;
  uint32_t window = 0;
  uint32_t root = 0;
  // The atoms by which a window manager makes itself known (ICCCM's WM_S<screen>, EWMH's check window).
  uint32_t managerSelection = 0;
  uint32_t managerCheck = 0;
  // Readable once the watcher is to end.
  int stopFile = -1;
  std::thread watching;
};

#endif
