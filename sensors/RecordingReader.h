#ifndef VANTREL_RECORDINGREADER_H
#define VANTREL_RECORDINGREADER_H

#include "ISensorData.h"

#include <cstdint>
#include <istream>
#include <vector>

// Reads the header and index of a flight recording and single records from it. The bytes come from
// files that may be cut short or damaged, so every count, size and offset is checked against the
// stream's length before it is used; nothing outside the stream is ever read.
class RecordingReader {
 public:
  enum Status { OK, BAD_HEADER, UNSUPPORTED_VERSION, NO_INDEX, BAD_INDEX };

  struct IndexEntry {
    uint32_t relativeTime;  // milliseconds since the first record
    uint32_t offset;        // of the record's time stamp
  };

  // A record's frame, as found, before its type is checked.
  struct Frame {
    uint32_t timeStamp = 0;
    uint32_t type = 0;
    uint32_t payloadSize = 0;
  };

  struct Record {
    uint32_t timeStamp = 0;
    ISensorData::Type type = ISensorData::GPS;
    std::vector<unsigned char> payload;
  };

  // The stream must outlive the reader. Reads the header and, when there is one, the index.
  explicit RecordingReader(std::istream& stream);

  Status getStatus() const { return status; }
  uint32_t getVersion() const { return version; }
  uint32_t getIndexOffset() const { return indexOffset; }
  // The header's record types; empty unless the header was read.
  const std::vector<ISensorData::Type>& getTypes() const { return types; }
  // Only when the status is OK.
  const std::vector<IndexEntry>& getEntries() const { return entries; }
  const std::vector<int>& getResetRecords() const { return resets; }

  // Where the records start: right after the header's type list.
  uint32_t getRecordsStart() const { return recordsStart; }
  // The end of the record area: the index offset, or the stream's end without an index.
  uint64_t getRecordsEnd() const { return indexOffset > 0 ? indexOffset : length; }

  // The frame at the offset; false when the frame or its payload would reach past the records.
  // The stream is left at the payload.
  bool readFrame(uint64_t offset, Frame& frame);
  // The record framed at the offset. False, leaving `record` unusable, when its frame or payload
  // would reach past the records or its type is not a record type.
  bool readRecord(uint64_t offset, Record& record);

 private:
  bool readHeader();
  bool readIndex();
  bool readU32(uint32_t& value);
  bool seek(uint64_t offset);

  std::istream& stream;
  uint64_t length = 0;
  Status status = BAD_HEADER;
  uint32_t version = 0;
  uint32_t indexOffset = 0;
  uint32_t recordsStart = 0;
  std::vector<ISensorData::Type> types;
  std::vector<IndexEntry> entries;
  std::vector<int> resets;
};

#endif
