/*
 * Moves tile data between memory and an open file through zlib, one 262144-byte chunk at a time.
 * Reading takes the length first, because it sizes the output buffer and tells the inflater when
 * to stop. The callers keep ownership of the file, and its position carries the state from one
 * step to the next.
 */
#include "terrainStream.h"

#include <zlib.h>

#include <sys/stat.h>

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

namespace {

constexpr size_t CHUNK = 262144;
// No deflate stream inflates more than 1032 times its own size (plus its header and trailer).
constexpr uint64_t MAX_INFLATE_RATIO = 1032;
constexpr uint64_t STREAM_OVERHEAD = 64;

bool writeAll(std::FILE* out, const unsigned char* bytes, size_t count) {
  return count == 0 || std::fwrite(bytes, 1, count, out) == count;
}

// What the rest of the file can inflate to; 0 when its size cannot be known.
uint64_t inflatableBytes(std::FILE* in) {
  struct stat info {};
  // A pipe or device has no meaningful size, so 0 makes the caller refuse to allocate.
  if (fstat(fileno(in), &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  const long position = std::ftell(in);
  if (position < 0 || info.st_size < position) return 0;
  // With 100 bytes left the limit is 100 * 1032 + 64 = 103264.
  return (static_cast<uint64_t>(info.st_size - position)) * MAX_INFLATE_RATIO + STREAM_OVERHEAD;
}

}  // namespace

int compressBufferToFile(std::FILE* out, const char* data, int length) {
  // Low byte first: a length of 1000 (0x3E8) is stored as E8 03 00 00.
  const unsigned char header[4] = {static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
                                   static_cast<unsigned char>(length >> 16), static_cast<unsigned char>(length >> 24)};
  if (!writeAll(out, header, sizeof header)) return Z_ERRNO;
  z_stream stream{};
  const int started = deflateInit(&stream, 9);
  if (started != Z_OK) return started;
  std::vector<unsigned char> chunk(CHUNK);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  stream.avail_in = length > 0 ? static_cast<uInt>(length) : 0;
  int result = Z_OK;
  // All input is supplied up front, so each pass only drains output until deflate reports the
  // stream's end.
  while (result != Z_STREAM_END) {
    stream.next_out = chunk.data();
    stream.avail_out = static_cast<uInt>(CHUNK);
    result = deflate(&stream, Z_FINISH);
    if (result == Z_STREAM_ERROR || !writeAll(out, chunk.data(), CHUNK - stream.avail_out)) {
      deflateEnd(&stream);
      return Z_ERRNO;
    }
  }
  deflateEnd(&stream);
  return Z_OK;
}

bool readDeclaredLength(std::FILE* in, int& length) {
  unsigned char bytes[4];
  if (std::fread(bytes, 1, sizeof bytes, in) != sizeof bytes) return false;
  // Widening before the shift keeps a top byte of 0x80 or more from overflowing int; such a length
  // comes out negative and is rejected by the readers.
  length = static_cast<int>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                            static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
  return true;
}

bool inflateExactly(std::FILE* in, char* buffer, int length) {
  z_stream stream{};
  if (length <= 0 || inflateInit(&stream) != Z_OK) return false;
  std::unique_ptr<unsigned char[]> chunk(new (std::nothrow) unsigned char[CHUNK]);
  if (!chunk) {
    inflateEnd(&stream);
    return false;
  }
  stream.next_out = reinterpret_cast<Bytef*>(buffer);
  stream.avail_out = static_cast<uInt>(length);
  int result = Z_OK;
  // Whole chunks are read, so the file position afterwards may lie beyond the end of the stream.
  while (stream.avail_out > 0 && result != Z_STREAM_END) {
    const size_t read = std::fread(chunk.get(), 1, CHUNK, in);
    if (read == 0) break;
    stream.next_in = chunk.get();
    stream.avail_in = static_cast<uInt>(read);
    result = inflate(&stream, Z_NO_FLUSH);
    if (result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_MEM_ERROR || result == Z_STREAM_ERROR) break;
  }
  // A stream that ends early leaves avail_out above 0 and fails here.
  const bool complete = stream.avail_out == 0 && result != Z_NEED_DICT && result != Z_DATA_ERROR &&
                        result != Z_MEM_ERROR && result != Z_STREAM_ERROR;
  inflateEnd(&stream);
  return complete;
}

char* compressedFileToBuffer(std::FILE* in, int& length, char* buffer) {
  if (!readDeclaredLength(in, length) || length <= 0) return nullptr;
  std::unique_ptr<char[]> own;
  if (!buffer) {
    // The header is already consumed, so only the bytes after it count. A caller's buffer skips
    // this check and must have room for the declared length.
    if (static_cast<uint64_t>(length) > inflatableBytes(in)) return nullptr;
    own.reset(new (std::nothrow) char[static_cast<size_t>(length)]);
    if (!own) return nullptr;
    buffer = own.get();
  }
  if (!inflateExactly(in, buffer, length)) return nullptr;
  // Hands a new array to the caller; does nothing when the caller supplied the buffer.
  own.release();
  return buffer;
}
