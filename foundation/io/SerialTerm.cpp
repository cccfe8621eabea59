/*
 * Opens, reads, writes and closes a raw serial line on top of the POSIX terminal calls. A caller
 * first turns its rate into a flag with getBaudFlag, then passes that to openTerm, which fills the
 * TermHandle only after the line has been configured. The transfer functions work on the handle's
 * descriptor and name its device in their error reports.
 */
#include "SerialTerm.h"
#include "diagnostics.h"

#include <cstdio>
#include <string>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct BaudEntry {
  int rate;
  speed_t flag;
};

constexpr BaudEntry BAUD_TABLE[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

// Changes only the bits named here and keeps the others as the driver had them. The result is 8
// data bits, no parity and one stop bit, without echo, line editing, signal characters or output
// translation.
void makeRaw(termios& attributes, speed_t speed, int rtscts, int minBytes) {
  cfsetispeed(&attributes, speed);
  cfsetospeed(&attributes, speed);
  attributes.c_lflag &= ~static_cast<tcflag_t>(ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHONL | IEXTEN);
  attributes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | IGNPAR | ICRNL | IXON | IXOFF);
  attributes.c_oflag &= ~static_cast<tcflag_t>(OPOST | ONLCR);
  attributes.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | PARODD);
  // On Linux CS8 consists of all the size bits, so the old size need not be cleared first. CLOCAL
  // makes the line ignore the modem's carrier signal.
  attributes.c_cflag |= CS8 | CREAD | CLOCAL;
  if (rtscts)
    attributes.c_cflag |= CRTSCTS;
  else
    attributes.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
  // Without a timer VMIN alone decides: at 0 a read returns at once, perhaps with 0 bytes, and at
  // 1 it waits for the first byte.
  attributes.c_cc[VTIME] = 0;
  attributes.c_cc[VMIN] = static_cast<cc_t>(minBytes);
}

bool configure(int fd, speed_t speed, int rtscts, int minBytes) {
  termios attributes;
  if (tcgetattr(fd, &attributes) != 0) return false;
  makeRaw(attributes, speed, rtscts, minBytes);
  // Bytes received under the old settings may be garbled, so they are dropped.
  tcflush(fd, TCIFLUSH);
  if (tcsetattr(fd, TCSAFLUSH, &attributes) != 0) return false;
  // Opened without waiting for a carrier; from here on reads follow VMIN.
  const int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

void reportWrite(const TermHandle* handle, const char* data, int length) {
  diagErrno("during write(int, void *, size_t)");
  diagText(std::string("Occurred on write access to ") + handle->device + " with data:\n" +
           std::string(data, static_cast<size_t>(length)) + "\n");
}

}  // namespace

extern "C" {

// Only an exact match counts: 9600 gives B9600, while 9601 gives -1 and leaves flag unwritten.
int getBaudFlag(int rate, speed_t* flag) {
  for (const BaudEntry& entry : BAUD_TABLE) {
    if (entry.rate != rate) continue;
    *flag = entry.flag;
    return 0;
  }
  diagErrno("No matching baud flag found in getBaudFlag.");
  return -1;
}

int openTerm(const char* device, speed_t speed, TermHandle* handle, int rtscts, int minBytes) {
  // O_NONBLOCK: a modem line without carrier would otherwise keep open() waiting for ever.
  const int fd = open(device, O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    diagErrno("Opening device");
    return -1;
  }
  if (!configure(fd, speed, rtscts, minBytes)) {
    diagErrno("Configuring serial line");
    close(fd);
    return -1;
  }
  handle->fd = fd;
  // Only the pointer is kept, so the caller's text must outlive the use of the handle.
  handle->device = device;
  return 0;
}

int closeTerm(TermHandle* handle) { return close(handle->fd); }

int recvTermData(TermHandle* handle, char* buffer, int size) {
  const ssize_t count = read(handle->fd, buffer, static_cast<size_t>(size));
  if (count >= 0) return static_cast<int>(count);
  diagErrno("during read(int, void *, size_t)");
  diag("Occurred on read access to %s\n", handle->device);
  return -1;
}

// Makes a single write, so the count returned can be smaller than length.
int sendTermData(TermHandle* handle, const char* data, int length) {
  const ssize_t count = write(handle->fd, data, static_cast<size_t>(length));
  if (count >= 0) return static_cast<int>(count);
  reportWrite(handle, data, length);
  return -1;
}

// Repeats the write from the first unsent byte: if 6 of 10 bytes go out, the next call offers 4
// from offset 6. After an error it returns the count so far, so a result below a positive length
// means failure.
int sendWholeTermData(TermHandle* handle, const char* data, int length) {
  if (length <= 0) return 0;
  int written = 0;
  for (;;) {
    const ssize_t count = write(handle->fd, data + written, static_cast<size_t>(length - written));
    if (count < 0) {
      reportWrite(handle, data + written, length - written);
      return written;
    }
    written += static_cast<int>(count);
    if (written >= length) return written;
    const timespec yield{0, 1};
    // Pauses briefly after a partial write, so that the loop does not spin while the driver's
    // buffer drains.
    nanosleep(&yield, nullptr);
  }
}
}
