/*
 * Turns datagrams back into sensor records. Update opens the socket once, then drains it on later
 * calls; processDatagram searches each datagram for records, and readSDatPacket tests a record's
 * bounds, sequence number, checksum and type, in that order, before its payload is deserialized.
 * Only stored records renew the receive time, on which getWarning and getSensorDetails base their
 * view of freshness.
 */
#include "UDPSensor.h"

#include "IPanelNotices.h"
#include "SDatHeader.h"
#include "SenderCheckedUDPSocket.h"
#include "SensorDriverServices.h"
#include "UDPForwarder.h"
#include "diagnostics.h"
#include "timing.h"

#include <algorithm>

namespace {

std::vector<ISensorData::Type> udpSensorTypes() {
  std::vector<ISensorData::Type> types;
  for (int t = 0; t < ISensorData::TYPE_COUNT; ++t) types.push_back(static_cast<ISensorData::Type>(t));
  return types;
}

bool isKnownType(int32_t type) { return type >= 0 && type < ISensorData::TYPE_COUNT; }

}  // namespace

UDPSensor::UDPSensor(const SensorDriverServices& hub, bool ipv6, int bindPort, int bufferSize,
                     const std::vector<ISensorData::Type>& types, int timeOutMs, const std::string& senderAddress)
    : ipv6(ipv6),
      bindPort(bindPort),
      bufferSize(bufferSize),
      sender(senderAddress),
      records(*hub.records, udpSensorTypes()),
      lastReceiveTime(getMilliSecs()),
      timeOut(timeOutMs) {
  // Each type once, in the order given.
  for (ISensorData::Type type : types)
    if (std::find(supportedTypes.begin(), supportedTypes.end(), type) == supportedTypes.end())
      supportedTypes.push_back(type);
  // This level is hidden until the first record arrives, as getWarning answers WRONG before that.
  for (ISensorData::Type type : udpSensorTypes()) records.setWarning(type, GOOD);
  if (IPanelNotices* panels = hub.panels)
    panels->setMessage(this, L"A network connection (e.g. via a wifi hotspot) is required for UDP.",
                       IPanelNotices::NOTICE, 40000);
}

UDPSensor::~UDPSensor() = default;

// Before the first update there is no socket and so no handle to add.
void UDPSensor::addInputHandles(std::vector<int>& handles) {
  if (socket) socket->addHandleTo(handles);
}

bool UDPSensor::isDataTypeSupported(ISensorData::Type type) { return isKnownType(type); }

void UDPSensor::setupSocket() {
  socket = std::make_unique<SenderCheckedUDPSocket>(
      static_cast<unsigned short>(bindPort), sender,
      ipv6 ? SenderCheckedUDPSocket::DUAL_STACK : SenderCheckedUDPSocket::IPV4_ONLY, false);
  bound = socket->isBound();
  if (!bound) {
    diag("Socket bind failed.\n");
    return;
  }
  // Only a socket that receives needs the buffer.
  receiveBuffer.resize(RECEIVE_BUFFER_SIZE);
  // At least a second of the forwarder's datagrams, one each period, so that a slow frame loses none.
  const unsigned second = SenderCheckedUDPSocket::oneSecondOf(UDPForwarder::BUFFER_STEP,
                                                              1000 / UDPForwarder::DEFAULT_FORWARD_PERIOD + 1);
  // With a period of 37 ms the figure above covers 27 + 1 = 28 datagrams of 1024 bytes; only a
  // larger bufferSize replaces it.
  if (bufferSize > static_cast<int>(second))
    socket->setReceiveBufferSize(static_cast<unsigned>(bufferSize));
  else
    socket->reserveReceiveBuffer(second);
}

bool UDPSensor::Update() {
  if (state == SOCKET_PENDING) {
    diag("Creating server socket...\n");
    setupSocket();
    // Set even when the bind failed, so the bind is not tried again and later updates return
    // false.
    state = RECEIVING;
    return false;
  }
  // Comes before the reading so that lastTimeUpdated reports only records of this update.
  records.beginUpdate();
  if (!bound) return false;
  bool stored = false;
  int length;
  char* buffer = reinterpret_cast<char*>(receiveBuffer.data());
  while ((length = socket->recv(buffer, RECEIVE_BUFFER_SIZE)) > 0)
    if (processDatagram(receiveBuffer.data(), length)) stored = true;
  return stored;
}

