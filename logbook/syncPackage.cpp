/*
 * Packs a text as four length bytes followed by a zlib stream, and unpacks it again. Both readers
 * share inflateSyncPackage, which limits how far the text may grow. decompressString does not look
 * at the announced length and returns an empty text on failure, while readSyncPackage holds the
 * result against that length and gives the reason for a refusal.
 */
#include "syncPackage.h"

#include "diagnostics.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

constexpr size_t kSyncChunk = 512;

// Needs at least four bytes. The lowest byte comes first, so 2C 01 00 00 is 300; the cast keeps
// bytes above 7F from turning negative.
uint32_t packageLengthOf(const std::string& package) {
  uint32_t length = 0;
  for (int i = 3; i >= 0; --i) length = (length << 8) | static_cast<unsigned char>(package[i]);
  return length;
}

// Inflates the stream after the length into text; zlib's code of the failure, or Z_OK or
// Z_STREAM_END. A text that would grow past limit stops it with Z_BUF_ERROR.
int inflateSyncPackage(const std::string& package, size_t limit, std::string& text, bool& trailing) {
  // The package must be longer than four bytes, or the size below would wrap around; both callers
  // check this.
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) return Z_MEM_ERROR;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(package.data() + 4));
  stream.avail_in = static_cast<uInt>(package.size() - 4);
  unsigned char chunk[kSyncChunk];
  int result = Z_OK;
  while (true) {
    stream.next_out = chunk;
    stream.avail_out = kSyncChunk;
    result = inflate(&stream, Z_SYNC_FLUSH);
    const size_t produced = kSyncChunk - stream.avail_out;
    // Tested before appending, so the text never exceeds the limit: with a limit of 600, a first
    // chunk of 512 is taken and a second of 200 stops the loop.
    if (text.size() + produced > limit) {
      result = Z_BUF_ERROR;
      break;
    }
    text.append(reinterpret_cast<const char*>(chunk), produced);
    if (result == Z_STREAM_END) break;
    // A stream made with sync flushes just ends: all input taken and nothing more to give.
    if (result == Z_BUF_ERROR && stream.avail_in == 0) {
      result = Z_OK;
      break;
    }
    if (result != Z_OK) break;
    // Room left in the chunk means zlib holds nothing back. A full chunk may have more behind it,
    // so the loop goes on even without input.
    if (stream.avail_in == 0 && stream.avail_out != 0) break;
  }
  trailing = result == Z_STREAM_END && stream.avail_in != 0;
  // The loop is left by break, never by return, so the stream's memory is released on failures
  // too.
  inflateEnd(&stream);
  return result;
}

}  // namespace

std::string compressString(const std::string& text) {
  std::string package;
  package.reserve(text.size() + 36);
  const uint32_t length = static_cast<uint32_t>(text.size());
  for (int i = 0; i < 4; ++i) package += static_cast<char>((length >> (8 * i)) & 0xff);
  z_stream stream{};
  if (deflateInit(&stream, 9) != Z_OK) return package;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  unsigned char chunk[kSyncChunk];
  do {
    stream.next_out = chunk;
    stream.avail_out = kSyncChunk;
    // The stream is flushed but never finished, so it carries no end mark; the readers therefore
    // accept Z_OK as well as Z_STREAM_END.
    deflate(&stream, Z_SYNC_FLUSH);
    package.append(reinterpret_cast<const char*>(chunk), kSyncChunk - stream.avail_out);
  } while (stream.avail_out == 0);
  deflateEnd(&stream);
  return package;
}

std::string decompressString(const std::string& package) {
  std::string text;
  if (package.size() <= 4) return text;
  bool trailing = false;
  const int result = inflateSyncPackage(package, maxSyncPackageText, text, trailing);
  if (result == Z_NEED_DICT || result == Z_DATA_ERROR || result == Z_MEM_ERROR || result == Z_BUF_ERROR) {
    std::fprintf(stderr, "ERROR: zlib inflate error: %d\n", result);
    return std::string();
  }
  return text;
}

bool readSyncPackage(const std::string& package, std::string& text, std::string& error) {
  text.clear();
  // Comes before packageLengthOf, which reads four bytes without checking.
  if (package.size() <= 6) {
    error = "it is too short to be a package";
    return false;
  }
  const uint32_t length = packageLengthOf(package);
  if (length > maxSyncPackageText) {
    error = "it announces " + std::to_string(length) + " bytes, more than user data can be";
    return false;
  }
  // The announced length only sizes the first reservation: a false one must not take memory.
  text.reserve(std::min<size_t>(length, 1u << 20));
  bool trailing = false;
  // The announced length is the limit: a package announcing 300 bytes but holding 310 stops with
  // Z_BUF_ERROR, and one holding 290 fails the size comparison below.
  const int result = inflateSyncPackage(package, length, text, trailing);
  if (result != Z_OK && result != Z_STREAM_END) {
    error = result == Z_BUF_ERROR ? "it unpacks to more than it announces"
                                  : "its compressed data is damaged (zlib " + std::to_string(result) + ")";
  } else if (trailing) {
    error = "it has bytes after its end";
  } else if (text.size() != length) {
    error = "it unpacks to " + std::to_string(text.size()) + " bytes but announces " + std::to_string(length);
  } else {
    return true;
  }
  // Drops what was unpacked before the failure, so a refused package leaves no partial text with
  // the caller.
  text.clear();
  diag("User data: package refused, %s\n", error.c_str());
  return false;
}
