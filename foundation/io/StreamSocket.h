#ifndef VANTREL_STREAMSOCKET_H
#define VANTREL_STREAMSOCKET_H

#include <netinet/in.h>
#include <sys/socket.h>

// Connects within the time-out. 0 when connected, -1 on time-out or failure, otherwise the
// connection's error number. The handle is left in blocking mode.
int connectWithTimeout(int handle, unsigned int timeoutMs, const sockaddr* address, socklen_t length);

// Waits up to the time-out for a connection on the listener and accepts it; the peer's address
// structure is written when peer is not null. The new handle, or -1.
int acceptWithTimeout(int listener, unsigned int timeoutMs, sockaddr* peer, socklen_t length);

// Gives a fresh stream handle its role again: a client connection (connectTimeoutMs >= 0) or a
// listener (backlog >= 0). False when that fails.
bool resumeStreamRole(int handle, const sockaddr* peer, socklen_t peerLength, int connectTimeoutMs, int backlog);

// The TCP part shared by IPv4TCPSocket and IPv6TCPSocket (Self): a client connection or a listener,
// never both; restore() re-creates that role.
template <class Self, class Base, class Address, int FAMILY>
class StreamSocket : public Base {
 public:
  // Bound (when a port is remembered) before it connects or listens, so that a listener keeps its port.
  bool restore() override {
    this->closeHandle();
    this->handle = socket(FAMILY, SOCK_STREAM, IPPROTO_TCP);
    if (this->handle < 0 || !Base::restore()) return false;
    return resumeStreamRole(this->handle, rawAddress(peer), sizeof(peer.getInternalRepresentation()), connectTimeout,
                            backlog);
  }

  bool listen(int wantedBacklog) {
    if (::listen(this->handle, wantedBacklog) != 0) return false;
    backlog = wantedBacklog;
    connectTimeout = -1;
    return true;
  }

  // A new socket for the next connection within the time-out, else null. The peer's address is
  // written when from is not null.
  Self* accept(unsigned int timeoutMs, Address* from) {
    sockaddr* address = from ? reinterpret_cast<sockaddr*>(&from->getInternalRepresentation()) : nullptr;
    const int accepted =
        acceptWithTimeout(this->getSocketHandle(), timeoutMs, address, sizeof(peer.getInternalRepresentation()));
    return accepted < 0 ? nullptr : new Self(accepted);
  }

  bool connect(const Address& to, unsigned int timeoutMs) {
    if (connectWithTimeout(this->handle, timeoutMs, rawAddress(to), sizeof(to.getInternalRepresentation())) != 0)
      return false;
    connectTimeout = static_cast<int>(timeoutMs);
    peer = to;
    backlog = -1;
    return true;
  }

 protected:
  explicit StreamSocket(int connectedHandle) : connectTimeout(-1), backlog(-1) { this->handle = connectedHandle; }

 private:
  static const sockaddr* rawAddress(const Address& address) {
    return reinterpret_cast<const sockaddr*>(&address.getInternalRepresentation());
  }

  int connectTimeout;  // of the last successful connect; -1 when not a client connection
  Address peer;
  int backlog;  // of the last successful listen; -1 when not a listener
};

#endif
