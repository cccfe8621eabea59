/*
 * Reads the index once, then hands out chunks one at a time, paced by their recorded times. load
 * is the one place that moves the position: it fills the buffer and restarts the clock against
 * which read measures the next gap.
 */
#include "RawPlayer.h"

#include "mathUtils.h"
#include "timing.h"

#include <cmath>

RawPlayer::RawPlayer(const std::string& dataPath, const std::string& indexPath) : data(dataPath, std::ios::binary) {
  data.seekg(0, std::ios::end);
  const std::streamoff end = data.tellg();
  const uint64_t dataSize = end > 0 ? static_cast<uint64_t>(end) : 0;
  std::ifstream index(indexPath, std::ios::binary);
  Entry entry;
  while (index.read(reinterpret_cast<char*>(&entry.offset), 4) && index.read(reinterpret_cast<char*>(&entry.time), 4) &&
         index.read(reinterpret_cast<char*>(&entry.length), 4)) {
    // The sum is taken in 64 bits; in 32 bits an offset near 4294967295 plus a length would wrap
    // to a small number and pass.
    if (entry.length >= 0 && uint64_t{entry.offset} + static_cast<uint64_t>(entry.length) <= dataSize)
      entries.push_back(entry);
  }
  if (!entries.empty()) load(0);
}

void RawPlayer::load(size_t entry) {
  current = entry;
  const Entry& e = entries[entry];
  buffer.assign(static_cast<size_t>(e.length), 0);
  // A short read leaves the fail flag set, and seekg would then do nothing.
  data.clear();
  data.seekg(e.offset);
  if (e.length > 0) data.read(buffer.data(), e.length);
  loadedAt = static_cast<uint32_t>(getMilliSecs());
}

const char* RawPlayer::read(int& size) {
  size = 0;
  // Without a single complete entry there is nothing to play.
  if (entries.empty()) return nullptr;
  const size_t next = (current + 1) % entries.size();
  const uint32_t now = static_cast<uint32_t>(getMilliSecs());
  // The wrap to entry 0 has no recorded gap, so the first chunk follows at once.
  if (next != 0 && TimeDiff(now, loadedAt) < TimeDiff(entries[next].time, entries[current].time)) return nullptr;
  load(next);
  size = static_cast<int>(buffer.size());
  // An empty chunk is played all the same: it must not read as "nothing due yet".
  static const char noBytes = 0;
  return buffer.empty() ? &noBytes : buffer.data();
}

void RawPlayer::setPlayPosition(float fraction) {
  if (entries.empty()) return;
  // Negated so that NaN becomes 0 as well.
  if (!(fraction > 0.0f)) fraction = 0.0f;
  if (fraction > 1.0f) fraction = 1.0f;
  // Rounds to the nearest entry: with 5 entries, 0.4 gives 4 * 0.4 + 0.5 = 2.1, so entry 2.
  load(static_cast<size_t>(std::floor(static_cast<double>(entries.size() - 1) * fraction + 0.5)));
}
