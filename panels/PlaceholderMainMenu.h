#ifndef VANTREL_PLACEHOLDERMAINMENU_H
#define VANTREL_PLACEHOLDERMAINMENU_H

#include "IMainMenuPanel.h"

class Context;

// Stands in for the main menu until its subsystem is part of the build: it keeps the menu's bars
// free (a bottom bar of one button height, and a top bar of the same height in portrait), draws them
// as plain frames and takes no input, so the pages lie where the menu puts them.
class PlaceholderMainMenu : public IMainMenuPanel {
 public:
  explicit PlaceholderMainMenu(Context* context);

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override;
  bool processEvent(irr::SEvent event) override { return true; }
  std::string getName() override { return "Menu"; }
  void hideMenuWindows() override {}
  void setVisible(bool visible) override { this->visible = visible; }
  int getPageAreaTop() override { return top; }
  int getPageAreaBottom() override { return bottom; }
  void renderAfterGUI() override {}
  void renderInMenuPreview() override {}
  void OnSensorChanged() override {}
  // There is no dialog to open yet: the request is only logged.
  void showAltimeterSettings() override;

  bool isVisible() const { return visible; }

 private:
  Context* context;
  int width;
  int height;
  int top;
  int bottom;
  bool visible = true;
};

#endif
