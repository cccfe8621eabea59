/*
 * Switches the screen between a job's progress page and the normal GUI. The two functions are
 * called as a pair, and each does the half whose argument is given when the other is null.
 */
#include "progressPageAlone.h"

#include "IMainMenu.h"
#include "IPanelDisplay.h"
#include "IProgressOutput.h"

void showProgressPageAlone(IProgressOutput* page, IPanelDisplay* panels) {
  if (page) {
    page->setGUIVisible(true);
    page->hideOtherGUI();
  }
  if (!panels) return;
  panels->hideAllPanelGUI();
  if (IMainMenu* menu = panels->getMainMenu()) {
    menu->hideMenuWindows();
    menu->setVisible(false);
  }
}

void endProgressPageAlone(IProgressOutput* page, IPanelDisplay* panels) {
  if (panels) {
    if (IMainMenu* menu = panels->getMainMenu()) menu->setVisible(true);
  }
  if (page) {
    page->setGUIVisible(false);
    page->showOtherGUI();
  }
}
