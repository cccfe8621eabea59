/*
 * Puts RTP packets back into sequence order by holding them in a sorted window. recvPacket reads
 * one datagram into a pool buffer, parseHeader checks it, and place sorts it in; once the window
 * is full, each new packet that is no duplicate releases the one with the oldest number. Buffers
 * only move between pool and window, so nothing is allocated per packet. A missing number is not
 * waited for beyond that and shows up as a gap to the caller.
 */
#include "RTPReceiver.h"

#include "diagnostics.h"

#include <algorithm>
#include <cstring>

RTPReceiver::RTPReceiver(ICommunicationEndpoint* endpoint, unsigned int windowSize, bool ownsEndpoint)
    : endpoint(endpoint), ownsEndpoint(ownsEndpoint), windowSize(windowSize) {
  storage.reserve(windowSize + 1);
  pool.reserve(windowSize + 1);
  window.reserve(windowSize);
  // One buffer more than the window holds, so that the pool still has one to read into when the
  // window is full: 51 for a window of 50.
  for (unsigned int i = 0; i <= windowSize; ++i) {
    storage.push_back(std::make_unique<Buffer>());
    std::memset(storage.back().get(), 0, sizeof(Buffer));
    pool.push_back(storage.back().get());
  }
}

RTPReceiver::~RTPReceiver() {
  if (ownsEndpoint) delete endpoint;
}

// Orders numbers across the 16-bit wrap: 10 comes before 12, but 65535 and 2 lie 65533 apart, so
// the larger one counts as earlier. Equal numbers give false, which lets place stop at a
// duplicate.
bool RTPReceiver::comesBefore(uint16_t x, uint16_t y) {
  const int distance = std::abs(int(x) - int(y));
  return distance <= 32767 ? x < y : x > y;
}

bool RTPReceiver::parseHeader(Buffer& buffer, int length) {
  if (length <= 12) {
    diagError("Header too short: %d\n", length);
    return false;
  }
  const unsigned char* d = buffer.data;
  const int version = d[0] >> 6;
  if (version != 2) {
    diagError("Bad RTP Version: %d\n", version);
    return false;
  }
  if (d[0] & 0x20) {
    diagError("Padding not (yet) supported.\n");
    return false;
  }
  if (d[0] & 0x10) {
    diagError("Extension not (yet) supported.\n");
    return false;
  }
  // The low four bits count contributing sources of 4 bytes each: a first byte of 0x82 has two, so
  // the payload starts at 20.
  const uint32_t offset = 12 + 4 * (d[0] & 0x0F);
  if (offset >= uint32_t(length)) {
    diagError("Contributing sources past the end: %d bytes\n", length);
    return false;
  }
  buffer.payloadOffset = offset;
  buffer.payloadLength = uint32_t(length) - offset;
  // The top bit is the marker and the rest the type: 0x9A gives marker 1 and type 26.
  buffer.marker = d[1] >> 7;
  buffer.payloadType = d[1] & 0x7F;
  buffer.sequenceNumber = uint16_t((d[2] << 8) | d[3]);
  buffer.timestamp = (uint32_t(d[4]) << 24) | (uint32_t(d[5]) << 16) | (uint32_t(d[6]) << 8) | d[7];
  return true;
}

const RTPReceiver::Buffer* RTPReceiver::recvPacket() {
  // The buffer stays in the pool until its header has passed, so a failed read or a refused packet
  // needs no undoing.
  Buffer* packet = pool.back();
  const int length = endpoint->recv(reinterpret_cast<char*>(packet->data), kDatagramCapacity);
  if (length <= 0 || !parseHeader(*packet, std::min<int>(length, kDatagramCapacity))) return nullptr;
  pool.pop_back();
  return place(packet);
}

const RTPReceiver::Buffer* RTPReceiver::place(Buffer* packet) {
  size_t at = 0;
  while (at < window.size() && comesBefore(window[at]->sequenceNumber, packet->sequenceNumber)) ++at;
  // Only numbers still in the window are recognized as duplicates.
  if (at < window.size() && window[at]->sequenceNumber == packet->sequenceNumber) {
    pool.push_back(packet);
    return nullptr;
  }
  if (window.size() < windowSize) {
    window.insert(window.begin() + at, packet);
    return nullptr;
  }
  // A full window: the oldest packet leaves. Its buffer goes back to the pool's top, so the next read
  // reuses it and the caller may read it until then.
  if (at == 0) {
    // The newcomer is older than the whole window and passes straight through: with 5 to 54 held,
    // 3 is returned at once.
    pool.push_back(packet);
    return packet;
  }
  Buffer* oldest = window.front();
  // The packets before the insertion point move down over the oldest. With 4, 5, 7 held and 6
  // arriving, at is 2: 5 moves to the front, 6 takes index 1, and 4 is returned.
  std::move(window.begin() + 1, window.begin() + at, window.begin());
  window[at - 1] = packet;
  pool.push_back(oldest);
  return oldest;
}

int RTPReceiver::recv(char* buffer, unsigned int size) {
  const Buffer* packet = recvPacket();
  if (!packet) return 0;
  // What exceeds size is dropped; the next call returns another packet, not the rest.
  const unsigned int count = std::min(size, packet->payloadLength);
  std::memcpy(buffer, packet->payload(), count);
  return int(count);
}
