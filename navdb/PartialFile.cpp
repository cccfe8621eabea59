/*
 * Fills and refills the window over a stream. fileOffset counts the bytes fetched so far, so the
 * read position in the file is that count less the unread bytes; a reader calls update() before it
 * needs more.
 */
#include "PartialFile.h"

#include <algorithm>
#include <fstream>

PartialFile::PartialFile(const std::string& path, unsigned int capacity, unsigned long margin)
    : stream(new std::ifstream(path, std::ios::binary)), margin(margin) {
  open(capacity);
}

PartialFile::PartialFile(std::unique_ptr<std::istream> stream, unsigned int capacity, unsigned long margin)
    : stream(std::move(stream)), margin(margin) {
  open(capacity);
}

void PartialFile::open(unsigned int capacity) {
  if (good()) {
    stream->seekg(0, std::ios::end);
    const std::streampos end = stream->tellg();
    stream->seekg(0, std::ios::beg);
    fileSize = end > 0 ? static_cast<unsigned long>(end) : 0;
  }
  // A window larger than the file would never be filled.
  const unsigned int size = static_cast<unsigned int>(std::min<unsigned long>(capacity, fileSize));
  // Only bytes read from the file are ever taken, so the window needs no initial value.
  buffer.reset(new char[size]);
  bufferSize = size;
  // Both positions at the end mark the window as empty, so update() loads it from offset 0.
  readPosition = size;
  validBytes = size;
  update();
}

void PartialFile::refill() {
  const unsigned long unread = getUnreadCount();
  if (fileOffset >= fileSize || !good()) return;
  // Source and destination may overlap, which memcpy does not allow.
  std::memmove(buffer.get(), buffer.get() + readPosition, unread);
  // A window of 100 with 20 unread and 30 bytes left in the file reads min(80, 30) = 30.
  const unsigned long wanted = std::min<unsigned long>(bufferSize - unread, fileSize - fileOffset);
  stream->read(buffer.get() + unread, static_cast<std::streamsize>(wanted));
  const unsigned long got = static_cast<unsigned long>(stream->gcount());
  readPosition = 0;
  validBytes = static_cast<unsigned int>(unread + got);
  fileOffset += got;
}
