#ifndef VANTREL_PANELPILOTMESSAGES_H
#define VANTREL_PANELPILOTMESSAGES_H

#include "IPilotMessages.h"

#include <functional>

class PanelManager;

// The procedures' lasting warnings in the panel framework's message area, in red. The panels are
// asked for each time: procedures may outlive them at the program's end.
class PanelPilotMessages : public IPilotMessages {
 public:
  explicit PanelPilotMessages(std::function<PanelManager*()> panels) : panels(std::move(panels)) {}
  void showUntilRemoved(const void* owner, const std::string& text) override;
  void showFor(const void* owner, const std::string& text, int durationMs) override;
  void remove(const void* owner) override;

 private:
  std::function<PanelManager*()> panels;
};

#endif
