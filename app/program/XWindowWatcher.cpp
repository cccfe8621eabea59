#include "XWindowWatcher.h"

#include "redrawRequest.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

uint32_t internAtom(xcb_connection_t* connection, const std::string& name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const uint32_t atom = reply->atom;
  std::free(reply);
  return atom;
}

xcb_screen_t* screenOf(xcb_connection_t* connection, int number) {
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int n = 0; screens.rem > 0; ++n, xcb_screen_next(&screens)) {
    if (n == number) return screens.data;
  }
  return nullptr;
}

// The window's events that the watcher reads: its uncovered parts.
void watchWindow(xcb_connection_t* connection, uint32_t window) {
  const uint32_t events = XCB_EVENT_MASK_EXPOSURE;
  xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &events);
}

// The root's children mapped, unmapped and destroyed (a window manager may take the right to
// redirect them; to be told of them is open to every client).
void watchTopLevelWindows(xcb_connection_t* connection, uint32_t root) {
  const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &events);
}

}  // namespace

XWindowWatcher::XWindowWatcher(unsigned long programWindow) {
  if (programWindow == 0) return;
  int screenNumber = 0;
  connection = xcb_connect(nullptr, &screenNumber);
  const xcb_screen_t* screen = xcb_connection_has_error(connection) ? nullptr : screenOf(connection, screenNumber);
  stopFile = eventfd(0, EFD_CLOEXEC);
  if (!screen || stopFile < 0) {
    xcb_disconnect(connection);
    connection = nullptr;
    return;
  }
  window = static_cast<uint32_t>(programWindow);
  root = screen->root;
  managerSelection = internAtom(connection, "WM_S" + std::to_string(screenNumber));
  managerCheck = internAtom(connection, "_NET_SUPPORTING_WM_CHECK");
  watchWindow(connection, window);
  watchTopLevelWindows(connection, root);
  // The loading page and the storage chooser are drawn only for a focused window: at once.
  if (!windowManagerRuns()) takeFocus();
  watching = std::thread([this] { watch(); });
}

XWindowWatcher::~XWindowWatcher() {
  if (watching.joinable()) {
    const uint64_t one = 1;
    while (write(stopFile, &one, sizeof one) < 0 && errno == EINTR) {
    }
    watching.join();
  }
  if (stopFile >= 0) close(stopFile);
  if (connection) xcb_disconnect(connection);
}

void XWindowWatcher::watch() {
  pollfd files[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {stopFile, POLLIN, 0}};
  for (;;) {
    // Events read already (with a reply, say) wait in the connection's queue, where poll sees none.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      const uint8_t type = event->response_type & 0x7f;
      if (type == XCB_EXPOSE) handle(type, reinterpret_cast<xcb_expose_event_t*>(event)->window);
      if (type == XCB_UNMAP_NOTIFY) handle(type, reinterpret_cast<xcb_unmap_notify_event_t*>(event)->event);
      if (type == XCB_DESTROY_NOTIFY) handle(type, reinterpret_cast<xcb_destroy_notify_event_t*>(event)->event);
      std::free(event);
    }
    // The X server ended (with the program, or before it): nothing more to watch.
    if (xcb_connection_has_error(connection)) return;
    if (poll(files, 2, -1) < 0 && errno != EINTR) return;
    if (files[1].revents != 0) return;
  }
}

void XWindowWatcher::handle(uint8_t type, uint32_t eventWindow) {
  if (type == XCB_EXPOSE) {
    if (eventWindow == window) requestRedraw();
    return;
  }
  // A top-level window went; when it held the focus, the focus went to its parent, the root.
  if (eventWindow == root && !windowManagerRuns() && focusLeftToNobody()) takeFocus();
}

bool XWindowWatcher::windowManagerRuns() {
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, managerSelection), nullptr);
  const bool owned = owner && owner->owner != XCB_NONE;
  std::free(owner);
  if (owned) return true;
  xcb_get_property_reply_t* check = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, managerCheck, XCB_ATOM_ANY, 0, 1), nullptr);
  const bool named = check && xcb_get_property_value_length(check) > 0;
  std::free(check);
  return named;
}

bool XWindowWatcher::focusLeftToNobody() {
  xcb_get_input_focus_reply_t* focus = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
  if (!focus) return false;
  const uint32_t holder = focus->focus;
  std::free(focus);
  return holder == XCB_NONE || holder == XCB_INPUT_FOCUS_POINTER_ROOT || holder == root;
}

void XWindowWatcher::takeFocus() {
  // A window that is not viewable (being unmapped as the program ends) cannot take the focus; the
  // refusal is no fault here.
  xcb_generic_error_t* refused = xcb_request_check(
      connection, xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME));
  std::free(refused);
}
