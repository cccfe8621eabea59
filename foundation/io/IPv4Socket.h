#ifndef VANTREL_IPV4SOCKET_H
#define VANTREL_IPV4SOCKET_H

#include "ASocket.h"

class IPv4Socket : public ASocket {
 public:
  // Binds to INADDR_ANY; a failure is not reported and keeps the remembered port.
  bool bind(int port, bool reusePort) override;
  bool restore() override;
};

#endif
