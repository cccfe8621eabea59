#ifndef VANTREL_ZSOCKET_H
#define VANTREL_ZSOCKET_H

#include "ICommunicationEndpoint.h"

// A byte stream that carries everything through one zlib deflate stream in each direction over
// another endpoint. Every send ends on a sync-flush point, so the peer can read each message as
// soon as it arrives. Both ends must use it: the compressed stream has no framing of its own.
// One thread at a time may send and one at a time may receive.
class ZSocket : public ICommunicationEndpoint {
 public:
  ZSocket(ICommunicationEndpoint* inner, unsigned sendBufferSize, unsigned receiveBufferSize,
          unsigned compressionLevel, bool ownsInner);
  ZSocket(const ZSocket&) = delete;
  ZSocket& operator=(const ZSocket&) = delete;
  ~ZSocket() override;

  // Inflated bytes written to buffer, 0 when none are available, or the inner endpoint's
  // negative result.
  int recv(char* buffer, unsigned size) override;
  // True when every compressed piece was accepted by the inner endpoint.
  bool send(const char* data, unsigned size) override;
  // The wrapped endpoint.
  ICommunicationEndpoint* getInner() const;

 private:
  struct Private;
  Private* p;
};

#endif
