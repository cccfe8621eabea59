#ifndef VANTREL_UDPSENSOR_H
#define VANTREL_UDPSENSOR_H

#include "ISensor.h"
#include "PeerAddressFilter.h"
#include "RefusedInputReport.h"
#include "SensorRecordSet.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IPanelNotices;
class SenderCheckedUDPSocket;
struct SensorDriverServices;

// Receives the SDat stream of another device's UDP forwarder and offers its records as its own,
// for every data type. The socket is opened by the first update; every update reads all waiting
// datagrams without blocking. Records are checked for their sequence number (the sender's
// forward periods, wrapping at 256) and their checksum before they overwrite the sensor's record
// of their type. Main thread only.
class UDPSensor : public ISensor {
 public:
  static constexpr int RECEIVE_BUFFER_SIZE = 1048576;
  // Records rejected in a row for their sequence number before the next is taken anyway (a
  // sender that restarted).
  static constexpr int OUT_OF_ORDER_LIMIT = 26;

  // bufferSize sizes the socket's receive buffer, which holds at least a second of the forwarder's
  // datagrams whatever it says; timeOutMs is how long
  // the records count as fresh. Only datagrams from senderAddress are read ("0.0.0.0" any).
  UDPSensor(const SensorDriverServices& hub, bool ipv6, int bindPort, int bufferSize,
            const std::vector<ISensorData::Type>& types, int timeOutMs, const std::string& senderAddress);
  ~UDPSensor() override;
  UDPSensor(const UDPSensor&) = delete;
  UDPSensor& operator=(const UDPSensor&) = delete;

  std::string getName() override { return "UDPSensor"; }
  // True when a record was taken during this update. The first update only opens the socket.
  bool Update() override;
  // When this update took a record of the type (milliseconds, never 0), else 0.
  uint32_t lastTimeUpdated(ISensorData::Type type) override { return records.refreshedTime(type); }
  ISensorData* getData(ISensorData::Type type) override { return records.get(type); }
  bool isDataTypeSupported(ISensorData::Type type) override;
  std::vector<ISensorData::Type> getSupportedDataTypes() override { return supportedTypes; }
  // WRONG while unbound, before the first record and once no record arrived for the time-out;
  // otherwise the level the sender gave the type's last record.
  WarningLevel getWarning(ISensorData::Type type) override;
  std::wstring getSensorDetails() override;
  bool isUsableForAutomaticLogging() override { return false; }
  // The socket announces every datagram, so the main loop sleeps on it instead of polling; the
  // first update, which opens it, comes with the loop's first pass.
  bool pollsForInput() override { return false; }
  void addInputHandles(std::vector<int>& handles) override;

  // Takes the records of one datagram; true when at least one was stored.
  bool processDatagram(const unsigned char* data, int length);
  bool isBound() const { return bound; }
  uint8_t getOldSeqNr() const { return oldSeqNr; }

 private:
  enum State { SOCKET_PENDING, RECEIVING };
  // The bytes the record at `offset` takes, or -1 when it does not lie inside the datagram (the
  // rest of the datagram is not read then). `stored` is set when the record was taken.
  int readSDatPacket(const unsigned char* data, int length, int offset, bool& stored);
  bool isInSequence(uint8_t sequence) const;
  void setupSocket();

  bool ipv6;
  int bindPort;
  int bufferSize;
  PeerAddressFilter sender;
  std::unique_ptr<SenderCheckedUDPSocket> socket;
  bool bound = false;
  std::vector<ISensorData::Type> supportedTypes;
  SensorRecordSet records;
  std::vector<unsigned char> receiveBuffer;
  State state = SOCKET_PENDING;
  uint64_t lastReceiveTime;
  bool received = false;
  int timeOut;
  uint8_t oldSeqNr = 0;
  int outOfOrderCounter = 0;
  RefusedInputReport refused{"UDPSensor"};
};

#endif
