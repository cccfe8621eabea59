#ifndef VANTREL_SERIALTERM_H
#define VANTREL_SERIALTERM_H

// Plain termios layer under Serial: opens a tty raw at 8N1 and moves bytes. Failures are written to
// standard error with the C library's error texts.

#include <termios.h>

extern "C" {

struct TermHandle {
  int fd;
  // Not copied: the text must outlive the handle (it only appears in error reports).
  const char* device;
};

// 0 with the termios speed constant for a rate of the table (50 ... 4000000 baud), else -1.
int getBaudFlag(int rate, speed_t* flag);
// Opens the device raw (no echo, no translation, no software flow control, 8N1) at the speed;
// reads return at once (minBytes 0) or wait for at least one byte (minBytes 1). 0 or -1.
int openTerm(const char* device, speed_t speed, TermHandle* handle, int rtscts, int minBytes);
int closeTerm(TermHandle* handle);
// Bytes read, 0 when none, -1 on error.
int recvTermData(TermHandle* handle, char* buffer, int size);
// Bytes written by one write, -1 on error.
int sendTermData(TermHandle* handle, const char* data, int length);
// Bytes written in total: all of them unless an error stopped it.
int sendWholeTermData(TermHandle* handle, const char* data, int length);
}

#endif
