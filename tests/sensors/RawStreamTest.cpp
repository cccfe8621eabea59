/*
 * Covers recording a raw byte stream and playing it back in time. The logger writes the chunks
 * back to back into one file and a 12-byte entry of offset, time and length into an index. The
 * player reads both files and releases a chunk once the manual clock has passed the gap between
 * its time and that of the entry before it.
 */
#include "DiagnosticsCapture.h"
#include "ManualClock.h"
#include "RawLogger.h"
#include "RawPlayer.h"
#include "RecordingBytes.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <memory>

using namespace recordingbytes;

namespace {

class RawStreamTest : public TempDirTest {
 protected:
  void logThree() {
    // The logger is local, so it is destroyed before a test reads the files.
    RawLogger logger(tmp.file("raw.bin"), tmp.file("raw.idx"));
    logger.log("abc", 3, 0);
    logger.log("", 0, 100);
    logger.log("defgh", 5, 250);
  }
  std::string next(RawPlayer& player) {
    int size = -1;
    // A null pointer means that nothing is due, while a chunk of no bytes comes as a valid pointer
    // with size 0. The two give different strings here.
    const char* bytes = player.read(size);
    return bytes == nullptr ? "(none)" : std::string(bytes, static_cast<size_t>(size));
  }

  ManualClock clock{10.0};
  DiagnosticsCapture diagnostics;
};

TEST_F(RawStreamTest, LogsChunksWithAnIndexOfOffsetTimeAndLength) {
  logThree();
  EXPECT_EQ("Logging Raw Data: " + tmp.file("raw.bin") + " " + tmp.file("raw.idx") + "\n", diagnostics.take());
  EXPECT_EQ("abcdefgh", TempDir::read(tmp.file("raw.bin")));
  const std::string index = TempDir::read(tmp.file("raw.idx"));
  ASSERT_EQ(36u, index.size());
  // One row of three per chunk. The empty chunk does not move the offset, so the second and third
  // entries both start at byte 3.
  const uint32_t expected[] = {0, 0, 3, 3, 100, 0, 3, 250, 5};
  for (size_t i = 0; i < 9; ++i) EXPECT_EQ(expected[i], u32At(index, 4 * i)) << i;
}

TEST_F(RawStreamTest, PlaysChunksInTheirRecordedRhythmAndStartsOver) {
  logThree();
  RawPlayer player(tmp.file("raw.bin"), tmp.file("raw.idx"));
  // Playback stands at the first entry when the player is made, so the first chunk returned is the
  // second one, due after 100 ms. "abc" comes out after the wrap.
  clock.advanceMs(99);
  EXPECT_EQ("(none)", next(player));
  clock.advanceMs(1);
  EXPECT_EQ("", next(player));
  clock.advanceMs(149);
  EXPECT_EQ("(none)", next(player));
  clock.advanceMs(1);
  EXPECT_EQ("defgh", next(player));
  EXPECT_EQ("abc", next(player));  // after the last at once
  // Half of three entries lands on the middle one, logged at 100 ms; "defgh" at 250 ms is then due
  // 150 ms later.
  player.setPlayPosition(0.5f);
  clock.advanceMs(150);
  EXPECT_EQ("defgh", next(player));
}

TEST_F(RawStreamTest, LeavesOutEntriesOutsideTheDataAndPlaysNothingWithoutEntries) {
  tmp.write("data.bin", "0123456789");
  std::string index;
  // Four entries for ten bytes of data. The second ends at 8 + 5 = 13 and the third has a length
  // that wraps in 32 bits (2 + 0xFFFFFFFF = 1), so both are left out. The last ends exactly at 10
  // and stays.
  for (uint32_t value : {0u, 0u, 4u, 8u, 10u, 5u, 2u, 20u, 0xFFFFFFFFu, 6u, 30u, 4u}) putU32(index, value);
  index += "xy";  // a cut entry
  tmp.write("data.idx", index);
  RawPlayer player(tmp.file("data.bin"), tmp.file("data.idx"));
  EXPECT_EQ(2u, player.getEntryCount());
  clock.advanceMs(30);
  EXPECT_EQ("6789", next(player));

  // A chunk of no bytes is played as one, not taken for "nothing due".
  std::string emptyChunk;
  for (uint32_t value : {3u, 0u, 0u}) putU32(emptyChunk, value);
  tmp.write("emptyChunk.idx", emptyChunk);
  RawPlayer silent(tmp.file("data.bin"), tmp.file("emptyChunk.idx"));
  EXPECT_EQ("", next(silent));

  // Five bytes are less than one entry, so the player has an empty list, and setting a position
  // must cope with that.
  tmp.write("empty.idx", "short");
  RawPlayer empty(tmp.file("data.bin"), tmp.file("empty.idx"));
  EXPECT_EQ("(none)", next(empty));
  empty.setPlayPosition(0.5f);
  EXPECT_EQ("(none)", next(empty));
}

}  // namespace
