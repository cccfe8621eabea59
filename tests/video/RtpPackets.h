#ifndef VANTREL_TEST_RTPPACKETS_H
#define VANTREL_TEST_RTPPACKETS_H

// RTP datagrams for the video tests, and an endpoint that hands out queued datagrams.

#include "ICommunicationEndpoint.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace rtppackets {

// An RTP datagram: version 2, payload type 26 (JPEG), no padding, extension or contributing source.
inline std::string datagram(uint16_t sequence, bool marker, const std::string& payload, uint32_t timestamp = 0) {
  std::string d(12, '\0');
  d[0] = char(0x80);
  d[1] = char((marker ? 0x80 : 0) | 26);
  d[2] = char(sequence >> 8);
  d[3] = char(sequence);
  for (int i = 0; i < 4; ++i) d[4 + i] = char(timestamp >> (24 - 8 * i));
  return d + payload;
}

struct JpegFrameHeader {
  uint8_t type = 1;
  uint8_t q = 50;
  uint8_t width8 = 0;
  uint8_t height8 = 0;
  uint16_t restartInterval = 0;
  // Sent in the first packet when q is 128 or more.
  std::string tables;
};

// The main JPEG header (and the restart header for types 64 to 127) at the given fragment offset.
inline std::string jpegHeader(const JpegFrameHeader& h, uint32_t fragmentOffset) {
  std::string p(8, '\0');
  p[1] = char(fragmentOffset >> 16);
  p[2] = char(fragmentOffset >> 8);
  p[3] = char(fragmentOffset);
  p[4] = char(h.type);
  p[5] = char(h.q);
  p[6] = char(h.width8);
  p[7] = char(h.height8);
  if (h.type >= 64 && h.type <= 127) {
    p += char(h.restartInterval >> 8);
    p += char(h.restartInterval);
    p += char(0xFF);
    p += char(0xFF);
  }
  return p;
}

// The scan data cut into RTP/JPEG payloads of at most `chunk` scan bytes each.
inline std::vector<std::string> jpegPayloads(const JpegFrameHeader& h, const std::string& scan, size_t chunk) {
  std::vector<std::string> payloads;
  for (size_t at = 0; at < scan.size(); at += chunk) {
    std::string p = jpegHeader(h, uint32_t(at));
    if (at == 0 && h.q >= 128) {
      p += std::string(2, '\0');
      p += char(h.tables.size() >> 8);
      p += char(h.tables.size());
      p += h.tables;
    }
    payloads.push_back(p + scan.substr(at, chunk));
  }
  return payloads;
}

}  // namespace rtppackets

// Hands out the queued datagrams one per receive, then nothing.
class QueuedDatagrams : public ICommunicationEndpoint {
 public:
  void push(const std::string& datagram) { queue.push_back(datagram); }
  int recv(char* buffer, unsigned int size) override {
    if (queue.empty()) return 0;
    const std::string d = queue.front();
    queue.pop_front();
    const size_t count = std::min<size_t>(size, d.size());
    std::memcpy(buffer, d.data(), count);
    return int(count);
  }
  bool send(const char*, unsigned int) override { return false; }

 private:
  std::deque<std::string> queue;
};

#endif
