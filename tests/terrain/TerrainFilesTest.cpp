/*
 * Checks the way of a height tile between disk and memory, from the raw stream through a tree
 * node's load and save to the pools that recycle buffers, and the table of sea nodes. A stored
 * tile is a four-byte length followed by a zlib stream, and the stream tests build such bytes by
 * hand to damage them in chosen places. The node tests put files into a temporary folder and look
 * at the heights, the log text and the node's loadable flag, which stays off after a failed load
 * until it is reset. The pools are global, so their test empties them before and after.
 */
#include "DiagnosticsCapture.h"
#include "FileHelpers.h"
#include "MMData.h"
#include "TerrainFixtures.h"
#include "oceanTable.h"
#include "terrainCollectors.h"
#include "terrainStream.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

using terraintiles::Tile;

// Compresses in a single call, so the output must have room for everything at once: deflateBound
// covers a finished stream, and the 64 bytes more leave room for a flush marker. The flush mode
// decides how the stream ends: Z_FINISH writes the final block and checksum, Z_FULL_FLUSH writes
// neither.
std::string deflated(const std::string& bytes, int flush) {
  z_stream stream{};
  deflateInit(&stream, 9);
  std::string out(deflateBound(&stream, bytes.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, flush);
  // avail_out is the room left unused, so this cuts the string to the bytes really written.
  out.resize(out.size() - stream.avail_out);
  deflateEnd(&stream);
  return out;
}

// Copies the int in the machine's own byte order, which matches the stored length only on a
// little-endian machine.
std::string lengthBytes(int length) { return std::string(reinterpret_cast<const char*>(&length), 4); }

// Reads the bytes as a stored tile stream into a new buffer.
std::unique_ptr<char[]> read(const std::string& bytes, int& length, char* buffer = nullptr) {
  // The cast only satisfies the signature: the stream is opened for reading, so the string is not
  // written to. It must outlive the open file.
  std::FILE* file = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  char* result = compressedFileToBuffer(file, length, buffer);
  std::fclose(file);
  return std::unique_ptr<char[]>(buffer ? nullptr : result);
}

// Ties the tests to one leaf, the tile with its south-west corner at 8, 47. Its id is 27860, so
// its file is "27860.terr" in the temporary folder.
class TileFileTest : public TerrainTest {
 protected:
  const int id = terraintiles::leafId(8, 47);
  std::string path() const { return terrain.folder + std::to_string(id) + ".terr"; }
  MMTerrainNode* node() { return terrain.node(id); }
};

}  // namespace

TEST(TerrainStream, ATileOfZerosComesBackByteForByte) {
  const Tile zeros = terraintiles::flat(0);
  const std::string file = terraintiles::fileBytes(zeros);
  // Low byte first, this is 0x002C04C2 = 2884802, which is 1201 x 1201 samples of two bytes.
  ASSERT_EQ(file.substr(0, 4), std::string("\xC2\x04\x2C\x00", 4));
  int length = 0;
  TempDir tmp;
  const std::string path = tmp.write("t.terr", file);
  std::FILE* in = std::fopen(path.c_str(), "rb");
  std::unique_ptr<char[]> heights(compressedFileToBuffer(in, length, nullptr));
  std::fclose(in);
  ASSERT_TRUE(heights);
  EXPECT_EQ(length, 2884802);
  EXPECT_EQ(std::memcmp(heights.get(), zeros.data(), TILE_BYTES), 0);
}

TEST(TerrainStream, AStreamWithoutItsFinalBlockIsReadWhenItsDataAreComplete) {
  const Tile tile = terraintiles::ramp(-100, 900);
  const std::string raw(reinterpret_cast<const char*>(tile.data()), TILE_BYTES);
  TempDir tmp;
  // After a full flush all data are in the file, but inflate never reports the end of the stream.
  // The reader has to accept the tile because the declared number of bytes has arrived.
  const std::string path = tmp.write("t.terr", lengthBytes(TILE_BYTES) + deflated(raw, Z_FULL_FLUSH));
  std::FILE* in = std::fopen(path.c_str(), "rb");
  int length = 0;
  std::unique_ptr<char[]> heights(compressedFileToBuffer(in, length, nullptr));
  std::fclose(in);
  ASSERT_TRUE(heights);
  EXPECT_EQ(std::memcmp(heights.get(), raw.data(), TILE_BYTES), 0);
}

