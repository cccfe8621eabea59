#ifndef VANTREL_PANELPILOTMESSAGES_H
#define VANTREL_PANELPILOTMESSAGES_H

#include "IPilotMessages.h"

#include <functional>

class IPanelMessages;

// The procedures' lasting warnings in the panel framework's message area, in red. The area is asked
// for each time: procedures may outlive it at the program's end.
class PanelPilotMessages : public IPilotMessages {
 public:
  explicit PanelPilotMessages(std::function<IPanelMessages*()> messages) : messages(std::move(messages)) {}
  void showUntilRemoved(const void* owner, const std::string& text) override;
  void showFor(const void* owner, const std::string& text, int durationMs) override;
  void remove(const void* owner) override;

 private:
  std::function<IPanelMessages*()> messages;
};

#endif
