#ifndef VANTREL_TEST_GDL90FRAMES_H
#define VANTREL_TEST_GDL90FRAMES_H

// GDL90 messages as devices send them: the interface document's examples and builders for the
// other kinds, framed and parsed with the receiver's own parser.

#include "GDL90Helpers.h"
#include "GDL90Parser.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

namespace frames {

// The interface document's heartbeat (check 0x8BB3) and traffic report (N825V, 0xAB4549 at
// 44.90708 N 122.99488 W, 5000 ft, 123 kt, +64 ft/min, track 45).
inline Bytes documentHeartbeat() { return {0x00, 0x81, 0x41, 0xDB, 0xD0, 0x08, 0x02}; }
inline Bytes documentTraffic() {
  return {0x14, 0x00, 0xAB, 0x45, 0x49, 0x1F, 0xEF, 0x15, 0xA8, 0x89, 0x78, 0x0F, 0x09, 0xA9,
          0x07, 0xB0, 0x01, 0x20, 0x01, 0x4E, 0x38, 0x32, 0x35, 0x56, 0x20, 0x20, 0x20, 0x00};
}

inline Bytes frame(const Bytes& message) { return createGDL90Message(message.data(), static_cast<unsigned>(message.size())); }

inline Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline void put24(Bytes& m, size_t offset, int32_t value) {
  m[offset] = static_cast<unsigned char>(value >> 16);
  m[offset + 1] = static_cast<unsigned char>(value >> 8);
  m[offset + 2] = static_cast<unsigned char>(value);
}

inline void put16(Bytes& m, size_t offset, int32_t value) {
  m[offset] = static_cast<unsigned char>(value >> 8);
  m[offset + 1] = static_cast<unsigned char>(value);
}

// A traffic report (or with id 0x0A an ownship report) of a target at the position, the pressure
// altitude in feet, the speed in knots and the track type `misc`; NIC 10, NACp 9.
inline Bytes report(uint32_t address, double latitude, double longitude, int feet, int knots, int misc = 9,
                    unsigned char id = 0x14, const char* callSign = "TEST", int addressType = 0) {
  Bytes m(28, 0);
  m[0] = id;
  m[1] = static_cast<unsigned char>(addressType);
  put24(m, 2, static_cast<int32_t>(address));
  put24(m, 5, static_cast<int32_t>(latitude / 2.14576721191406e-5));
  put24(m, 8, static_cast<int32_t>(longitude / 2.14576721191406e-5));
  const int altitude = (feet + 1000) / 25;
  m[11] = static_cast<unsigned char>(altitude >> 4);
  m[12] = static_cast<unsigned char>(((altitude & 0x0F) << 4) | misc);
  m[13] = 0xA9;
  m[14] = static_cast<unsigned char>(knots >> 4);
  m[15] = static_cast<unsigned char>((knots & 0x0F) << 4);
  m[16] = 0;
  m[17] = 0x20;
  m[18] = 1;
  std::memset(&m[19], ' ', 8);
  std::memcpy(&m[19], callSign, std::min<size_t>(std::strlen(callSign), 8));
  return m;
}

// A Talos message of the ID with its status, time stamp and single-precision values from offset
// 17 on, in the given length.
inline Bytes talos(unsigned char id, unsigned char status, double timeStamp, const std::vector<float>& values,
                   size_t length) {
  Bytes m(length, 0);
  m[0] = id;
  m[1] = status;
  std::memcpy(&m[9], &timeStamp, sizeof timeStamp);
  for (size_t i = 0; i < values.size(); ++i) std::memcpy(&m[17 + 4 * i], &values[i], sizeof(float));
  return m;
}

// Every message the parser accepts from the bytes, decoded.
inline std::vector<std::unique_ptr<IGDL90Message>> parse(GDL90Parser& parser, const Bytes& bytes) {
  std::vector<std::unique_ptr<IGDL90Message>> messages;
  for (unsigned char byte : bytes)
    if (parser.parse(byte)) messages.push_back(parser.createParsedMessage());
  return messages;
}

// The one message of a framed message.
inline std::unique_ptr<IGDL90Message> decode(const Bytes& message) {
  GDL90Parser parser;
  auto messages = parse(parser, frame(message));
  return messages.size() == 1 ? std::move(messages.front()) : nullptr;
}

template <typename Message>
std::unique_ptr<Message> decodeAs(const Bytes& message) {
  std::unique_ptr<IGDL90Message> decoded = decode(message);
  if (!decoded || decoded->getType() != Message().getType()) return nullptr;
  return std::unique_ptr<Message>(static_cast<Message*>(decoded.release()));
}

}  // namespace frames

#endif
