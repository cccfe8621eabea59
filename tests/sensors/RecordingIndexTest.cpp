/*
 * Checks how calculateLogIndex appends an index to a flight recording and how RecordingReader
 * validates the result. Recordings are built in memory from altitude records and written to a
 * temporary folder for calculateLogIndex, which changes the file in place; the tests then read the
 * file back and compare times, offsets or whole contents. The reader tests instead pass altered
 * bytes through a string stream and look at the status or at single records.
 */
#include "Altitude_Data.h"
#include "DiagnosticsCapture.h"
#include "RecordingBytes.h"
#include "RecordingReader.h"
#include "TempDir.h"
#include "calculateLogIndex.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

using namespace recordingbytes;

namespace {

// A recording without index whose altitude records carry the given time stamps.
std::string recordingOf(const std::vector<uint32_t>& stamps) {
  // The header takes (3 + 25) * 4 = 112 bytes and each altitude record 24: 12 for time stamp, type
  // and size, then a 12-byte payload. Records therefore start at 112, 136, 160 and so on, the
  // offsets used in the tests below.
  std::string bytes = header();
  for (uint32_t stamp : stamps) {
    Altitude_Data altitude(stamp, stamp);
    appendRecord(bytes, stamp, altitude);
  }
  return bytes;
}

class RecordingIndexTest : public TempDirTest {
 protected:
  DiagnosticsCapture diagnostics;
};

TEST_F(RecordingIndexTest, EqualTimesKeepFileOrderAndAWrappedClockCountsOnFromTheFirstRecord) {
  const std::string path = tmp.write("a.dat", recordingOf({4294967290u, 4294967290u, 4294967295u, 3u}));
  ASSERT_TRUE(calculateLogIndex(path));
  const Index index = readIndex(TempDir::read(path));
  // Times count from the first stamp, so 4294967290 becomes 0 and 4294967295 becomes 5. The two
  // equal stamps both get 0 and are told apart by their offsets.
  EXPECT_EQ((std::vector<uint32_t>{0, 0, 5, 8}), index.times);
  EXPECT_EQ((std::vector<uint32_t>{112, 136, 160, 184}), index.offsets);
}

TEST_F(RecordingIndexTest, DropsARecordCutShortAtTheEnd) {
  std::string bytes = recordingOf({10, 20, 30});
  // Three records end at 112 + 72 = 184; cutting to 179 leaves the third with its 12-byte head but
  // only 7 of its 12 payload bytes.
  bytes.resize(bytes.size() - 5);
  const std::string path = tmp.write("cut.dat", bytes);
  ASSERT_TRUE(calculateLogIndex(path));
  const std::string indexed = TempDir::read(path);
  // The index starts where the cut record began, at 160, so no partial record is left between the
  // last whole record and the index.
  EXPECT_EQ(112u + 48u, u32At(indexed, 4));
  EXPECT_EQ((std::vector<uint32_t>{0, 10}), readIndex(indexed).times);
}

TEST_F(RecordingIndexTest, LeavesFilesItCannotIndexUnchanged) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  std::string indexed = recordingOf({1, 2});
  const std::string indexedPath = tmp.write("indexed.dat", indexed);
  ASSERT_TRUE(calculateLogIndex(indexedPath));
  indexed = TempDir::read(indexedPath);
  std::string versionTwo = recordingOf({1});
  // The version is the first little-endian word of the header, so changing its low byte is enough.
  versionTwo[0] = 2;
  const Case cases[] = {
      {"indexed.dat", indexed, "Error: Index already calculated.\n"},
      {"version2.dat", versionTwo, "Error: LogFileVersion 2 not supported.\n"},
      {"short.dat", std::string("\1\0\0\0\0\0\0\0", 8), "Error: LogFile header damaged: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = tmp.write(c.name, c.bytes);
    // Takes what was captured before, so that the message of this case stands at position 0.
    diagnostics.take();
    EXPECT_FALSE(calculateLogIndex(path));
    // Only the start is compared, since the message about a damaged header goes on after the
    // colon.
    EXPECT_EQ(0u, diagnostics.take().find(c.message));
    EXPECT_EQ(c.bytes, TempDir::read(path));
  }
  EXPECT_FALSE(calculateLogIndex(tmp.file("none.dat")));
  EXPECT_EQ("Error: Unable to open LogFile: " + tmp.file("none.dat") + "\n", diagnostics.take());
}

TEST_F(RecordingIndexTest, ReaderChecksEveryCountSizeAndOffset) {
  const std::string path = tmp.write("good.dat", recordingOf({10, 20}));
  ASSERT_TRUE(calculateLogIndex(path));
  const std::string good = TempDir::read(path);
  const uint32_t indexOffset = u32At(good, 4);
  // Gives a copy of the good file with one word replaced, so that each case below has a single
  // defect. The index is at 160: record count, then a time and an offset for each of the two
  // records at +4 to +19, then the reset count at +20.
  const auto withU32 = [&good](size_t offset, uint32_t value) {
    std::string bytes = good;
    std::memcpy(&bytes[offset], &value, 4);
    return bytes;
  };
  struct Case {
    const char* what;
    std::string bytes;
    RecordingReader::Status status;
  };
  // The record count 0x20000000 times 8 bytes per entry is 2^32, which wraps to 0 in 32-bit
  // arithmetic, so a size check done that way would let it pass. An offset of indexOffset - 4 lies
  // before the index but leaves no room for a 12-byte record head. A first time of 30 goes back
  // because the second is 10.
  const Case cases[] = {
      {"intact", good, RecordingReader::OK},
      {"index offset past the end", withU32(4, static_cast<uint32_t>(good.size() + 1)), RecordingReader::BAD_INDEX},
      {"index offset inside the header", withU32(4, 20), RecordingReader::BAD_INDEX},
      {"record count too large", withU32(indexOffset, 0x20000000u), RecordingReader::BAD_INDEX},
      {"record offset past the records", withU32(indexOffset + 8, indexOffset - 4), RecordingReader::BAD_INDEX},
      {"record offset inside the header", withU32(indexOffset + 8, 8), RecordingReader::BAD_INDEX},
      {"time going back", withU32(indexOffset + 4, 30), RecordingReader::BAD_INDEX},
      {"reset count too large", withU32(indexOffset + 20, 1000), RecordingReader::BAD_INDEX},
      {"type count above 25", withU32(8, 26), RecordingReader::BAD_HEADER},
      {"type list past the end", withU32(8, 25).substr(0, 50), RecordingReader::BAD_HEADER},
      {"unknown type in the list", withU32(12, 25), RecordingReader::BAD_HEADER},
      {"no index", withU32(4, 0), RecordingReader::NO_INDEX},
      {"later version", withU32(0, 7), RecordingReader::UNSUPPORTED_VERSION},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream stream(c.bytes);
    RecordingReader reader(stream);
    EXPECT_EQ(c.status, reader.getStatus());
    if (reader.getStatus() != RecordingReader::OK) {
      EXPECT_TRUE(reader.getEntries().empty());
    }
  }

  // Reset numbers must name a record.
  std::string withReset = good.substr(0, good.size() - 4);
  // The empty reset count at the end is replaced by a count of 1 and the reset number 2. With two
  // records only 0 and 1 name one, so 2 is the first number out of range.
  putU32(withReset, 1);
  putU32(withReset, 2);
  std::istringstream resetStream(withReset);
  EXPECT_EQ(RecordingReader::BAD_INDEX, RecordingReader(resetStream).getStatus());
}

TEST_F(RecordingIndexTest, ReaderRefusesRecordsThatReachPastTheRecordArea) {
  std::string bytes = recordingOf({10});
  // The good record ends at 136. The two heads added here start at 136 and 148, and the data ends
  // at 160.
  putU32(bytes, 20);
  putU32(bytes, 30);           // not a record type
  putU32(bytes, 0);
  putU32(bytes, 30);
  putU32(bytes, 5);
  putU32(bytes, 0xFFFFFFF0u);  // a negative size
  std::istringstream stream(bytes);
  RecordingReader reader(stream);
  ASSERT_EQ(RecordingReader::NO_INDEX, reader.getStatus());
  RecordingReader::Record record;
  // Records can be read by offset although the file has no index.
  EXPECT_TRUE(reader.readRecord(112, record));
  EXPECT_EQ(ISensorData::ALTITUDE, record.type);
  EXPECT_EQ(12u, record.payload.size());
  EXPECT_FALSE(reader.readRecord(136, record));
  EXPECT_FALSE(reader.readRecord(148, record));
  // Offset 100 lies inside the header, and the last offset leaves 4 bytes, too few for a record
  // head.
  EXPECT_FALSE(reader.readRecord(100, record));
  EXPECT_FALSE(reader.readRecord(bytes.size() - 4, record));
}

}  // namespace
