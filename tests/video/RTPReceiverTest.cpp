#include "RTPReceiver.h"

#include "DiagnosticsCapture.h"
#include "RtpPackets.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds the sequence numbers into a receiver with the given window, then enough later packets to push
// every one of them out, and returns the order in which they left.
std::vector<int> orderThroughWindow(const std::vector<uint16_t>& sequences, unsigned int windowSize) {
  QueuedDatagrams endpoint;
  RTPReceiver receiver(&endpoint, windowSize, false);
  std::vector<int> out;
  auto feed = [&](uint16_t sequence) {
    endpoint.push(rtppackets::datagram(sequence, false, "payload"));
    if (const RTPReceiver::Buffer* packet = receiver.recvPacket()) out.push_back(packet->sequenceNumber);
  };
  for (uint16_t sequence : sequences) feed(sequence);
  // Later packets push every one of the packets above out, and none of their own.
  for (unsigned int i = 0; i < windowSize; ++i) feed(uint16_t(sequences.back() + 1000 + i));
  return out;
}

}  // namespace

TEST(RTPReceiver, HandsPacketsOnInSequenceOrder) {
  struct Case {
    const char* name;
    std::vector<uint16_t> in;
    std::vector<int> out;
  };
  const std::vector<Case> cases = {
      {"late packet takes its place", {1, 3, 2, 4, 5}, {1, 2, 3, 4, 5}},
      {"numbers wrap at 65536", {65534, 0, 65535, 1}, {65534, 65535, 0, 1}},
      {"duplicate dropped", {7, 8, 8, 9}, {7, 8, 9}},
      {"reversed within the window", {5, 4, 3}, {3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(orderThroughWindow(c.in, 3), c.out);
  }
}

TEST(RTPReceiver, NothingLeavesUntilTheWindowIsFullAndTooLateLeavesAtOnce) {
  QueuedDatagrams endpoint;
  RTPReceiver receiver(&endpoint, 50, false);
  for (uint16_t sequence = 100; sequence < 150; ++sequence) {
    endpoint.push(rtppackets::datagram(sequence, false, "window"));
    EXPECT_EQ(receiver.recvPacket(), nullptr) << sequence;
  }
  endpoint.push(rtppackets::datagram(150, true, "last"));
  const RTPReceiver::Buffer* oldest = receiver.recvPacket();
  ASSERT_NE(oldest, nullptr);
  EXPECT_EQ(oldest->sequenceNumber, 100);

  // Older than everything in the full window: handed on at once, payload and fields intact.
  endpoint.push(rtppackets::datagram(90, true, "stale", 0x01020304));
  const RTPReceiver::Buffer* stale = receiver.recvPacket();
  ASSERT_NE(stale, nullptr);
  EXPECT_EQ(stale->sequenceNumber, 90);
  EXPECT_EQ(stale->marker, 1);
  EXPECT_EQ(stale->payloadType, 26);
  EXPECT_EQ(stale->timestamp, 0x01020304u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stale->payload()), stale->payloadLength), "stale");

  endpoint.push(rtppackets::datagram(151, false, "abcdef"));
  char bytes[4];
  EXPECT_EQ(receiver.recv(bytes, sizeof(bytes)), 4) << "the payload of packet 101, cut to the room given";
}

TEST(RTPReceiver, DropsAndReportsMalformedHeaders) {
  const std::string good = rtppackets::datagram(1, false, "payload");
  auto withFirstByte = [&](unsigned char first) {
    std::string d = good;
    d[0] = char(first);
    return d;
  };
  struct Case {
    const char* name;
    std::string datagram;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"header only", good.substr(0, 12), "Header too short: 12\n"},
      {"version 1", withFirstByte(0x40), "Bad RTP Version: 1\n"},
      {"padding", withFirstByte(0xA0), "Padding not (yet) supported.\n"},
      {"extension", withFirstByte(0x90), "Extension not (yet) supported.\n"},
      {"contributing sources past the end", withFirstByte(0x85), "Contributing sources past the end: 19 bytes\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QueuedDatagrams endpoint;
    RTPReceiver receiver(&endpoint, 0, false);
    DiagnosticsCapture capture;
    endpoint.push(c.datagram);
    EXPECT_EQ(receiver.recvPacket(), nullptr);
    EXPECT_EQ(capture.take(), c.message);
    // The dropped packet's buffer is reused: the next good packet comes through.
    endpoint.push(good);
    EXPECT_NE(receiver.recvPacket(), nullptr);
  }
}
