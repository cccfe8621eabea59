#ifndef VANTREL_IMAINMENUPANEL_H
#define VANTREL_IMAINMENUPANEL_H

#include "IMainMenu.h"
#include "IPanel.h"

// The main menu as the panel manager drives it: a panel that no factory makes, with button bars at
// the screen's edges between which the pages lie. The panel manager makes one with every load.
class IMainMenuPanel : public IPanel, public IMainMenu {
 public:
  // The page area runs from the top to the bottom, full width: the top bar's height (0 where
  // there is none) and the top of the bottom bar.
  virtual int getPageAreaTop() = 0;
  virtual int getPageAreaBottom() = 0;
  // The menu's top layer, drawn after the engine's GUI; render() draws its background layer.
  virtual void renderAfterGUI() = 0;
  // The menu's page preview, where no window covers it.
  virtual void renderInMenuPreview() = 0;
  // The sensors were loaded anew.
  virtual void OnSensorChanged() = 0;
  // Opens the menu's altimeter-setting dialog.
  virtual void showAltimeterSettings() = 0;
  // Shows the replay's controls when hidden, hides them when shown.
  virtual void showPlaybackGUI() {}
};

#endif
