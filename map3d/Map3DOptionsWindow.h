#ifndef VANTREL_MAP3DOPTIONSWINDOW_H
#define VANTREL_MAP3DOPTIONSWINDOW_H

#include "Map3DOptions.h"

#include <memory>
#include <string>

class Context;
class GUI;
namespace irr {
namespace gui {
class IGUIElement;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// What the options window of the 3D view edits: the filter with the tunnel and the two read-outs.
struct Map3DShownOptions {
  Map3DFilter filter;
  bool renderTrueMagHeading = false;
  bool renderTrueAirspeed = true;
};

// The window in which the user changes what one 3D view shows. Built hidden from its layout
// (media/GUI/3dmapoptions.gui), filled from the view each time it opens; the view reads it back on
// OK or "Apply to all". Main thread only.
class Map3DOptionsWindow {
 public:
  enum class Action { NONE, CANCEL, HELP, STORE, STORE_FOR_ALL };

  // The window fits the screen of width by height pixels.
  Map3DOptionsWindow(Context* context, int width, int height);
  ~Map3DOptionsWindow();
  Map3DOptionsWindow(const Map3DOptionsWindow&) = delete;
  Map3DOptionsWindow& operator=(const Map3DOptionsWindow&) = delete;

  // Shows the window with the options, Cancel as the back key's button and the focus on it.
  void open(const Map3DShownOptions& options);
  void hide();
  bool isVisible() const;
  // Which of the window's buttons the caller is; Cancel also hides the window.
  Action buttonClicked(const irr::gui::IGUIElement* caller);
  Map3DShownOptions read() const;

  // The element of the layout id; null when the layout lacks it.
  irr::gui::IGUIElement* getElement(const std::string& id) const;

 private:
  bool ticked(const char* id) const;
  void tick(const char* id, bool on) const;

  Context* context;
  irr::gui::IGUIWindow* window = nullptr;
  std::unique_ptr<GUI> layout;
};

#endif
