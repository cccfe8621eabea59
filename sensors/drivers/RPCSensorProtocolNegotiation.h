#ifndef VANTREL_RPCSENSORPROTOCOLNEGOTIATION_H
#define VANTREL_RPCSENSORPROTOCOLNEGOTIATION_H

#include "IMetaProtocolHandler.h"

// How a network sensor's connection starts: without a negotiation of its own, compressed from the
// first byte in both directions.
class RPCSensorProtocolNegotiation : public IMetaProtocolHandler {
 public:
  bool tryNegotiate(ICommunicationEndpoint* endpoint) override { return true; }
  bool useCompression() const override { return true; }
};

#endif
