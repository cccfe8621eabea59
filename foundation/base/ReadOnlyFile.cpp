/*
 * Opens and sizes a file once, then hands out its bytes through system calls that advance one read
 * position.
 */
#include "ReadOnlyFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

ReadOnlyFile::ReadOnlyFile(const std::string& path) : descriptor(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  struct stat info;
  // When the size cannot be read or is 0, bytes stays 0, so left() gives 0 although read() still
  // works.
  if (descriptor >= 0 && fstat(descriptor, &info) == 0 && info.st_size > 0) bytes = static_cast<uint64_t>(info.st_size);
}

ReadOnlyFile::~ReadOnlyFile() {
  if (descriptor >= 0) close(descriptor);
}

size_t ReadOnlyFile::read(void* into, size_t count) {
  size_t done = 0;
  while (descriptor >= 0 && done < count) {
    const ssize_t got = ::read(descriptor, static_cast<char*>(into) + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  position += done;
  return done;
}
