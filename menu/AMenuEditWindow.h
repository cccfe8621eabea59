#ifndef VANTREL_AMENUEDITWINDOW_H
#define VANTREL_AMENUEDITWINDOW_H

#include <IEventReceiver.h>
#include <rect.h>

#include <functional>

class CMBox;
class Context;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// What the menu's editing windows share: a draggable frameless window, kept for the menu's life and
// only shown and hidden, whose Remove button asks its question before anything goes and whose Help
// button shows the window's help page. The answer to the question comes back as an event, which the
// window takes with pendingbox::answer(event, removal).
class AMenuEditWindow {
 public:
  AMenuEditWindow(const AMenuEditWindow&) = delete;
  AMenuEditWindow& operator=(const AMenuEditWindow&) = delete;

  irr::gui::IGUIWindow* getWindow() const { return window; }
  CMBox* getRemovalBox() const { return removal; }

 protected:
  // The window over the area, hidden; question: what Remove asks.
  AMenuEditWindow(Context* context, const irr::core::rect<int>& area, const wchar_t* question);
  // Takes an open question and the window from the GUI.
  virtual ~AMenuEditWindow();

  // Whether there is anything Remove could take now; without, it asks nothing.
  virtual bool hasRemovable() const { return true; }
  // A click on Remove asks the question, one on Help shows the page; result is what showHelp gives
  // (false: the screen was rebuilt meanwhile). True when the click was on one of the two.
  bool handleRemoveOrHelp(const irr::SEvent::SGUIEvent& event, const std::function<bool()>& showHelp, bool& result);

  Context* context;
  irr::gui::IGUIWindow* window;
  irr::gui::IGUIButton* help = nullptr;
  irr::gui::IGUIButton* remove = nullptr;
  CMBox* removal = nullptr;

 private:
  const wchar_t* question;
};

#endif
