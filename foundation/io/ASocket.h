#ifndef VANTREL_ASOCKET_H
#define VANTREL_ASOCKET_H

#include "ISocket.h"

#include <sys/socket.h>
#include <sys/types.h>

// Common base of the sockets: owns the handle and remembers what restore() has to set up again.
class ASocket : public ISocket {
 public:
  ASocket();
  ~ASocket() override;
  ASocket(const ASocket&) = delete;
  ASocket& operator=(const ASocket&) = delete;

  using ISocket::recv;
  // Stream send; a closed peer never raises SIGPIPE.
  bool send(const char* data, unsigned int length) override;
  int getAvailableBytes() const override;
  // Stream receive: 0 both for no data and for a peer that closed the connection.
  int recv(char* buffer, unsigned int size, bool blocking) override;
  bool restore() override;
  int getSocketHandle() const override { return handle; }
  bool setReceiveBufferSize(unsigned int bytes) override;
  bool setSendBufferSize(unsigned int bytes) override;
  void setBlockingReceiveTimeout(unsigned int microseconds) override;

  // Restores once while restoring is allowed; a failed restore stops every later attempt.
  bool tryRestoreOnce();

  // errno values that a receive turns into 0 without a report.
  enum QuietError { QUIET_AGAIN = 1, QUIET_RESET = 2, QUIET_UNREACHABLE = 4 };

 protected:

  // For a failure with ENOTCONN: restores when allowed; true when the call should be repeated.
  // errno is kept when no repetition follows.
  bool restoreAfterLoss();
  // The result of a receive call: the count, or 0 (reporting failures outside the quiet set).
  int receiveResult(ssize_t result, int quietErrors) const;
  // After a failed send: reports it, or restores for ENOTCONN; true when the send should be repeated.
  bool retryAfterSendFailure();

  // recvfrom that stores the sender into the given structure when at least minimumToRecord bytes came.
  int receiveDatagram(char* buffer, unsigned int size, bool blocking, void* sender, socklen_t senderLength,
                      ssize_t minimumToRecord, int quietErrors);
  bool sendDatagram(const char* data, unsigned int length, const sockaddr* target, socklen_t targetLength);

  // Binds to the wildcard address given in the structure and remembers port and reuse flag.
  bool bindWildcard(const sockaddr* address, socklen_t length, int port, bool reuse);
  // The restore steps every socket shares: bind the remembered port again, then the buffer size.
  bool restoreBindingAndBuffer();
  void closeHandle();

  int handle;
  bool restoreAllowed;
  int receiveBufferSize;
  int boundPort;
  bool reusePort;

 private:
  static bool isQuiet(int error, int quietErrors);
  ssize_t sendStream(const char* data, unsigned int length);
  ssize_t receiveFrom(char* buffer, unsigned int size, bool blocking, void* sender, socklen_t senderLength,
                      ssize_t minimumToRecord);
};

#endif
