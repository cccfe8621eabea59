#ifndef VANTREL_ICOMMUNICATIONENDPOINT_H
#define VANTREL_ICOMMUNICATIONENDPOINT_H

// A bidirectional byte stream: sockets, serial links and the compressing stream all look like this.
class ICommunicationEndpoint {
 public:
  virtual ~ICommunicationEndpoint() = default;
  // Bytes placed into the buffer (at most size). 0 or less means nothing was received; an empty
  // link and a lost peer are not told apart.
  virtual int recv(char* buffer, unsigned int size) = 0;
  // True when the bytes were handed to the link.
  virtual bool send(const char* data, unsigned int length) = 0;
};

#endif
