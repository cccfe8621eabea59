#ifndef VANTREL_APANELOPTIONSWINDOW_H
#define VANTREL_APANELOPTIONSWINDOW_H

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

// The window in which the user changes one panel's options: built hidden from its layout to fit the
// screen, filled from the panel each time it opens; while open only its elements hold the user's
// changes, which the panel reads back when OK ("boptOk") or "Apply to all" ("bapplyall") is
// clicked. Cancel ("boptCancel") hides it; Help ("boptHelp") is the panel's. Main thread only.
class APanelOptionsWindow {
 public:
  // What a GUI event meant for the window.
  enum class Action { NONE, HANDLED, HELP, STORE, STORE_FOR_ALL };

  APanelOptionsWindow(const APanelOptionsWindow&) = delete;
  APanelOptionsWindow& operator=(const APanelOptionsWindow&) = delete;

  void hide();
  bool isVisible() const;
  // A button click: Cancel hides the window, a button of the window's own does its part (both
  // HANDLED, no option changes before OK); HELP, STORE and STORE_FOR_ALL are left to the panel. NONE
  // for a button that is not the window's.
  Action buttonClicked(const irr::gui::IGUIElement* caller);

  irr::gui::IGUIWindow* getWindow() const { return window; }
  // The element of the layout id; null when the layout lacks it.
  irr::gui::IGUIElement* getElement(const std::string& id) const;

 protected:
  // The layout file is read by the context's path; Cancel, OK and "Apply to all" take the skin's
  // looks of their roles.
  APanelOptionsWindow(Context* context, const char* layoutPath, int width, int height);
  virtual ~APanelOptionsWindow();

  // Shows the window with Cancel as the back key's button and the focus on it.
  void show();
  // A click on one of the window's own buttons beyond the common four: true when it was one.
  virtual bool ownButtonClicked(const irr::gui::IGUIElement* caller) { return false; }
  // The check box of the id; a missing one reads unticked and takes nothing.
  bool ticked(const char* id) const;
  void tick(const char* id, bool on) const;

  Context* context;
  irr::gui::IGUIWindow* window = nullptr;

 private:
  std::unique_ptr<GUI> layout;
};

#endif
