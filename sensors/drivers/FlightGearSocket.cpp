/*
 * Reads waiting datagrams until one decodes to a flight, refusing wrong sizes before decoding and
 * impossible numbers after it.
 */
#include "FlightGearSocket.h"

#include "SenderCheckedUDPSocket.h"
#include "diagnostics.h"

// usable can ask socket because the class declares socket first, and members are initialised in
// that order.
FlightGearSocket::FlightGearSocket(int port, const std::string& senderAddress)
    : socket(std::make_unique<SenderCheckedUDPSocket>(static_cast<unsigned short>(port),
                                                      PeerAddressFilter(senderAddress),
                                                      SenderCheckedUDPSocket::IPV4_ONLY, false)),
      usable(socket->isBound()),
      buffer(BUFFER_SIZE),
      refused("FlightGearSocket") {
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
    // decode gets only a pointer, so the length has to be settled here.
    if (count != FlightGearData::SIZE) {
      refused.refuse("a datagram of %d bytes, the protocol's have %d", count, FlightGearData::SIZE);
      continue;
    }
    // Even a refused datagram overwrites data, so the caller may use it only when the result is
    // true.
    data = FlightGearData::decode(buffer.data());
    if (data.isFlight()) return true;
    refused.refuse("a datagram with numbers that are no flight");
  }
  return false;
}
