#include "FlightGearSocket.h"

#include "SenderCheckedUDPSocket.h"
#include "diagnostics.h"

FlightGearSocket::FlightGearSocket(int port, const std::string& senderAddress)
    : socket(std::make_unique<SenderCheckedUDPSocket>(static_cast<unsigned short>(port),
                                                      PeerAddressFilter(senderAddress),
                                                      SenderCheckedUDPSocket::IPV4_ONLY, true)),
      usable(socket->isBound()),
      buffer(BUFFER_SIZE) {
  if (!usable) {
    diag("FlightGearSocket bind failed.\n");
    return;
  }
  socket->reserveReceiveBuffer(SenderCheckedUDPSocket::oneSecondOf(FlightGearData::SIZE, MOST_PER_SECOND));
}

FlightGearSocket::~FlightGearSocket() = default;

void FlightGearSocket::addHandleTo(std::vector<int>& handles) const { socket->addHandleTo(handles); }

bool FlightGearSocket::recv(FlightGearData& data) {
  if (!usable) return false;
  int count;
  while ((count = socket->recv(reinterpret_cast<char*>(buffer.data()), BUFFER_SIZE)) > 0) {
    if (count != FlightGearData::SIZE) {
      diag("FlightGearSocket #read bytes does not match the protocol: %d\n", count);
      continue;
    }
    data = FlightGearData::decode(buffer.data());
    if (data.isFlight()) return true;
    diag("FlightGearSocket: a datagram with numbers that are no flight is passed over\n");
  }
  return false;
}
