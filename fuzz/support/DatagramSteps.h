#ifndef VANTREL_DATAGRAMSTEPS_H
#define VANTREL_DATAGRAMSTEPS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

// An input as a peer's datagrams, one per frame: two bytes, little-endian, whose low 11 bits are the
// datagram's length (cut to what is left) and whose high 5 bits advance the clock by 100 ms each
// (up to 3.1 s, past the sensors' time-outs) before the frame; then the datagram. Each datagram is
// copied into a heap block of exactly its size, so that a read past its end is caught.
class DatagramSteps {
 public:
  DatagramSteps(const uint8_t* data, size_t size) : data(data), size(size) {}

  bool next() {
    if (size - at < 2) return false;
    const unsigned header = data[at] | data[at + 1] << 8;
    at += 2;
    length = std::min<size_t>(header & 0x7FF, size - at);
    datagram.reset(new unsigned char[length + (length == 0)]);
    std::copy(data + at, data + at + length, datagram.get());
    at += length;
    advanceMs = 100u * (header >> 11);
    return true;
  }

  std::unique_ptr<unsigned char[]> datagram;
  size_t length = 0;
  uint32_t advanceMs = 0;

 private:
  const uint8_t* data;
  size_t size;
  size_t at = 0;
};

#endif