bool UDPSensor::processDatagram(const unsigned char* data, int length) {
  bool stored = false;
  for (int p = 0; p < length - 4;) {
    if (!SDatHeader::hasMagic(data + p)) {
      // Bytes without the magic are stepped over one at a time, so reading can pick up at the next
      // record.
      ++p;
      continue;
    }
    bool taken = false;
    const int consumed = readSDatPacket(data, length, p, taken);
    if (consumed < 0) break;
    p += consumed;
    if (!taken) continue;
    stored = true;
    received = true;
    lastReceiveTime = getMilliSecs();
  }
  return stored;
}

int UDPSensor::readSDatPacket(const unsigned char* data, int length, int offset, bool& stored) {
  // The header and the stated payload must lie inside the datagram (and inside the buffer).
  const int available = length - offset;
  if (available < SDatHeader::SIZE) return -1;
  const SDatHeader header = SDatHeader::read(data + offset);
  // Subtracting from available avoids the overflow that adding the header's size to a huge length
  // could cause.
  if (header.length < 0 || header.length > available - SDatHeader::SIZE) return -1;
  const int size = SDatHeader::SIZE + header.length;
  if (offset + size >= RECEIVE_BUFFER_SIZE) return -1;
  if (!isInSequence(header.sequence)) {
    ++outOfOrderCounter;
    refused.refuse("a record out of order: sequence number %u after %u (%d in a row)",
                   static_cast<unsigned>(header.sequence), static_cast<unsigned>(oldSeqNr), outOfOrderCounter);
    // The full size is returned for a refused record too, so the search goes on behind it.
    return size;
  }
  oldSeqNr = header.sequence;
  outOfOrderCounter = 0;
  if (header.checksum != calcCheckSum(data + offset, size, SDatHeader::CHECKSUM_OFFSET)) {
    refused.refuse("a record with a wrong checksum");
    return size;
  }
  if (!isKnownType(header.type)) return size;
  const auto type = static_cast<ISensorData::Type>(header.type);
  ISensorData* record = records.get(type);
  if (record == nullptr || !record->deserialize(data + offset + SDatHeader::SIZE, header.length)) return size;
  records.stamp(type, SensorRecordSet::levelOf(header.warning), static_cast<uint32_t>(getMilliSecs()));
  stored = true;
  return size;
}

bool UDPSensor::isInSequence(uint8_t sequence) const {
  // Equal numbers pass because records of one forward period share a number.
  if (sequence >= oldSeqNr) return true;
  // With oldSeqNr 200, number 100 is 100 back and taken, while 50 is 150 back and normally
  // refused. With oldSeqNr 250, number 3 is 247 back, which is 9 periods ahead across the wrap,
  // and taken.
  const int back = oldSeqNr - sequence;
  // A step back of up to half the range, or a wrap past 255 of up to ten periods.
  if (back <= 128 || back >= 246) return true;
  // The counter must exceed 26: 27 records in a row are refused and the 28th is taken.
  return outOfOrderCounter > OUT_OF_ORDER_LIMIT;
}

ISensor::WarningLevel UDPSensor::getWarning(ISensorData::Type type) {
  if (!bound || !received || !isKnownType(type)) return WRONG;
  // A time-out of 0 or less makes the records stale at once; without the clamp a negative one
  // would become a huge unsigned limit.
  if (getMilliSecs() - lastReceiveTime >= static_cast<uint64_t>(std::max(timeOut, 0))) return WRONG;
  return records.getWarning(type);
}

std::wstring UDPSensor::getSensorDetails() {
  // Counts from the sensor's construction until a record has been stored.
  const uint64_t elapsed = getMilliSecs() - lastReceiveTime;
  const bool fresh = timeOut > 0 && elapsed < static_cast<uint64_t>(timeOut);
  return (fresh ? L"Last Update: " : L"Timeout: ") + std::to_wstring(elapsed) + L" ms";
}
