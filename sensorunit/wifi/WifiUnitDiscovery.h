#ifndef VANTREL_WIFIUNITDISCOVERY_H
#define VANTREL_WIFIUNITDISCOVERY_H

#include "IPv4UDPSocket.h"
#include "WakeSignal.h"

#include <string>

// Listens for the first-generation sensor unit's announcement on its Wi-Fi: a UDP datagram that
// contains the unit's name. The port is bound from construction on, so an announcement sent after
// it is not missed.
class WifiUnitDiscovery {
 public:
  static constexpr const char* UNIT_NAME = "Vantrel-Brimolith";

  explicit WifiUnitDiscovery(unsigned short port);
  bool isBound() const { return bound; }
  // The sender's address of the first announcement within the seconds (program clock); empty when
  // none came. Datagrams without the name are passed over.
  std::string waitForAnnouncement(double seconds);

 private:
  // The sender of an announcement among the datagrams waiting, or empty.
  std::string takeAnnouncement();

  IPv4UDPSocket socket;
  bool bound;
  // Given when the clock is moved by hand: the time left is then read again.
  WakeSignal clockMoved;
};

#endif
