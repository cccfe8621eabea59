#ifndef VANTREL_IPANELDISPLAY_H
#define VANTREL_IPANELDISPLAY_H

class IMainMenu;

// The panels' GUI and the main menu, which a long job hides while its progress page is shown.
class IPanelDisplay {
 public:
  virtual ~IPanelDisplay() = default;
  // Tells every panel to hide its GUI.
  virtual void hideAllPanelGUI() = 0;
  // Null while there is no main menu.
  virtual IMainMenu* getMainMenu() = 0;
};

#endif
