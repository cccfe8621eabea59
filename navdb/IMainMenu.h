#ifndef VANTREL_IMAINMENU_H
#define VANTREL_IMAINMENU_H

// The main menu as long jobs that take over the screen see it.
class IMainMenu {
 public:
  virtual ~IMainMenu() = default;
  // Closes every open window of the menu.
  virtual void hideMenuWindows() = 0;
  // Shows or hides the menu bar and its windows.
  virtual void setVisible(bool visible) = 0;
};

#endif
