#ifndef VANTREL_MAPOPTIONSWINDOW_H
#define VANTREL_MAPOPTIONSWINDOW_H

#include "APanelOptionsWindow.h"
#include "MapPanelOptions.h"

#include <string>

class Context;
namespace irr {
namespace gui {
class IGUIComboBox;
class IGUIElement;
class IGUIStaticText;
}  // namespace gui
}  // namespace irr

// The window in which the user changes one map panel's options, from its layout
// (media/GUI/2dmapoptions.gui, or its portrait variant). Its text size buttons change the shown
// size. Dependent check boxes are shown only while what they refine is ticked; hidden ones keep
// their state and are stored like the others.
class MapOptionsWindow : public APanelOptionsWindow {
 public:
  // The window fits the screen of width by height pixels, centred.
  MapOptionsWindow(Context* context, int width, int height);

  // Shows the window with the options, Cancel as the back key's button and the focus on it.
  void open(const MapPanelOptions& options);
  // Shows and hides the dependent check boxes by what is ticked.
  void applyVisibility();
  // The options the elements hold.
  MapPanelOptions read() const;

  // "125%" for 1.25: the size as a whole percentage, halves away from zero.
  static std::wstring percentText(float textSize);
  // The percentage after a text size button: 10 points down or up, never below 10.
  static int steppedPercent(int percent, bool up);

 private:
  bool ownButtonClicked(const irr::gui::IGUIElement* caller) override;
  void load(const MapPanelOptions& options);
  void showIf(const char* id, bool shown) const;
  int leadingInt(const char* id) const;

  irr::gui::IGUIElement* minusButton = nullptr;
  irr::gui::IGUIElement* plusButton = nullptr;
  irr::gui::IGUIStaticText* currentTextSize = nullptr;
  irr::gui::IGUIComboBox* background = nullptr;
};

#endif
