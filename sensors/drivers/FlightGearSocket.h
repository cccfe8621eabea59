#ifndef VANTREL_FLIGHTGEARSOCKET_H
#define VANTREL_FLIGHTGEARSOCKET_H

#include "FlightGearData.h"

#include <memory>
#include <string>
#include <vector>

class SenderCheckedUDPSocket;

// The UDP port FlightGear sends its datagrams to, on every local IPv4 address with address and port
// reuse, taking datagrams from the one sender the settings name. Never waits.
class FlightGearSocket {
 public:
  static constexpr int BUFFER_SIZE = 10 * FlightGearData::SIZE;

  FlightGearSocket(int port, const std::string& senderAddress);
  ~FlightGearSocket();
  FlightGearSocket(const FlightGearSocket&) = delete;
  FlightGearSocket& operator=(const FlightGearSocket&) = delete;

  // The next waiting datagram, when it has the size of the protocol. False when none is waiting,
  // the port is not bound or the datagram has another size (which is reported).
  bool recv(FlightGearData& data);
  bool isUsable() const { return usable; }

 private:
  std::unique_ptr<SenderCheckedUDPSocket> socket;
  bool usable;
  std::vector<unsigned char> buffer;
};

#endif
