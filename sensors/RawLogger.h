#ifndef VANTREL_RAWLOGGER_H
#define VANTREL_RAWLOGGER_H

#include <cstdint>
#include <fstream>
#include <string>

// Writes an opaque byte stream in chunks to a data file, with an index file of one 12-byte entry
// per chunk: the chunk's offset in the data file, its time and its length (u32, u32, i32,
// little-endian). Both files are started anew.
class RawLogger {
 public:
  RawLogger(const std::string& dataPath, const std::string& indexPath);

  void log(const char* data, int length, uint32_t time);

 private:
  std::ofstream data;
  std::ofstream index;
};

#endif
