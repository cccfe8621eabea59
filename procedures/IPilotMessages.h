#ifndef VANTREL_IPILOTMESSAGES_H
#define VANTREL_IPILOTMESSAGES_H

#include <string>

// The message area as the procedures use it: red warnings that stay until their owner takes them
// back or for a time. One message per owner key; a later one replaces it.
class IPilotMessages {
 public:
  virtual ~IPilotMessages() = default;
  virtual void showUntilRemoved(const void* owner, const std::string& text) = 0;
  // UTF-8 text, shown for durationMs milliseconds.
  virtual void showFor(const void* owner, const std::string& text, int durationMs) = 0;
  // Nothing happens for an owner without a message.
  virtual void remove(const void* owner) = 0;
};

#endif
