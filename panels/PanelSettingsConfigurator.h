#ifndef VANTREL_PANELSETTINGSCONFIGURATOR_H
#define VANTREL_PANELSETTINGSCONFIGURATOR_H

class Context;

// The panel layout editor's place. The editor itself is not part of this build: it opens nothing
// and reports that the layout stayed as it was.
class PanelSettingsConfigurator {
 public:
  explicit PanelSettingsConfigurator(Context* context) {}

  // True when the user confirmed a new layout; never, until the editor exists.
  bool selectPanelSettings();
};

#endif
