#ifndef VANTREL_IMETAPROTOCOLHANDLER_H
#define VANTREL_IMETAPROTOCOLHANDLER_H

class ICommunicationEndpoint;

// Runs on a freshly opened connection before any JSON-RPC traffic.
class IMetaProtocolHandler {
 public:
  virtual ~IMetaProtocolHandler() = default;
  // May exchange bytes of its own on the raw connection; false gives the connection up.
  virtual bool tryNegotiate(ICommunicationEndpoint* endpoint) = 0;
  // True carries all further traffic through a compressing stream.
  virtual bool useCompression() const { return false; }
};

#endif
