#ifndef VANTREL_RAWPLAYER_H
#define VANTREL_RAWPLAYER_H

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

// Replays a byte stream written by RawLogger in its recorded rhythm, from the start again after
// the last chunk. Index entries whose chunk does not lie within the data file are left out.
class RawPlayer {
 public:
  RawPlayer(const std::string& dataPath, const std::string& indexPath);

  // The next chunk once its time has come (counted from when the current one was handed out),
  // else null with size 0. Valid until the next call.
  const char* read(int& size);
  // Makes the chunk at the fraction of the entries current.
  void setPlayPosition(float fraction);
  size_t getEntryCount() const { return entries.size(); }

 private:
  struct Entry {
    uint32_t offset;
    uint32_t time;
    int32_t length;
  };

  void load(size_t entry);

  std::ifstream data;
  std::vector<Entry> entries;
  size_t current = 0;
  std::vector<char> buffer;
  uint32_t loadedAt = 0;
};

#endif
