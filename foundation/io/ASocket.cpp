/*
 * Carries out sends, receives, binding and option setting on one POSIX socket handle. A transfer
 * that fails with ENOTCONN runs the virtual restore() and is repeated at most once; other failures
 * go to handleErrorMessage() unless the receive lists them as quiet. errno carries the reason from
 * the system call to the method that judges it, so nothing that may change errno belongs between
 * them. The port and receive buffer size that were set successfully are remembered for the restore
 * steps.
 */
#include "ASocket.h"

#include "SocketSupport.h"

#include <cerrno>
#include <cstring>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

int receiveFlags(bool blocking) { return blocking ? 0 : MSG_DONTWAIT; }

// A failed query counts as not being a stream.
bool isStreamSocket(int handle) {
  int type = 0;
  socklen_t length = sizeof type;
  return getsockopt(handle, SOL_SOCKET, SO_TYPE, &type, &length) == 0 && type == SOCK_STREAM;
}

}  // namespace

// The value -1 stands for no handle, no requested buffer size and no bound port; the restore steps
// skip what was never set.
ASocket::ASocket() : handle(-1), restoreAllowed(true), receiveBufferSize(-1), boundPort(-1), reusePort(false) {}

ASocket::~ASocket() {
  // EINTR and EIO leave the handle closed all the same; anything else points at a handle gone wrong.
  if (handle != -1 && close(handle) != 0 && errno != EINTR && errno != EIO) handleErrorMessage(nullptr);
}

// Resetting to -1 keeps a second call or the destructor from closing the number again, when it may
// already belong to another open descriptor.
void ASocket::closeHandle() {
  if (handle >= 0) close(handle);
  handle = -1;
}

// The outcome becomes the new permission: after one failure restore() is no longer called from
// here, while a success leaves later losses restorable.
bool ASocket::tryRestoreOnce() {
  if (!restoreAllowed) return false;
  restoreAllowed = restore();
  return restoreAllowed;
}

bool ASocket::restoreAfterLoss() {
  if (errno != ENOTCONN) return false;
  // The restore attempt makes system calls of its own that can overwrite errno, yet
  // receiveResult() still has to judge the original failure.
  const int error = errno;
  if (tryRestoreOnce()) return true;
  errno = error;
  return false;
}

// ENOTCONN has no quiet flag, so a receive whose connection could not be restored is reported.
bool ASocket::isQuiet(int error, int quietErrors) {
  return ((quietErrors & QUIET_AGAIN) && (error == EAGAIN || error == EWOULDBLOCK)) ||
         ((quietErrors & QUIET_RESET) && error == ECONNRESET) ||
         ((quietErrors & QUIET_UNREACHABLE) && error == EHOSTUNREACH);
}

// Must follow the receive directly, as it reads errno. The 0 it returns for a failure looks the
// same as a receive of no bytes.
int ASocket::receiveResult(ssize_t result, int quietErrors) const {
  if (result >= 0) return static_cast<int>(result);
  if (!isQuiet(errno, quietErrors)) handleErrorMessage(nullptr);
  return 0;
}

bool ASocket::retryAfterSendFailure() {
  if (errno == ENOTCONN) return tryRestoreOnce();
  handleErrorMessage(nullptr);
  return false;
}

// If 400 of 1000 bytes are taken, the next round sends 600 from data + 400. A failure returns -1
// even when part was sent, and a repetition by send() starts again at the first byte. A length of
// 0 still makes one call.
ssize_t ASocket::sendStream(const char* data, unsigned int length) {
  // The handle is blocking, but a signal can still cut a send short: finish what is left.
  size_t sent = 0;
  do {
    const ssize_t count = ::send(getSocketHandle(), data + sent, length - sent, MSG_NOSIGNAL);
    if (count == -1) return -1;
    sent += static_cast<size_t>(count);
  } while (sent < length);
  return static_cast<ssize_t>(sent);
}

bool ASocket::send(const char* data, unsigned int length) {
  if (sendStream(data, length) != -1) return true;
  return retryAfterSendFailure() && sendStream(data, length) != -1;
}

