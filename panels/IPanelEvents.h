#ifndef VANTREL_IPANELEVENTS_H
#define VANTREL_IPANELEVENTS_H

#include "IPanel.h"

#include <string>
#include <unordered_map>

// Events and settings handed to every loaded panel (or those of the current page).
class IPanelEvents {
 public:
  virtual void emitPanelEvent(const std::string& name, const std::unordered_map<std::string, std::string>& params,
                              bool currentPageOnly) = 0;
  virtual void applyOptimizedSettings(IPanel::OptimizedSettings settings) = 0;
  virtual void requestNorthTrackUpChange(bool northUp) = 0;

 protected:
  ~IPanelEvents() = default;
};

#endif
