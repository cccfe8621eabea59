#include "FlightGearSocket.h"

#include "SenderCheckedUDPSocket.h"
#include "diagnostics.h"

FlightGearSocket::FlightGearSocket(int port, const std::string& senderAddress)
    : socket(std::make_unique<SenderCheckedUDPSocket>(static_cast<unsigned short>(port),
                                                      PeerAddressFilter(senderAddress),
                                                      SenderCheckedUDPSocket::IPV4_ONLY, true)),
      usable(socket->isBound()),
      buffer(BUFFER_SIZE) {
  if (!usable) diag("FlightGearSocket bind failed.\n");
  socket->setReceiveBufferSize(BUFFER_SIZE);
}

FlightGearSocket::~FlightGearSocket() = default;

bool FlightGearSocket::recv(FlightGearData& data) {
  if (!usable) return false;
  const int count = socket->recv(reinterpret_cast<char*>(buffer.data()), BUFFER_SIZE);
  if (count == FlightGearData::SIZE) {
    data = FlightGearData::decode(buffer.data());
    return true;
  }
  if (count > 0) diag("FlightGearSocket #read bytes does not match the protocol: %d\n", count);
  return false;
}
