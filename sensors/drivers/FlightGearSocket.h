#ifndef VANTREL_FLIGHTGEARSOCKET_H
#define VANTREL_FLIGHTGEARSOCKET_H

#include "FlightGearData.h"
#include "RefusedInputReport.h"

#include <memory>
#include <string>
#include <vector>

class SenderCheckedUDPSocket;

// The UDP port FlightGear sends its datagrams to, on every local IPv4 address, taking datagrams from
// the one sender the settings name. The port is not shared: while another receiver holds it, this
// one stays unbound (and says so) rather than splitting the simulator's datagrams with it. Its receive buffer holds a second
// of the simulator's datagrams at the highest rate it sends, so a slow frame loses none. Never waits.
class FlightGearSocket {
 public:
  // The most datagrams a second FlightGear sends (the protocol's rate is set on its command line;
  // 38 a second is usual).
  static constexpr unsigned MOST_PER_SECOND = 100;
  // What one read takes: a datagram of another size shows its size up to this.
  static constexpr int BUFFER_SIZE = 10 * FlightGearData::SIZE;

  FlightGearSocket(int port, const std::string& senderAddress);
  ~FlightGearSocket();
  FlightGearSocket(const FlightGearSocket&) = delete;
  FlightGearSocket& operator=(const FlightGearSocket&) = delete;

  // The next waiting datagram of the protocol's size that describes a flight (isFlight); others
  // are passed over and counted in the log. False when none is waiting or the port is not bound.
  bool recv(FlightGearData& data);
  bool isUsable() const { return usable; }
  // Adds the socket's handle, when it is bound, to those the main loop sleeps on.
  void addHandleTo(std::vector<int>& handles) const;

 private:
  std::unique_ptr<SenderCheckedUDPSocket> socket;
  bool usable;
  std::vector<unsigned char> buffer;
  RefusedInputReport refused;
};

#endif
