/*
 * Keeps the recent destinations as a fixed array and converts it to and from a 60-byte image, 15
 * entries of 4 bytes each. Loading goes through the same decoding as a read from memory, which
 * clears first, so a missing or short file leaves the remaining entries empty. Saving hands the
 * encoded array to an atomic write, and choosing a destination reorders the array in place.
 */
#include "RecentDestinations.h"

#include "atomicWrite.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace {

constexpr size_t ENTRY_BYTES = 4;

int32_t readLittleEndian(const unsigned char* bytes) {
  // Each byte is widened to unsigned before the shift, because a byte of 0x80 or more shifted by
  // 24 would not fit a signed int.
  const uint32_t value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                         static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  return static_cast<int32_t>(value);
}

void appendLittleEndian(std::string& out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

}  // namespace

void RecentDestinations::read(const std::string& bytes) {
  clear();
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t count = std::min<size_t>(bytes.size() / ENTRY_BYTES, CAPACITY);
  for (size_t i = 0; i < count; ++i) entries[i] = readLittleEndian(data + i * ENTRY_BYTES);
}

std::string RecentDestinations::bytes() const {
  std::string out;
  for (int entry : entries) appendLittleEndian(out, entry);
  return out;
}

void RecentDestinations::load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes;
  // Never more than the 15 entries are read, whatever the file's size.
  char buffer[CAPACITY * ENTRY_BYTES];
  if (file) {
    file.read(buffer, sizeof buffer);
    bytes.assign(buffer, static_cast<size_t>(file.gcount()));
  }
  read(bytes);
}

bool RecentDestinations::save(const std::string& path) const { return writeFileAtomically(path, bytes()); }

void RecentDestinations::choose(int index) {
  auto found = std::find(entries.begin(), entries.end(), index);
  // Not among them: the oldest entry makes room.
  if (found == entries.end()) found = std::prev(entries.end());
  *found = index;
  // Moves the found entry to the front and those before it back by one; with A B C D and C chosen
  // the result is C A B D.
  std::rotate(entries.begin(), found, std::next(found));
}
