#ifndef VANTREL_ISOCKET_H
#define VANTREL_ISOCKET_H

#include "ICommunicationEndpoint.h"

class ISocket : public ICommunicationEndpoint {
 public:
  // The two-argument receive never waits: sensors poll it once per frame.
  int recv(char* buffer, unsigned int size) override { return recv(buffer, size, false); }

  virtual int getAvailableBytes() const = 0;
  virtual int recv(char* buffer, unsigned int size, bool blocking) = 0;
  // Binds to the port on every interface.
  virtual bool bind(int port, bool reusePort) = 0;
  // Re-creates the handle and its remembered state after the link was lost.
  virtual bool restore() = 0;
  virtual int getSocketHandle() const = 0;
  virtual bool setReceiveBufferSize(unsigned int bytes) = 0;
  virtual bool setSendBufferSize(unsigned int bytes) = 0;
  // Longest wait of a blocking receive in microseconds; 0 waits without limit.
  virtual void setBlockingReceiveTimeout(unsigned int microseconds) = 0;
};

#endif
