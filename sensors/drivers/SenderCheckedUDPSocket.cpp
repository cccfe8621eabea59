#include "SenderCheckedUDPSocket.h"

#include "diagnostics.h"

SenderCheckedUDPSocket::SenderCheckedUDPSocket(unsigned short port, const PeerAddressFilter& sender)
    : sender(sender), bound(socket.bind(port, true)) {
  if (!bound) diag("UDP port %u cannot be bound\n", static_cast<unsigned>(port));
}

int SenderCheckedUDPSocket::recv(char* buffer, unsigned int size) {
  for (;;) {
    const int received = socket.recv(buffer, size, false);
    if (received <= 0 || sender.accepts(socket.getLastDatagramAddress().getInternalRepresentation()))
      return received;
    if (!refusalReported)
      diag("Datagrams from %s are refused: only %s is accepted\n",
           socket.getLastDatagramAddress().getAddressAsString().c_str(), sender.getText().c_str());
    refusalReported = true;
  }
}
