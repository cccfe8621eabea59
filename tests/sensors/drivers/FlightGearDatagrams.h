/*
 * Supplies the bytes that the FlightGear tests send: encode packs decoded values in wire order
 * through the put overloads, and recordedTurn cuts a capture file into datagrams of
 * FlightGearData::SIZE.
 */
#ifndef VANTREL_TEST_FLIGHTGEARDATAGRAMS_H
#define VANTREL_TEST_FLIGHTGEARDATAGRAMS_H

// FlightGear datagrams: built from decoded values, and the recorded turn of fixtures/.

#include "FlightGearData.h"
#include "LoopbackPeer.h"
#include "TempDir.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace flightgear {

// Appends the lowest bytes of the value, most significant first: 0x0102 in 4 bytes gives 00 01 02
// 03's pattern of order, that is 00 00 01 02.
inline void put(Bytes& out, uint64_t bits, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}
inline void put(Bytes& out, double value) {
  // Copies the bit pattern; a plain conversion would round the value to an integer.
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  put(out, bits, 8);
}
inline void put(Bytes& out, int32_t value) { put(out, static_cast<uint32_t>(value), 4); }

// The 168 bytes FlightGear sends for the values.
inline Bytes encode(const FlightGearData& d) {
  Bytes out;
  for (double v : d.rotation) put(out, v);
  for (double v : d.rate) put(out, v);
  for (double v : d.acceleration) put(out, v);
  for (double v : {d.groundTrack, d.groundSpeed, d.altitude, d.latitude, d.longitude, d.verticalSpeed, d.temperature})
    put(out, v);
  for (int32_t v : {d.utcHour, d.utcMinute, d.utcSecond, d.date1, d.date2, d.date3}) put(out, v);
  put(out, d.pressure);
  put(out, d.indicatedAirspeed);
  return out;
}

// The recorded right turn, datagram by datagram.
inline std::vector<Bytes> recordedTurn() {
  std::ifstream file(sourceDir() + "/tests/sensors/drivers/fixtures/capture-turn.bin", std::ios::binary);
  const Bytes all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<Bytes> datagrams;
  // An incomplete datagram at the end is dropped, and a file that can't be opened gives an empty
  // list.
  for (size_t at = 0; at + FlightGearData::SIZE <= all.size(); at += FlightGearData::SIZE)
    datagrams.emplace_back(all.begin() + static_cast<long>(at),
                           all.begin() + static_cast<long>(at + FlightGearData::SIZE));
  return datagrams;
}

}  // namespace flightgear

#endif
