#ifndef VANTREL_PARTIALFILE_H
#define VANTREL_PARTIALFILE_H

#include <cstring>
#include <istream>
#include <memory>
#include <string>

// A file read through a fixed window, so that memory use does not grow with the file. After every
// update() at least min(margin + 1, rest of the file) unread bytes are in the window; reads take
// bytes from the window only and never refill it themselves.
class PartialFile {
 public:
  PartialFile(const std::string& path, unsigned int capacity, unsigned long margin);
  // Over any seekable stream, for example bytes in memory.
  PartialFile(std::unique_ptr<std::istream> stream, unsigned int capacity, unsigned long margin);
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;

  // Moves the unread bytes to the front and fills the window behind them, once no more than the
  // margin is unread.
  void update() {
    if (getUnreadCount() <= margin && fileOffset < fileSize) refill();
  }
  bool good() const { return stream && stream->good(); }
  bool finished() const { return readPosition >= validBytes; }
  unsigned long getOffsetInFile() const { return fileOffset + readPosition - validBytes; }
  unsigned int getUnreadCount() const { return validBytes > readPosition ? validBytes - readPosition : 0; }
  // The bytes from the read position to the end of the file.
  unsigned long getRestCount() const { return fileSize - getOffsetInFile(); }

  // Takes the next bytes of the window; false, taking nothing, when fewer are unread.
  bool read(void* out, unsigned int size) {
    if (getUnreadCount() < size) return false;
    std::memcpy(out, buffer.get() + readPosition, size);
    readPosition += size;
    return true;
  }
  template <typename T>
  bool readValue(T& value) {
    return read(&value, sizeof(T));
  }

 private:
  void open(unsigned int capacity);
  void refill();

  std::unique_ptr<std::istream> stream;
  std::unique_ptr<char[]> buffer;
  unsigned int bufferSize = 0;
  unsigned long margin;
  unsigned int readPosition = 0;
  unsigned int validBytes = 0;
  unsigned long fileOffset = 0;
  unsigned long fileSize = 0;
};

#endif
