#ifndef VANTREL_IPANELCONFIGURATION_H
#define VANTREL_IPANELCONFIGURATION_H

#include "IPanel.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class IniFile;

// The stored layout as a panel's options window changes it: the flying profile the next loads
// apply, and the panels' options written into data/config.ini.
class IPanelConfiguration {
 public:
  // Stores the flying profile that the next loads apply, without asking.
  virtual void setProfilePreference(IPanel::OptimizedSettings profile) = 0;
  // Writes every loaded panel's current options into data/config.ini, calls apply for each section
  // meeting all conditions, saves the file and with reload rebuilds the panels (the caller may be
  // among those deleted). A file that cannot be saved is told to the user, nothing is reloaded, and
  // the result is false.
  virtual bool applyToConfiguration(const std::vector<std::pair<std::string, std::string>>& conditions,
                                    const std::function<void(IniFile*, const std::string&)>& apply, bool reload) = 0;
  virtual bool applyToConfiguration() = 0;

 protected:
  ~IPanelConfiguration() = default;
};

#endif
