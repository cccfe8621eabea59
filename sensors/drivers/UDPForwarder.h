#ifndef VANTREL_UDPFORWARDER_H
#define VANTREL_UDPFORWARDER_H

#include "ISensor.h"
#include "ISensorData.h"
#include "ISensorForwarder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ICommunicationEndpoint;
class IPanelNotices;

// Passes this device's sensor data on to other devices on the local network: the new records of
// the sensors it was given as SDat datagrams, by IPv4 broadcast, to the IPv6 all-nodes address or to
// one unicast address. Each sensor is forwarded at most once per forward period; its records of one
// pass share as few datagrams as the buffer allows. The socket is opened by the first forward,
// which sends nothing. Main thread only.
class UDPForwarder : public ISensorForwarder {
 public:
  static constexpr int DEFAULT_FORWARD_PERIOD = 37;  // milliseconds
  static constexpr int BUFFER_STEP = 1024;
  // Where IPv4 broadcasts go: the broadcast address the Wi-Fi control answers on this platform.
  static const char* const IPV4_BROADCAST_ADDRESS;
  static const char* const IPV6_ALL_NODES_ADDRESS;

  // typeMapping names the sensor forwarded for each type; the forwarder owns none of them.
  UDPForwarder(IPanelNotices* panels, bool ipv6, bool broadcast, const std::string& targetAddress, int targetPort,
               const std::map<ISensorData::Type, ISensor*>& typeMapping);
  ~UDPForwarder() override;
  UDPForwarder(const UDPForwarder&) = delete;
  UDPForwarder& operator=(const UDPForwarder&) = delete;

  // Sends the records of the sensor's mapped types that changed since they were last sent here.
  void forward(ISensor* sensor) override;
  // Periods below 1 ms are taken as 1 ms.
  void setForwardPeriod(int periodMs) override;
  std::string getName() override { return "UDPForwarder"; }
  void setPause(bool pause) override { paused = pause; }

  // The address the datagrams go to (known once the socket is set up).
  const std::string& getFinalTargetAddress() const { return finalTargetAddress; }
  int getSendBufferSize() const { return static_cast<int>(sendBuffer.size()); }

 private:
  void setupSocket();
  // Appends the record to the datagram being assembled, sending that first when the record does
  // not fit; returns the datagram's new length.
  int append(int filled, ISensorData::Type type, ISensor::WarningLevel level, const void* payload, int length);
  void send(int length);

  bool ipv6;
  bool broadcast;
  std::string targetAddress;
  int targetPort;
  std::string finalTargetAddress;
  std::unique_ptr<ICommunicationEndpoint> socket;
  bool socketPending = true;
  int forwardPeriod = DEFAULT_FORWARD_PERIOD;
  bool paused = false;
  std::map<ISensor*, std::vector<ISensorData::Type>> sensorTypes;
  std::map<ISensor*, uint32_t> lastForwardTime;
  // The sensor's lastTimeUpdated of the type when that record was last sent.
  std::map<std::pair<ISensor*, ISensorData::Type>, uint32_t> lastSent;
  std::vector<unsigned char> sendBuffer;
};

#endif
