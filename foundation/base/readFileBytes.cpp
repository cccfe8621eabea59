/*
 * Reads a file in binary mode, appending blocks of up to 4096 bytes.
 */
#include "readFileBytes.h"

#include <cerrno>
#include <cstdio>

bool readFileBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, n);
  const bool failed = std::ferror(file) != 0;
  // Saved because fclose may overwrite the errno the caller reads.
  const int error = errno;
  std::fclose(file);
  errno = error;
  return !failed;
}
