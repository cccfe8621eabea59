/*
 * Turns sensor data into SDat bytes and takes such bytes apart again, so tests can send records
 * and inspect received ones. A payload made from sensor data gets a header put before it, and
 * several such records can be joined into one datagram. Splitting walks that datagram from header
 * to header and reports for each record whether its checksum holds.
 */
#ifndef VANTREL_TEST_SDATRECORDS_H
#define VANTREL_TEST_SDATRECORDS_H

// SDat records as a forwarder sends them, and datagrams split back into their records.

#include "ISensorData.h"
#include "LoopbackPeer.h"
#include "SDatHeader.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace sdat {

inline Bytes record(int32_t type, const Bytes& payload, uint8_t sequence, int8_t warning = 0) {
  Bytes out(SDatHeader::SIZE + payload.size());
  SDatHeader header;
  header.type = type;
  header.length = static_cast<int32_t>(payload.size());
  header.warning = warning;
  header.sequence = sequence;
  // The checksum is not set above because writeRecord fills it in; out must already have room for
  // header and payload.
  header.writeRecord(out.data(), payload.data());
  return out;
}

// The record's byte form.
inline Bytes body(ISensorData& record) {
  int size = 0;
  const auto* bytes = static_cast<const unsigned char*>(record.serialize(&size));
  return Bytes(bytes, bytes + size);
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

struct Record {
  SDatHeader header;
  Bytes payload;
  bool checksumMatches;
};

// The records laid end to end in a well-formed datagram.
inline std::vector<Record> split(const Bytes& datagram) {
  std::vector<Record> records;
  for (size_t at = 0; at + SDatHeader::SIZE <= datagram.size();) {
    Record r{SDatHeader::read(datagram.data() + at), {}, false};
    const size_t size = SDatHeader::SIZE + static_cast<size_t>(r.header.length);
    // A wrong magic or a length reaching past the end stops the walk, and the records found so far
    // are kept. With the 15-byte header, a length of 9 needs 24 bytes from at.
    if (!SDatHeader::hasMagic(datagram.data() + at) || at + size > datagram.size()) break;
    r.payload.assign(datagram.begin() + static_cast<long>(at + SDatHeader::SIZE),
                     datagram.begin() + static_cast<long>(at + size));
    // The sum runs over header and payload but leaves out the checksum byte itself.
    r.checksumMatches =
        r.header.checksum == calcCheckSum(datagram.data() + at, static_cast<int>(size), SDatHeader::CHECKSUM_OFFSET);
    records.push_back(r);
    at += size;
  }
  return records;
}

}  // namespace sdat

#endif
