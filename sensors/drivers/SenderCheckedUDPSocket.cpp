/*
 * Receives UDP datagrams through one of two socket types and hands on those whose sender passes
 * the filter. The constructor creates either v4 or v6 and leaves the other null, even when binding
 * fails, so the methods pick the socket by testing v4. Whether the port was obtained is kept in
 * bound, and addHandleTo leaves out an unbound socket.
 */
#include "SenderCheckedUDPSocket.h"

#include "diagnostics.h"

#include <cerrno>
#include <sys/socket.h>

#include <string>

namespace {

// What the kernel counts beside each datagram's bytes against the receive buffer (some 670 bytes on
// x86-64 Linux), with room to spare.
constexpr unsigned int KERNEL_BYTES_PER_DATAGRAM = 768;

template <typename Socket>
bool bindNew(std::unique_ptr<Socket>& socket, unsigned short port, bool sharePort) {
  socket = std::make_unique<Socket>();
  return socket->bind(port, sharePort);
}

}  // namespace

// The class declares bound after v4 and v6, so both pointers already exist when its initialiser
// fills one of them.
SenderCheckedUDPSocket::SenderCheckedUDPSocket(unsigned short port, const PeerAddressFilter& sender, Family family,
                                               bool sharePort)
    : sender(sender),
      refused("UDP port " + std::to_string(port)),
      bound(family == IPV4_ONLY ? bindNew(v4, port, sharePort) : bindNew(v6, port, sharePort)) {
  if (!bound) diag("UDP port %u cannot be bound: %s\n", static_cast<unsigned>(port), errorText(errno).c_str());
}

int SenderCheckedUDPSocket::recv(char* buffer, unsigned int size) {
  return v4 ? receiveAccepted(*v4, buffer, size) : receiveAccepted(*v6, buffer, size);
}

int SenderCheckedUDPSocket::getSocketHandle() const { return v4 ? v4->getSocketHandle() : v6->getSocketHandle(); }

void SenderCheckedUDPSocket::addHandleTo(std::vector<int>& handles) const {
  if (bound) handles.push_back(getSocketHandle());
}

bool SenderCheckedUDPSocket::send(const char* data, unsigned int length) {
  return v4 ? v4->send(data, length) : v6->send(data, length);
}

bool SenderCheckedUDPSocket::setReceiveBufferSize(unsigned int bytes) {
  return v4 ? v4->setReceiveBufferSize(bytes) : v6->setReceiveBufferSize(bytes);
}

// The kernel may cap the request silently, so the size is read back. Linux reports double the size
// set, to cover its own overhead.
bool SenderCheckedUDPSocket::reserveReceiveBuffer(unsigned int bytes) {
  setReceiveBufferSize(bytes);
  int granted = 0;
  socklen_t length = sizeof granted;
  if (getsockopt(getSocketHandle(), SOL_SOCKET, SO_RCVBUF, &granted, &length) == 0 && granted >= static_cast<int>(bytes))
    return true;
  diag("The UDP receive buffer holds %d bytes, less than the %u its peer needs; the system limit "
       "net.core.rmem_max is lower\n",
       granted, bytes);
  return false;
}

// For 100 datagrams of up to 256 bytes this is 100 * (256 + 768) = 102400.
unsigned int SenderCheckedUDPSocket::oneSecondOf(unsigned int datagramBytes, unsigned int perSecond) {
  return perSecond * (datagramBytes + KERNEL_BYTES_PER_DATAGRAM);
}

template <typename Socket>
int SenderCheckedUDPSocket::receiveAccepted(Socket& socket, char* buffer, unsigned int size) {
  // Without the loop a refused datagram would end the call and hide accepted ones queued behind
  // it. A result of 0 or less ends it before the sender is looked at. Bytes of a refused datagram
  // may remain in buffer, so only the returned length counts.
  for (;;) {
    const int received = socket.recv(buffer, size, false);
    if (received <= 0 || sender.accepts(socket.getLastDatagramAddress().getInternalRepresentation())) return received;
    refused.refuse("a datagram from %s: only %s is accepted",
                   socket.getLastDatagramAddress().getAddressAsString().c_str(), sender.getText().c_str());
  }
}