// A stream that ends short would hand back a buffer part of which holds whatever was in it before
// (another tile's heights in a recycled array): the read fails, the caller's buffer stays theirs.
TEST(TerrainStream, ShortDamagedOrImpossibleStreamsGiveNothing) {
  const Tile tile = terraintiles::hills(500, 300, 7);
  const std::string raw(reinterpret_cast<const char*>(tile.data()), TILE_BYTES);
  const std::string whole = deflated(raw, Z_FINISH);
  std::string damaged = whole;
  // Only the middle of the stream is changed, so the length and the zlib header still look right
  // and the fault shows up only while inflating or at the checksum.
  damaged[damaged.size() / 2] ^= 0x55;
  damaged[damaged.size() / 2 + 1] ^= 0x55;
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut in the middle", lengthBytes(TILE_BYTES) + whole.substr(0, whole.size() / 2)},
      {"data ends early", lengthBytes(TILE_BYTES + 10) + whole},
      {"damaged", lengthBytes(TILE_BYTES) + damaged},
      {"no stream", lengthBytes(TILE_BYTES)},
      {"length zero", lengthBytes(0) + whole},
      {"negative length", lengthBytes(-5) + whole},
      {"cut length", std::string("\xC2\x04", 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int length = 0;
    EXPECT_FALSE(read(c.bytes, length));
    // Sized for the largest length a case declares, TILE_BYTES + 10, so that a read filling the
    // buffer up to the declared length stays inside it.
    std::unique_ptr<char[]> own(new char[TILE_BYTES + 10]);
    std::memset(own.get(), 0x7f, TILE_BYTES + 10);
    EXPECT_EQ(read(c.bytes, length, own.get()), nullptr);
  }
}

// A damaged length of 2 GiB must not make a 2 GiB allocation before any data were read: no stream
// of a few bytes inflates to that.
TEST(TerrainStream, ADeclaredLengthBeyondWhatTheFileCanHoldAllocatesNothing) {
  TempDir tmp;
  const std::string path = tmp.write("big.terr", lengthBytes(0x7fffffff) + deflated("tiny", Z_FINISH));
  std::FILE* in = std::fopen(path.c_str(), "rb");
  int length = 0;
  EXPECT_EQ(compressedFileToBuffer(in, length, nullptr), nullptr);
  std::fclose(in);
  // The declared length is handed out even though the read fails, so a caller must test the
  // returned pointer and not the length.
  EXPECT_EQ(length, 0x7fffffff);
}

TEST_F(TileFileTest, ALoadedTileHoldsItsFile) {
  ASSERT_TRUE(terrain.write(8, 47, terraintiles::ramp(0, 1200)));
  std::unique_ptr<MMData> tile(static_cast<MMData*>(node()->loadCorrespondingData(terrain.folder)));
  ASSERT_TRUE(tile->heights);
  // The ramp rises eastwards by one per sample, from 0 in the first of the 1201 columns to 1200 in
  // the last.
  EXPECT_EQ(tile->heights[0], 0);
  EXPECT_EQ(tile->heights[TILE_LAST], 1200);
}

TEST_F(TileFileTest, AWrongLengthIsReportedAndLeavesTheBufferAlone) {
  std::string bytes = terraintiles::fileBytes(terraintiles::flat(5));
  // Lowers the declared length by one and leaves the stream intact, so it is the length that gives
  // the file away.
  bytes[0] = static_cast<char>(0xC1);  // 2884801
  tmp.write(std::to_string(id) + ".terr", bytes);
  DiagnosticsCapture log;
  std::unique_ptr<int16_t[]> buffer(new int16_t[TILE_SAMPLES]);
  // A marker: a load that touched the buffer would put the tile's 5 here.
  buffer[0] = 1234;
  MMData data;
  node()->loadCorrespondingData(terrain.folder, &data, buffer.get());
  EXPECT_EQ(data.heights, nullptr);
  EXPECT_EQ(buffer[0], 1234);
  EXPECT_EQ(log.take(), "Corrupted file: " + path() + "\n");
}

// A cut file is not used, is reported once, and reads as no data, like a missing file.
TEST_F(TileFileTest, ACutFileIsReportedOnceAndReadsAsMissing) {
  const std::string bytes = terraintiles::fileBytes(terraintiles::hills(900, 400, 3));
  tmp.write(std::to_string(id) + ".terr", bytes.substr(0, bytes.size() / 3));
  DiagnosticsCapture log;
  std::unique_ptr<int16_t[]> recycled(new int16_t[TILE_SAMPLES]);
  std::fill(recycled.get(), recycled.get() + TILE_SAMPLES, static_cast<int16_t>(4000));
  MMData data;
  node()->loadCorrespondingData(terrain.folder, &data, recycled.get());
  EXPECT_EQ(data.heights, nullptr);
  // The first load has switched the loadable flag off, so this one adds no second line to the log.
  node()->loadCorrespondingData(terrain.folder, &data, recycled.get());
  EXPECT_EQ(log.take(), "Damaged file: " + path() + "\n");
  EXPECT_FALSE(node()->isLoadable());
  EXPECT_TRUE(std::isinf(terrain.root->getHeight({8.5, 47.5}, 1e6, true, false)));
}

TEST_F(TileFileTest, AMissingFileIsNotLookedForAgainUntilTheFlagsAreReset) {
  std::unique_ptr<ITerrainData> none(node()->loadCorrespondingData(terrain.folder));
  // A load without data still returns an object, which the caller owns. Missing data show only as
  // null heights.
  EXPECT_EQ(static_cast<MMData*>(none.get())->heights, nullptr);
  EXPECT_FALSE(node()->isLoadable());
  ASSERT_TRUE(terrain.write(8, 47, terraintiles::flat(77)));
  std::unique_ptr<ITerrainData> still(node()->loadCorrespondingData(terrain.folder));
  EXPECT_EQ(static_cast<MMData*>(still.get())->heights, nullptr);
  terrain.root->resetLoadable();
  std::unique_ptr<ITerrainData> found(node()->loadCorrespondingData(terrain.folder));
  ASSERT_TRUE(static_cast<MMData*>(found.get())->heights);
  EXPECT_EQ(static_cast<MMData*>(found.get())->heights[42], 77);
}

TEST_F(TileFileTest, SavingWritesTheTileAndNothingWithoutHeights) {
  MMData empty;
  // Having nothing to save counts as success, and no file is made.
  EXPECT_TRUE(node()->saveCorrespondingData(terrain.folder, &empty));
  struct stat info {};
  EXPECT_NE(stat(path().c_str(), &info), 0);
  Tile tile = terraintiles::ridge(100, 2000);
  MMData data(new int16_t[TILE_SAMPLES]);
  std::copy(tile.begin(), tile.end(), data.heights);
  ASSERT_TRUE(node()->saveCorrespondingData(terrain.folder, &data));
  EXPECT_EQ(terrain.read(id), tile);
}

// The literal save truncates the old file before anything is written and checks no write, so a
// failed save destroys the tile unseen. Here the tile goes through a temporary file and a rename:
// a save that cannot be completed (a folder is in the way) says so and leaves nothing behind.
TEST_F(TileFileTest, AFailedSaveSaysSoAndLeavesNothingBehind) {
  // A rename cannot put a file in place of a folder, so the save fails at its last step.
  ASSERT_EQ(mkdir(path().c_str(), 0700), 0);
  MMData data(new int16_t[TILE_SAMPLES]());
  DiagnosticsCapture log;
  EXPECT_FALSE(node()->saveCorrespondingData(terrain.folder, &data));
  EXPECT_EQ(log.take(), "Error writing file: " + path() + "\n");
  int entries = 0;
  runForAllFiles(terrain.folder, [&entries](const std::string&) { ++entries; }, false);
  EXPECT_EQ(entries, 0);
}

TEST(TerrainCollectors, CountWhatTheyMakeAndReuseWhatComesBack) {
  mmDataCollector.clear();
  mmObjCollector.clear();
  // The counter runs on through clear(), so the test compares with its value here and not with
  // zero.
  const int before = mmDataCollector.getCounter();
  DiagnosticsCapture log;
  int16_t* array = mmDataCollector.get();
  EXPECT_EQ(log.take(), "mmDataCollector counter: " + std::to_string(before + 1) + "\nmmDataCollector create Array\n");
  MMData* data = mmObjCollector.get();
  data->heights = array;
  returnMMGarbage(data);
  // The array and its object go back to separate pools. The link is cut so that a reused object
  // does not still point to an array handed to someone else.
  EXPECT_EQ(data->heights, nullptr);
  EXPECT_EQ(mmDataCollector.get(), array);
  EXPECT_EQ(mmObjCollector.get(), data);
  EXPECT_EQ(mmDataCollector.getCounter(), before + 1);
  log.take();
  // Without heights only the object goes back.
  returnMMGarbage(data);
  EXPECT_EQ(mmObjCollector.heldCount(), 1u);
  EXPECT_EQ(mmDataCollector.heldCount(), 0u);
  // The object went back without heights, so the array is still out and has to be returned by hand
  // before the pools are emptied.
  mmDataCollector.giveBack(array);
  mmDataCollector.clear();
  mmObjCollector.clear();
}

TEST(OceanTable, RootLandAndSea) {
  EXPECT_FALSE(isAllOcean(0));
  EXPECT_FALSE(isAllOcean(static_cast<unsigned>(terraintiles::leafId(8, 47))));
  EXPECT_TRUE(isAllOcean(static_cast<unsigned>(terraintiles::leafId(330, 30))));
  for (int longitude : {0, 77, 181, 359}) EXPECT_TRUE(isAllOcean(static_cast<unsigned>(terraintiles::leafId(longitude, -61))));
  // Ids start at 0, so the count itself is the first id outside the tree and must answer false.
  EXPECT_FALSE(isAllOcean(TERRAIN_NODE_COUNT));
}
