#ifndef VANTREL_IPILOTMESSAGES_H
#define VANTREL_IPILOTMESSAGES_H

#include <string>

// The message area as the procedures use it: red warnings that stay until their owner takes them
// back. One message per owner key; a later one replaces it.
class IPilotMessages {
 public:
  virtual ~IPilotMessages() = default;
  virtual void showUntilRemoved(const void* owner, const std::string& text) = 0;
  // Nothing happens for an owner without a message.
  virtual void remove(const void* owner) = 0;
};

#endif
