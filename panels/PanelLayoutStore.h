#ifndef VANTREL_PANELLAYOUTSTORE_H
#define VANTREL_PANELLAYOUTSTORE_H

#include "IPanelConfiguration.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class Context;
class IPanelPages;
class IPanelReload;

// The stored layout of data/config.ini as the panel manager exchanges and writes it back: the layout
// text of the user-data sync, the loaded panels' options written into it, and the flying profile
// the next loads apply. After a change it has the panels made anew.
class PanelLayoutStore final : public IPanelConfiguration {
 public:
  // pages: whose loaded panels write their options; reload: makes the panels anew from what was
  // written; storeProfile: stores the profile without asking, nothing when empty.
  PanelLayoutStore(Context* context, const IPanelPages& pages, IPanelReload& reload,
                   std::function<void(Context*, int)> storeProfile);

  // The layout text (PanelCount and the panel sections) of data/config.ini on disk.
  std::string extractPanelConfig() const;
  // Replaces the layout of data/config.ini by a layout text and reloads the panels. A text that is
  // not a whole layout is refused with a message, and then data/config.ini and the panels stay.
  bool setPanelConfig(const std::string& text);
  bool applyToConfiguration(const std::vector<std::pair<std::string, std::string>>& conditions,
                            const std::function<void(IniFile*, const std::string&)>& apply, bool reload) override;
  bool applyToConfiguration() override;
  void setProfilePreference(IPanel::OptimizedSettings profile) override;

 private:
  std::string configPath() const;

  Context* context;
  const IPanelPages& pages;
  IPanelReload& reload;
  std::function<void(Context*, int)> storeProfile;
};

#endif
