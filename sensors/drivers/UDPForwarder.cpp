/*
 * Collects changed sensor records into one send buffer and passes them to a UDP socket. The first
 * forward opens the socket; later ones limit the rate per sensor, pick records whose update time
 * differs from the one last sent, and let append pack them, sending first whenever the next record
 * would not fit. What is left goes out at the end of the pass, so no record waits in the buffer
 * between calls.
 */
#include "UDPForwarder.h"

#include "IPanelNotices.h"
#include "IPv4UDPSocket.h"
#include "IPv6UDPSocket.h"
#include "ISensor.h"
#include "PeerAddressFilter.h"
#include "SDatHeader.h"
#include "diagnostics.h"
#include "mathUtils.h"
#include "timing.h"

const char* const UDPForwarder::IPV4_BROADCAST_ADDRESS = "255.255.255.255";
const char* const UDPForwarder::IPV6_ALL_NODES_ADDRESS = "FF02::1";

namespace {

template <typename Socket, typename Address>
ICommunicationEndpoint* socketTo(const std::string& address, int port) {
  auto* socket = new Socket();
  socket->setUDPTarget(Address(address, static_cast<unsigned short>(port)));
  return socket;
}

}  // namespace

UDPForwarder::UDPForwarder(IPanelNotices* panels, bool ipv6, bool broadcast, const std::string& targetAddress,
                           int targetPort, const std::map<ISensorData::Type, ISensor*>& typeMapping)
    : ipv6(ipv6), broadcast(broadcast), targetAddress(targetAddress), targetPort(targetPort), sendBuffer(BUFFER_STEP) {
  if (panels)
    panels->setMessage(this, L"A network connection (e.g. via a wifi hotspot) is required for UDP.",
                       IPanelNotices::NOTICE, 40000);
  // The map is ordered by type, so a sensor's types are listed in ascending order.
  for (const auto& entry : typeMapping) {
    sensorTypes[entry.second].push_back(entry.first);
    lastForwardTime[entry.second] = 0;
  }
}

UDPForwarder::~UDPForwarder() = default;

// At least 1, because append divides by the period.
void UDPForwarder::setForwardPeriod(int periodMs) { forwardPeriod = periodMs < 1 ? 1 : periodMs; }

void UDPForwarder::setupSocket() {
  if (broadcast)
    finalTargetAddress = ipv6 ? IPV6_ALL_NODES_ADDRESS : IPV4_BROADCAST_ADDRESS;
  else
    finalTargetAddress = targetAddress;
  diag("finalTargetAddress: %s\n", finalTargetAddress.c_str());
  // A text that is no address of the family would leave the target all zero, which is this very
  // machine: nothing is sent then.
  if (!PeerAddressFilter::isNumericAddress(finalTargetAddress, ipv6)) {
    diag("The target address \"%s\" is no %s address: nothing is forwarded\n", finalTargetAddress.c_str(),
         ipv6 ? "IPv6" : "IPv4");
    return;
  }
  socket.reset(ipv6 ? socketTo<IPv6UDPSocket, IPv6Address>(finalTargetAddress, targetPort)
                    : socketTo<IPv4UDPSocket, IPv4Address>(finalTargetAddress, targetPort));
}

void UDPForwarder::forward(ISensor* sensor) {
  if (socketPending) {
    diag("Creating server socket...\n");
    setupSocket();
    // Cleared even when the address was refused, so the set-up is tried once and later calls
    // return for want of a socket.
    socketPending = false;
    return;
  }
  if (!socket || paused) return;
  const uint32_t now = static_cast<uint32_t>(getMilliSecs());
  uint32_t& last = lastForwardTime[sensor];
  // A difference equal to the period still waits: with a period of 37, nothing is sent at 37 ms
  // and the pass runs at 38 ms.
  if (TimeDiff(now, last) <= static_cast<unsigned>(forwardPeriod)) return;
  // The period starts anew even when the pass then finds nothing to send.
  last = now;
  const auto types = sensorTypes.find(sensor);
  if (types == sensorTypes.end()) return;
  int filled = 0;
  for (ISensorData::Type type : types->second) {
    const uint32_t updated = sensor->lastTimeUpdated(type);
    uint32_t& sent = lastSent[{sensor, type}];
    // A type not sent before has 0 in the map, so its first non-zero update time passes.
    if (updated == 0 || updated == sent) continue;
    ISensorData* record = sensor->getData(type);
    if (record == nullptr) continue;
    sent = updated;
    int length = 0;
    const void* payload = record->serialize(&length);
    if (length < 0) length = 0;
    filled = append(filled, type, sensor->getWarning(type), payload, length);
  }
  if (filled > 0) send(filled);
}

int UDPForwarder::append(int filled, ISensorData::Type type, ISensor::WarningLevel level, const void* payload,
                         int length) {
  const int size = SDatHeader::SIZE + length;
  // The test keeps a shared datagram shorter than the buffer: with 600 bytes of 1024 filled, a
  // record of 424 bytes sends those 600 first.
  if (filled > 0 && filled + size >= static_cast<int>(sendBuffer.size())) {
    send(filled);
    filled = 0;
  }
  // A record that does not fit an empty buffer grows it; the buffer holds nothing to keep then.
  size_t capacity = sendBuffer.size();
  while (static_cast<size_t>(size) >= capacity) capacity += BUFFER_STEP;
  // A record of 1024 bytes makes the buffer 2048 bytes, and it stays that large.
  if (capacity != sendBuffer.size()) sendBuffer.assign(capacity, 0);
  SDatHeader header;
  header.type = type;
  header.length = length;
  header.warning = static_cast<int8_t>(level);
  // The number of the current period modulo 256: at 37000 ms with a period of 37 it is 1000,
  // stored as 232. Records appended within one period share it.
  header.sequence = static_cast<uint8_t>(getMilliSecs() / static_cast<uint64_t>(forwardPeriod));
  header.writeRecord(sendBuffer.data() + filled, payload);
  return filled + size;
}

void UDPForwarder::send(int length) {
  socket->send(reinterpret_cast<const char*>(sendBuffer.data()), static_cast<unsigned>(length));
}