// A blocking receive that runs into the limit of setBlockingReceiveTimeout() fails with EAGAIN and
// so quietly gives 0.
int ASocket::recv(char* buffer, unsigned int size, bool blocking) {
  ssize_t result = ::recv(handle, buffer, size, receiveFlags(blocking));
  if (result < 0 && restoreAfterLoss()) result = ::recv(handle, buffer, size, receiveFlags(blocking));
  return receiveResult(result, QUIET_AGAIN | QUIET_RESET | QUIET_UNREACHABLE);
}

ssize_t ASocket::receiveFrom(char* buffer, unsigned int size, bool blocking, void* sender, socklen_t senderLength,
                             ssize_t minimumToRecord) {
  // Received into a local structure first, so the caller's sender keeps its old content when fewer
  // than minimumToRecord bytes came. With a minimum of 1, an empty datagram leaves it unchanged
  // too.
  sockaddr_storage from;
  socklen_t fromLength = senderLength;
  const ssize_t result =
      recvfrom(handle, buffer, size, receiveFlags(blocking), reinterpret_cast<sockaddr*>(&from), &fromLength);
  if (result >= minimumToRecord) memcpy(sender, &from, senderLength);
  return result;
}

int ASocket::receiveDatagram(char* buffer, unsigned int size, bool blocking, void* sender, socklen_t senderLength,
                             ssize_t minimumToRecord, int quietErrors) {
  ssize_t result = receiveFrom(buffer, size, blocking, sender, senderLength, minimumToRecord);
  if (result < 0 && restoreAfterLoss()) result = receiveFrom(buffer, size, blocking, sender, senderLength, minimumToRecord);
  return receiveResult(result, quietErrors);
}

// Needs no loop like sendStream(): a datagram is sent whole or not at all.
bool ASocket::sendDatagram(const char* data, unsigned int length, const sockaddr* target, socklen_t targetLength) {
  if (sendto(handle, data, length, 0, target, targetLength) != -1) return true;
  return retryAfterSendFailure() && sendto(handle, data, length, 0, target, targetLength) != -1;
}

int ASocket::getAvailableBytes() const {
  int available = 0;
  if (ioctl(handle, FIONREAD, &available) == 0) return available;
  handleErrorMessage(nullptr);
  return 0;
}

bool ASocket::restore() {
  if (receiveBufferSize < 0) return true;
  return setReceiveBufferSize(static_cast<unsigned int>(receiveBufferSize));
}

bool ASocket::setReceiveBufferSize(unsigned int bytes) {
  const int size = static_cast<int>(bytes);
  if (setsockopt(handle, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size)) != 0) return false;
  // Remembered only once the system accepted it, so that a refused size does not make a later
  // restore() fail. It is the requested size, which the kernel may round or enlarge.
  receiveBufferSize = size;
  return true;
}

bool ASocket::setSendBufferSize(unsigned int bytes) {
  const int size = static_cast<int>(bytes);
  return setsockopt(handle, SOL_SOCKET, SO_SNDBUF, &size, sizeof(size)) == 0;
}

void ASocket::setBlockingReceiveTimeout(unsigned int microseconds) {
  // The microsecond part must stay below one million: 2500000 becomes 2 s and 500000 µs. A limit
  // of 0 means waiting without end.
  timeval limit{static_cast<time_t>(microseconds / 1000000), static_cast<suseconds_t>(microseconds % 1000000)};
  setsockopt(handle, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
}

bool ASocket::bindWildcard(const sockaddr* address, socklen_t length, int port, bool reuse) {
  // A listener takes its port again while connections of its last run linger. A datagram socket
  // shares its port only when asked to: with address reuse a second receiver (another copy of the
  // program) would bind the port too and silently take the first one's datagrams.
  if (reuse || isStreamSocket(handle)) setSocketOption(handle, SOL_SOCKET, SO_REUSEADDR, 1);
  // Both options have to be set before bind(), which is where the kernel decides whether the port
  // is free.
  if (reuse) setSocketOption(handle, SOL_SOCKET, SO_REUSEPORT, 1);
  reusePort = reuse;
  if (::bind(handle, address, length) != 0) return false;
  boundPort = port;
  return true;
}

bool ASocket::restoreBindingAndBuffer() {
  if (boundPort >= 0 && !bind(boundPort, reusePort)) return false;
  // The qualified call runs the base version; a plain restore() would dispatch to the derived
  // class and recurse if its override calls this method.
  return ASocket::restore();
}
