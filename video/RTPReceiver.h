#ifndef VANTREL_RTPRECEIVER_H
#define VANTREL_RTPRECEIVER_H

#include "ICommunicationEndpoint.h"

#include <cstdint>
#include <memory>
#include <vector>

// Reads RTP packets from an endpoint, checks their fixed header and hands them on in sequence order
// through a window of N packets: nothing leaves until the window is full, then every arriving packet
// pushes out the oldest. Late packets take their place, duplicates are dropped. All N + 1 buffers are
// made at construction; nothing is allocated while receiving. One thread owns a receiver.
class RTPReceiver : public ICommunicationEndpoint {
 public:
  static constexpr unsigned int kDatagramCapacity = 65536;

  struct Buffer {
    unsigned char data[kDatagramCapacity];
    uint32_t payloadOffset;
    uint32_t payloadLength;
    uint8_t marker;
    uint8_t payloadType;
    uint16_t sequenceNumber;
    uint32_t timestamp;

    const unsigned char* payload() const { return data + payloadOffset; }
  };

  RTPReceiver(ICommunicationEndpoint* endpoint, unsigned int windowSize, bool ownsEndpoint);
  ~RTPReceiver() override;
  RTPReceiver(const RTPReceiver&) = delete;
  RTPReceiver& operator=(const RTPReceiver&) = delete;

  // Reads one datagram; the packet that leaves the window, or null. Valid until the next call.
  const Buffer* recvPacket();
  // recvPacket, then as much of its payload as fits; 0 when no packet left the window.
  int recv(char* buffer, unsigned int size) override;
  // The receiver sends nothing.
  bool send(const char* data, unsigned int length) override { return false; }

  // True when sequence number x comes before y, the numbers wrapping at 65536.
  static bool comesBefore(uint16_t x, uint16_t y);

 private:
  // Fills the header fields; false (reported) for a packet that must be dropped.
  static bool parseHeader(Buffer& buffer, int length);
  const Buffer* place(Buffer* packet);

  ICommunicationEndpoint* endpoint;
  bool ownsEndpoint;
  std::vector<std::unique_ptr<Buffer>> storage;
  // Buffers not in the window; the last one takes the next read.
  std::vector<Buffer*> pool;
  // The occupied prefix of the window, oldest first.
  std::vector<Buffer*> window;
  unsigned int windowSize;
};

#endif
