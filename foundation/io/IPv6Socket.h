#ifndef VANTREL_IPV6SOCKET_H
#define VANTREL_IPV6SOCKET_H

#include "ASocket.h"

class IPv6Socket : public ASocket {
 public:
  IPv6Socket();
  // Binds to in6addr_any; a failure is not reported and keeps the remembered port.
  bool bind(int port, bool reusePort) override;
  bool restore() override;
  // Whether the socket also takes IPv4 traffic (the IPv6-only option is its negation).
  void setIPv4ReceptionEnabled(bool enabled);

 protected:
  void applyIPv4Reception();

  bool ipv4Reception;
};

#endif
