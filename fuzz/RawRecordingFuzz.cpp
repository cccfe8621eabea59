// Raw recordings as the raw player replays them: the first two bytes give the length of the index
// file (entries of offset, time and length, 12 bytes each), the next bytes up to that length are
// the index, the rest is the data file, and the last four bytes of the input are a play position.
// Every entry whose chunk lies within the data must be played, in order and in its recorded rhythm
// (not a millisecond early), with exactly the chunk's bytes, again from the start after the last;
// a play position makes the entry at its fraction current. The clock is driven by hand.
#include "FuzzSupport.h"
#include "RawPlayer.h"
#include "mathUtils.h"
#include "timing.h"

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

uint64_t clockMs = 0;

void readFuzzClock(timespec& ts) {
  ts.tv_sec = static_cast<time_t>(timebase::startSeconds() + clockMs / 1000);
  ts.tv_nsec = static_cast<long>(clockMs % 1000 * 1000000);
}

const FuzzSetUp handDrivenClock([] { timebase::setClockReader(&readFuzzClock); });

struct Entry {
  uint32_t offset;
  uint32_t time;
  int32_t length;
};

template <typename T>
T valueAt(const std::string& bytes, size_t at) {
  T value;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

std::vector<Entry> playableEntries(const std::string& index, size_t dataSize) {
  std::vector<Entry> entries;
  for (size_t at = 0; index.size() - at >= 12; at += 12) {
    const Entry entry{valueAt<uint32_t>(index, at), valueAt<uint32_t>(index, at + 4), valueAt<int32_t>(index, at + 8)};
    if (entry.length >= 0 && uint64_t{entry.offset} + static_cast<uint64_t>(entry.length) <= dataSize)
      entries.push_back(entry);
  }
  return entries;
}

void write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class Replay {
 public:
  Replay(RawPlayer& player, const std::vector<Entry>& entries, const std::string& data)
      : player(player), entries(entries), data(data) {}

  // Plays on from the current entry: nothing a millisecond before the next one is due, then it.
  void playSteps(size_t current, size_t steps) {
    for (size_t step = 0; step < steps; ++step) {
      const size_t next = (current + 1) % entries.size();
      const uint32_t due = next == 0 ? 0 : TimeDiff(entries[next].time, entries[current].time);
      if (due > 0) {
        clockMs += due - 1;
        int size = -1;
        if (player.read(size) != nullptr || size != 0) fuzzFailure("a chunk played before its time");
        clockMs += 1;
      }
      expectChunk(next);
      current = next;
    }
  }

 private:
  void expectChunk(size_t entry) {
    int size = -1;
    const char* chunk = player.read(size);
    const Entry& e = entries[entry];
    if (!chunk || size != e.length) fuzzFailure("a due chunk not played, or of another length");
    if (data.compare(e.offset, static_cast<size_t>(e.length), chunk, static_cast<size_t>(size)) != 0)
      fuzzFailure("a chunk played with other bytes than the data's");
  }

  RawPlayer& player;
  const std::vector<Entry>& entries;
  const std::string& data;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  if (size < 6) return 0;
  static const std::string folder = "/tmp/vantrel-raw-fuzz-" + std::to_string(getpid());
  static const std::string dataPath = folder + ".bin";
  static const std::string indexPath = folder + ".idx";
  const std::string input(reinterpret_cast<const char*>(bytes), size - 4);
  float fraction = 0;
  std::memcpy(&fraction, bytes + size - 4, sizeof fraction);
  const size_t indexSize = std::min<size_t>(valueAt<uint16_t>(input, 0), input.size() - 2);
  const std::string index = input.substr(2, indexSize);
  const std::string data = input.substr(2 + indexSize);
  write(indexPath, index);
  write(dataPath, data);

  const std::vector<Entry> entries = playableEntries(index, data.size());
  RawPlayer player(dataPath, indexPath);
  unlink(dataPath.c_str());
  unlink(indexPath.c_str());
  if (player.getEntryCount() != entries.size()) fuzzFailure("other entries playable than lie within the data");
  int none = -1;
  if (entries.empty()) {
    player.setPlayPosition(fraction);
    if (player.read(none) != nullptr || none != 0) fuzzFailure("a chunk without entries");
    return 0;
  }
  Replay replay(player, entries, data);
  const size_t steps = std::min<size_t>(2 * entries.size(), 64);
  replay.playSteps(0, steps);
  // The position is the fraction of the last entry's number, rounded half up; outside 0 to 1 it
  // is held at the ends.
  player.setPlayPosition(fraction);
  const double held = fraction > 0.0f ? std::min(1.0f, fraction) : 0.0;
  replay.playSteps(static_cast<size_t>(std::floor(static_cast<double>(entries.size() - 1) * held + 0.5)), steps);
  return 0;
}
