#ifndef VANTREL_MAPOPTIONSWINDOW_H
#define VANTREL_MAPOPTIONSWINDOW_H

#include "MapPanelOptions.h"

#include <memory>
#include <string>

class Context;
class GUI;
namespace irr {
namespace gui {
class IGUIButton;
class IGUICheckBox;
class IGUIComboBox;
class IGUIEditBox;
class IGUIElement;
class IGUIStaticText;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The window in which the user changes one map panel's options. It is built hidden from its layout
// (media/GUI/2dmapoptions.gui, or its portrait variant) and filled from the panel's options each
// time it opens; while open only its elements hold the user's changes, which the panel reads back
// when OK or "Apply to all" is clicked. Dependent check boxes are shown only while what they refine
// is ticked; hidden ones keep their state and are stored like the others. Main thread only.
class MapOptionsWindow {
 public:
  // What a GUI event meant for the window.
  enum class Action { NONE, HANDLED, HELP, STORE, STORE_FOR_ALL };

  // The window fits the screen of width by height pixels, centred.
  MapOptionsWindow(Context* context, int width, int height);
  ~MapOptionsWindow();
  MapOptionsWindow(const MapOptionsWindow&) = delete;
  MapOptionsWindow& operator=(const MapOptionsWindow&) = delete;

  // Shows the window with the options, Cancel as the back key's button and the focus on it.
  void open(const MapPanelOptions& options);
  void hide();
  bool isVisible() const;
  // A button click: Cancel hides the window, the text size buttons change the shown size (no
  // option changes before OK); HELP, STORE and STORE_FOR_ALL are left to the panel. NONE for a
  // button that is not the window's.
  Action buttonClicked(const irr::gui::IGUIElement* caller);
  // Shows and hides the dependent check boxes by what is ticked.
  void applyVisibility();
  // The options the elements hold.
  MapPanelOptions read() const;

  irr::gui::IGUIWindow* getWindow() const { return window; }
  // The element of the layout id; null when the layout lacks it.
  irr::gui::IGUIElement* getElement(const std::string& id) const;

  // "125%" for 1.25: the size as a whole percentage, halves away from zero.
  static std::wstring percentText(float textSize);
  // The percentage after a text size button: 10 points down or up, never below 10.
  static int steppedPercent(int percent, bool up);

 private:
  void load(const MapPanelOptions& options);
  bool ticked(const char* id) const;
  void showIf(const char* id, bool shown) const;
  int leadingInt(const char* id) const;

  Context* context;
  irr::gui::IGUIWindow* window = nullptr;
  std::unique_ptr<GUI> layout;
  irr::gui::IGUIElement* cancelButton = nullptr;
  irr::gui::IGUIElement* helpButton = nullptr;
  irr::gui::IGUIElement* okButton = nullptr;
  irr::gui::IGUIElement* applyAllButton = nullptr;
  irr::gui::IGUIElement* minusButton = nullptr;
  irr::gui::IGUIElement* plusButton = nullptr;
  irr::gui::IGUIStaticText* currentTextSize = nullptr;
  irr::gui::IGUIComboBox* background = nullptr;
};

#endif
