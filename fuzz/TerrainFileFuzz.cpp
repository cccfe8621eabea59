// A terrain tile file (.terr) of any bytes, read as the terrain thread reads it: into a new array
// (whose size must never exceed what the file can inflate to) and through a node's load into a
// recycled array. A tile is used only when its whole grid was read: then the stream's first
// 2,884,802 bytes are exactly its heights, and a second read gives the same; otherwise the node
// holds no heights and its flag keeps the file from being read again.
#include "FuzzSupport.h"
#include "MMData.h"
#include "MMTerrainNode.h"
#include "terrainStream.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

std::string folder;

void makeFolder() { folder = makeFuzzFolder("terrainfuzz"); }

FuzzSetUp setUp(&makeFolder);

// The bytes as a regular file the reader can measure.
std::FILE* asFile(const uint8_t* data, size_t size) {
  const int fd = memfd_create("terr", 0);
  if (fd < 0 || (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size))) fuzzFailure("no memory file");
  std::FILE* file = fdopen(fd, "rb");
  std::rewind(file);
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InputTimeLimit limit;
  std::FILE* file = asFile(data, size);
  int length = 0;
  std::unique_ptr<char[]> read(compressedFileToBuffer(file, length, nullptr));
  std::fclose(file);
  if (read && length <= 0) fuzzFailure("a buffer for a length that is not positive");
  if (read && static_cast<uint64_t>(length) > size * 1032ULL + 64) fuzzFailure("more bytes than the file can hold");
  limit.check("reading the stream");

  const std::string path = folder + "0.terr";
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out || std::fwrite(data, 1, size, out) != size || std::fclose(out) != 0) fuzzFailure("cannot write the tile");
  int counter = 0;
  MMTerrainNode node(nullptr, {8, 48}, {9, 47}, {}, {}, &counter, nullptr);
  std::unique_ptr<int16_t[]> recycled(new int16_t[TILE_SAMPLES]);
  std::memset(recycled.get(), 0x5a, TILE_BYTES);
  MMData tile;
  node.loadCorrespondingData(folder, &tile, recycled.get());
  const bool whole = read && length == TILE_BYTES;
  if ((tile.heights != nullptr) != whole) fuzzFailure("a tile used although not read whole, or the reverse");
  if (tile.heights && std::memcmp(tile.heights, read.get(), TILE_BYTES) != 0) fuzzFailure("two reads differ");
  if (!tile.heights && node.isLoadable()) fuzzFailure("a damaged tile would be read again");
  tile.heights = nullptr;  // the array stays the fuzzer's
  limit.check("loading the tile");
  return 0;
}
