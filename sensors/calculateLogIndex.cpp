/*
 * Builds the missing seek index of a flight recording in two stages. The first reads the file,
 * lets only a recording without an index through, and walks its records to collect their times,
 * offsets and attitude resets. The second cuts the file after the last complete record, appends
 * the collected lists and enters their position in the header. The end offset found by the walk
 * links the stages: it is both the cut and the start of the index.
 */
#include "calculateLogIndex.h"

#include "Attitude_Data.h"
#include "RecordingLayout.h"
#include "RecordingReader.h"
#include "diagnostics.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace {

// Entry n describes record n of the file; resets holds such record numbers in rising order.
struct ScannedIndex {
  std::vector<RecordingReader::IndexEntry> entries;
  std::vector<uint32_t> resets;
  uint64_t end = 0;  // after the last complete record
};

// Relies on readFrame having left the stream at the payload. A payload that cannot be read counts
// as no reset.
bool isResetRecord(uint32_t payloadSize, std::istream& in) {
  std::vector<unsigned char> payload(payloadSize);
  if (payloadSize > 0 && !in.read(reinterpret_cast<char*>(payload.data()), payloadSize)) return false;
  Attitude_Data attitude;
  attitude.deserialize(payload.data(), static_cast<int>(payloadSize));
  return attitude.resetMode > 0;
}

// Relative times count from the first record and wrap with the 32-bit clock. They never go back,
// because seeking searches them as a sorted time line.
uint32_t relativeTime(uint32_t stamp, uint32_t first, uint32_t previous) {
  uint32_t relative = stamp - first;
  if (stamp < first) relative -= 1;
  // With a first stamp of 1000, the stamps 1000, 1500 and 1400 give 0, 500 and 500.
  return relative < previous ? previous : relative;
}

ScannedIndex scanRecords(RecordingReader& reader, std::istream& in) {
  ScannedIndex index;
  uint64_t offset = reader.getRecordsStart();
  RecordingReader::Frame frame;
  uint32_t first = 0;
  uint32_t previous = 0;
  // Offsets are stored in 32 bits, so records past 4 GiB cannot be listed.
  while (offset <= UINT32_MAX && reader.readFrame(offset, frame)) {
    if (index.entries.empty()) first = frame.timeStamp;
    // Taken before the record is added, so it is the record's own position: a reset in the third
    // record gives 2.
    const uint32_t number = static_cast<uint32_t>(index.entries.size());
    if (frame.type == ISensorData::ATTITUDE && isResetRecord(frame.payloadSize, in)) index.resets.push_back(number);
    previous = relativeTime(frame.timeStamp, first, previous);
    index.entries.push_back({previous, static_cast<uint32_t>(offset)});
    offset += recording::FRAME_SIZE + uint64_t{frame.payloadSize};
  }
  index.end = offset;
  return index;
}

void putU32(std::ostream& out, uint32_t value) { out.write(reinterpret_cast<const char*>(&value), sizeof value); }

bool appendIndex(const std::string& path, const ScannedIndex& index) {
  std::error_code error;
  if (std::filesystem::file_size(path, error) != index.end) std::filesystem::resize_file(path, index.end, error);
  if (error) return false;
  // Opening for reading as well keeps the contents; with out alone the file would be emptied.
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(0, std::ios::end);
  // Each list follows its own count: two records and one reset take 4 + 2 * 8 + 4 + 4 = 28 bytes.
  putU32(out, static_cast<uint32_t>(index.entries.size()));
  for (const RecordingReader::IndexEntry& entry : index.entries) {
    putU32(out, entry.relativeTime);
    putU32(out, entry.offset);
  }
  putU32(out, static_cast<uint32_t>(index.resets.size()));
  for (uint32_t reset : index.resets) putU32(out, reset);
  // The header is changed last. A write that failed before leaves the stream in its error state,
  // so this one does nothing and the header does not point to a partial index.
  out.seekp(recording::INDEX_OFFSET_FIELD);
  putU32(out, static_cast<uint32_t>(index.end));
  out.flush();
  return static_cast<bool>(out);
}

bool refuse(RecordingReader& reader, const std::string& path) {
  switch (reader.getStatus()) {
    case RecordingReader::UNSUPPORTED_VERSION:
      diag("Error: LogFileVersion %u not supported.\n", reader.getVersion());
      return true;
    case RecordingReader::BAD_HEADER:
      diag("Error: LogFile header damaged: %s\n", path.c_str());
      return true;
    case RecordingReader::NO_INDEX:
      return false;
    default:
      diag("Error: Index already calculated.\n");
      return true;
  }
}

}  // namespace

bool calculateLogIndex(const std::string& path) {
  ScannedIndex index;
  {
    // The block closes this stream before appendIndex resizes and reopens the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      diag("Error: Unable to open LogFile: %s\n", path.c_str());
      return false;
    }
    RecordingReader reader(in);
    if (refuse(reader, path)) return false;
    index = scanRecords(reader, in);
  }
  // The index offset field is 32 bits wide.
  if (index.end > UINT32_MAX || !appendIndex(path, index)) {
    diag("Error: Unable to write the index of LogFile: %s\n", path.c_str());
    return false;
  }
  return true;
}
