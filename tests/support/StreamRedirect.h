#ifndef VANTREL_TEST_STREAMREDIRECT_H
#define VANTREL_TEST_STREAMREDIRECT_H

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

// Sends what is written to a standard stream (stdout or stderr) into a file while it exists, for
// tests of code that writes to the console itself.
class StreamRedirect {
 public:
  StreamRedirect(FILE* stream, const std::string& file) : stream(stream) {
    std::fflush(stream);
    saved = dup(fileno(stream));
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, fileno(stream));
    close(fd);
  }
  ~StreamRedirect() {
    std::fflush(stream);
    dup2(saved, fileno(stream));
    close(saved);
  }
  StreamRedirect(const StreamRedirect&) = delete;
  StreamRedirect& operator=(const StreamRedirect&) = delete;

 private:
  FILE* stream;
  int saved;
};

#endif
