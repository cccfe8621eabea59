#ifndef VANTREL_RECORDINGLAYOUT_H
#define VANTREL_RECORDINGLAYOUT_H

#include <cstdint>

// The byte layout of a flight recording: a header, framed records, and an index appended when
// the recording ends. Every number is a 32-bit little-endian value, with no padding anywhere.
namespace recording {

// Version written; readers take every version up to this one.
constexpr uint32_t VERSION = 1;
// Offsets of the header's fields.
constexpr uint32_t VERSION_OFFSET = 0;
constexpr uint32_t INDEX_OFFSET_FIELD = 4;
constexpr uint32_t TYPE_COUNT_FIELD = 8;
constexpr uint32_t TYPE_LIST_OFFSET = 12;
// The recorder lists all 25 record types, so its records start here.
constexpr uint32_t HEADER_SIZE = 112;
// Time stamp, type and payload size before each payload.
constexpr uint32_t FRAME_SIZE = 12;
// The highest record type a recording may hold.
constexpr uint32_t LAST_TYPE = 24;

}  // namespace recording

#endif
