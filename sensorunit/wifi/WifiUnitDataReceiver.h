#ifndef VANTREL_WIFIUNITDATARECEIVER_H
#define VANTREL_WIFIUNITDATARECEIVER_H

#include "FusionProtocolParser.h"

#include <memory>
#include <string>
#include <vector>

class SenderCheckedUDPSocket;

// The data datagrams of one service of the first-generation sensor unit: a UDP port that takes
// datagrams from the unit's address only, bound again every 3 seconds while binding fails, and the
// frames cut out of them.
class WifiUnitDataReceiver {
 public:
  // name: the client's, for the report of a failed bind. Only the low 16 bits of the port count.
  WifiUnitDataReceiver(const char* name, int port, const std::string& unitAddress);
  ~WifiUnitDataReceiver();
  WifiUnitDataReceiver(const WifiUnitDataReceiver&) = delete;
  WifiUnitDataReceiver& operator=(const WifiUnitDataReceiver&) = delete;

  // Datagrams from now on are taken from this address only.
  void setUnitAddress(const std::string& address);
  // Whether the port is bound; an unbound one is tried again when 3 seconds passed since the last try.
  bool ensureBound();
  // The whole frames of every waiting datagram of the unit.
  std::vector<FrameBytes> receive();
  unsigned long droppedFrames() const { return parser.droppedFrames(); }

 private:
  const char* name;
  unsigned short port;
  std::string unitAddress;
  std::unique_ptr<SenderCheckedUDPSocket> socket;
  double lastBindAttempt = 0.0;
  bool everTried = false;
  std::vector<uint8_t> datagram;
  FusionProtocolParser parser;
};

#endif
