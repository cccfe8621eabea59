#ifndef VANTREL_PANELLAYOUTSTORE_H
#define VANTREL_PANELLAYOUTSTORE_H

#include "IPanelConfiguration.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class Context;
class IPanelReload;
class PageLayout;

// The stored layout of data/config.ini as the panel manager exchanges and writes it back: the layout
// text of the user-data sync, the loaded panels' options written into it, and the flying profile
// the next loads apply. After a change it makes the panels anew through the manager.
class PanelLayoutStore final : public IPanelConfiguration {
 public:
  // rebuild: the manager's rebuild for the written configuration (as after a screen change);
  // storeProfile: stores the profile without asking, nothing when empty.
  PanelLayoutStore(Context* context, const PageLayout& layout, IPanelReload& reload,
                   std::function<void(IniFile* config)> rebuild, std::function<void(Context*, int)> storeProfile);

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
  const PageLayout& layout;
  IPanelReload& reload;
  std::function<void(IniFile*)> rebuild;
  std::function<void(Context*, int)> storeProfile;
};

#endif
