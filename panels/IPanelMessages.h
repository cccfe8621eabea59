#ifndef VANTREL_IPANELMESSAGES_H
#define VANTREL_IPANELMESSAGES_H

#include <string>

// The timed messages of the panel message area: one message per owner key (a new one replaces
// it), what the area accepts while a screen is open, and the y ranges it keeps clear of.
class IPanelMessages {
 public:
  // Colour classes of timed messages; a higher class is more urgent.
  enum MESSAGECOLOR : int { GREEN = 0, GREY = 1, YELLOW = 2, RED = 3 };

  // durationMs -1: the message stays until it is removed.
  virtual void setMessage(void* owner, std::wstring text, MESSAGECOLOR colour, int durationMs) = 0;
  virtual void setMessage(void* owner, std::string text, MESSAGECOLOR colour, int durationMs) = 0;
  virtual void removeMessage(void* owner) = 0;
  // While not accepting, new messages are dropped.
  virtual void setAcceptMessagesEnabled(bool enabled) = 0;
  virtual bool isAcceptMessagesEnabled() const = 0;
  // Set by modal dialogs of other subsystems while they are open: nothing is shown meanwhile.
  virtual void setMessagesBlocked(bool blocked) = 0;
  // The y range a screen's own controls take; the message box moves out of it.
  virtual void updateNonMessageYArea(int top, int bottom) = 0;
  virtual void clearNonMessageYArea() = 0;

 protected:
  ~IPanelMessages() = default;
};

#endif
