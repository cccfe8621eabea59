/*
 * Collects one service's datagrams from a UDP port and returns the frames the parser cuts out of
 * them. The owner calls ensureBound before receive, which yields nothing without a socket; a
 * change of the unit's address drops the socket, so binding has to follow again.
 */
#include "WifiUnitDataReceiver.h"

#include "PeerAddressFilter.h"
#include "SenderCheckedUDPSocket.h"
#include "diagnostics.h"
#include "timing.h"

namespace {

constexpr size_t DATAGRAM_BYTES = 1048576;
constexpr double BIND_RETRY_SECONDS = 3.0;

}  // namespace

WifiUnitDataReceiver::WifiUnitDataReceiver(const char* name, int port, const std::string& unitAddress)
    : name(name), port(static_cast<unsigned short>(port & 0xFFFF)), unitAddress(unitAddress), datagram(DATAGRAM_BYTES) {}

WifiUnitDataReceiver::~WifiUnitDataReceiver() = default;

void WifiUnitDataReceiver::setUnitAddress(const std::string& address) {
  if (address == unitAddress) return;
  unitAddress = address;
  // The next receive binds anew with the new sender.
  socket.reset();
  // Lets the next ensureBound bind at once instead of sitting out the retry pause of an earlier
  // try.
  everTried = false;
}

bool WifiUnitDataReceiver::ensureBound() {
  if (socket) return true;
  const double now = getSecs();
  // After a failed try at 10.0 s, calls up to and including 13.0 s return false without touching
  // the port.
  if (everTried && now - lastBindAttempt <= BIND_RETRY_SECONDS) return false;
  everTried = true;
  lastBindAttempt = now;
  socket = std::make_unique<SenderCheckedUDPSocket>(port, PeerAddressFilter(unitAddress),
                                                    SenderCheckedUDPSocket::IPV4_ONLY, true);
  if (socket->isBound()) return true;
  diag("%s: Bind UDP Socket failed.\n", name);
  socket.reset();
  return false;
}

std::vector<FrameBytes> WifiUnitDataReceiver::receive() {
  if (!socket) return {};
  for (;;) {
    const int received = socket->recv(reinterpret_cast<char*>(datagram.data()), static_cast<unsigned>(datagram.size()));
    if (received <= 0) break;
    parser.parse(datagram.data(), static_cast<size_t>(received));
  }
  return parser.takePackets();
}
