#ifndef VANTREL_ICOMMUNICATIONENDPOINT_H
#define VANTREL_ICOMMUNICATIONENDPOINT_H

#include <poll.h>

#include <vector>

// A bidirectional byte stream: sockets, serial links and the compressing stream all look like this.
class ICommunicationEndpoint {
 public:
  virtual ~ICommunicationEndpoint() = default;
  // Bytes placed into the buffer (at most size). 0 or less means nothing was received; an empty
  // link and a lost peer are not told apart.
  virtual int recv(char* buffer, unsigned int size) = 0;
  // True when the bytes were handed to the link.
  virtual bool send(const char* data, unsigned int length) = 0;
  // For a reader that sleeps until the link has something: poll entries that turn ready when recv
  // may deliver (none when the link cannot tell), and the longest such a sleep may last before recv
  // must be called anyway (ms, -1: no limit), as when the link reopens itself on its own time.
  virtual void addWaitHandles(std::vector<pollfd>&) {}
  virtual int lookAgainWithinMs() { return -1; }
};

#endif
