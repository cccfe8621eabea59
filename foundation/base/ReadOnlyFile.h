#ifndef VANTREL_READONLYFILE_H
#define VANTREL_READONLYFILE_H

#include <cstddef>
#include <cstdint>
#include <string>

// A file opened for reading through plain system calls, for reading large parts at once into the
// caller's memory: a stream would first fill its own buffer and seek to learn the size, which costs
// more than the read for a file of a few hundred kilobytes read again and again.
class ReadOnlyFile {
 public:
  explicit ReadOnlyFile(const std::string& path);
  ~ReadOnlyFile();
  ReadOnlyFile(const ReadOnlyFile&) = delete;
  ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

  bool isOpen() const { return descriptor >= 0; }
  // The bytes from the read position to the size the file had when it was opened.
  uint64_t left() const { return bytes > position ? bytes - position : 0; }
  // Reads up to count bytes from the read position on and moves it past them; returns how many it
  // read (fewer at the end of the file or on a failed read, 0 when it is not open).
  size_t read(void* into, size_t count);

 private:
  int descriptor = -1;
  uint64_t bytes = 0;
  uint64_t position = 0;
};

#endif
