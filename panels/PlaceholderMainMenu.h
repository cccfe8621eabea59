#ifndef VANTREL_PLACEHOLDERMAINMENU_H
#define VANTREL_PLACEHOLDERMAINMENU_H

#include "IMainMenuPanel.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class Context;

// Stands in for the main menu until its subsystem is part of the build: it keeps the menu's bars
// free (a bottom bar of one button height, and a top bar of the same height in portrait), draws them
// as plain frames, so the pages lie where the menu puts them, and offers the screens of other
// subsystems that exist already as named frames at the left of its bottom bar, each opened by a
// click (which it consumes).
class PlaceholderMainMenu : public IMainMenuPanel {
 public:
  // A name and what a click on it opens.
  using Entries = std::vector<std::pair<std::string, std::function<void()>>>;

  explicit PlaceholderMainMenu(Context* context, Entries entries = {});

  void OnPageChange() override {}
  void render(irr::core::rect<int> rect) override;
  bool processEvent(irr::SEvent event) override;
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
  // Where entry i lies on the screen.
  irr::core::rect<int> entryRect(size_t i) const;

 private:
  Context* context;
  int width;
  int height;
  int top;
  int bottom;
  bool visible = true;
  Entries entries;
};

#endif
