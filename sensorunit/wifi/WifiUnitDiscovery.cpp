/*
 * Finds the sensor unit by listening on a UDP port until a datagram containing its name arrives,
 * and reports the sender's address. Each round empties the waiting datagrams before it looks at
 * the time left.
 */
#include "WifiUnitDiscovery.h"

#include "diagnostics.h"
#include "timing.h"

#include <poll.h>


namespace {

constexpr unsigned DISCOVERY_DATAGRAM_BYTES = 512;

}  // namespace

WifiUnitDiscovery::WifiUnitDiscovery(unsigned short port) : bound(socket.bind(port, true)) {
  if (!bound) diag("The sensor unit's announcements cannot be heard: UDP port %u cannot be bound\n", port);
}

std::string WifiUnitDiscovery::waitForAnnouncement(double seconds) {
  if (!bound) return {};
  const double end = getSecs() + seconds;
  for (;;) {
    const std::string sender = takeAnnouncement();
    const double left = end - getSecs();
    // Checked after the read, so even a wait of 0 seconds finds an announcement that is already
    // there.
    if (!sender.empty() || left <= 0.0) return sender;
    pollfd handles[2] = {{socket.getSocketHandle(), POLLIN, 0}, {clockMoved.handle(), POLLIN, 0}};
    poll(handles, 2, pollMilliseconds(left));
    clockMoved.clear();
  }
}

std::string WifiUnitDiscovery::takeAnnouncement() {
  char datagram[DISCOVERY_DATAGRAM_BYTES];
  for (;;) {
    const int received = socket.recv(datagram, sizeof datagram, false);
    if (received <= 0) return {};
    if (std::string(datagram, static_cast<size_t>(received)).find(UNIT_NAME) != std::string::npos)
      return socket.getLastDatagramAddress().getAddressAsString();
  }
}
