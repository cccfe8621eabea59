#ifndef VANTREL_PROCEDUREDIALOGLOOP_H
#define VANTREL_PROCEDUREDIALOGLOOP_H

#include <IEventReceiver.h>
#include <rect.h>

#include <functional>
#include <string>

class Context;
class IModalForms;
class IPageFrame;
namespace irr {
namespace gui {
class IGUIButton;
class IGUIElement;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// The modal loop of the procedures' full-screen dialogs: while the device runs, the window is kept
// over the screen, every queued event goes to the panels and then, when it is a GUI event, to the
// dialog; the system step runs (the sensors and the flight plan go on in it); and a frame is drawn
// on grey with the GUI, the panels' overlay and the on-screen keyboard. The back key presses the
// dialog's Back button. A change of the screen closes the dialog, unless it is built anew for the
// new screen. Main thread only.
class ProcedureDialogLoop {
 public:
  // What the dialog's handler answers to keep the dialog open.
  static constexpr int GO_ON = -1;
  // A dialog built for the new screen: its window, the rectangle it covers and its Back button.
  struct Rebuilt {
    irr::gui::IGUIWindow* window = nullptr;
    irr::core::rect<int> screen;
    irr::gui::IGUIButton* back = nullptr;
  };

  // Each of pages (which take the events and draw the layer above the GUI) and forms (the manual)
  // may be null.
  ProcedureDialogLoop(Context* context, IPageFrame* pages, IModalForms* forms)
      : context(context), pages(pages), forms(forms) {}

  // Shows the window and runs until the handler answers something other than GO_ON, which is
  // returned; the device stopping or a screen change (pending or applied) return closed. The window
  // is hidden again and the former back button restored. drawOverGUI draws into each frame after
  // the GUI (a preview). With rebuild, an applied screen change builds the dialog anew (the old
  // window is gone then) and it goes on, shown and focused, closing only when the rebuild gives no
  // window; a pending change closes it only while a set-up holds the resize lock. The rebuild is
  // handed the dialog's element that had the focus while the change was pending (null for none):
  // applying the change lays the pages out anew and moves the focus.
  int run(irr::gui::IGUIWindow* window, const irr::core::rect<int>& screen, irr::gui::IGUIButton* back,
          const std::function<int(const irr::SEvent::SGUIEvent&)>& onGUIEvent, int closed,
          const std::function<void()>& drawOverGUI = nullptr,
          const std::function<Rebuilt(irr::gui::IGUIElement* focus)>& rebuild = nullptr);
  // Shows the manual's page (a file of the manual's folder) until the pilot leaves it.
  void showHelp(const std::string& page);
  // For a dialog that leaves part of the screen to the panels: they are drawn under it on the skin's
  // background and take none of its events (no panel control reaches past the open dialog).
  void showPanelsBehind() { panelsBehind = true; }
  // What gives the focus to the element the pilot types into first when the dialog opens; without
  // it the window takes the focus.
  void focusOnOpening(std::function<void()> focus) { openingFocus = std::move(focus); }

 private:
  void drawFrame(const std::function<void()>& drawOverGUI);
  void hide(irr::gui::IGUIWindow* window);

  Context* context;
  IPageFrame* pages;
  IModalForms* forms;
  bool panelsBehind = false;
  std::function<void()> openingFocus;
};

#endif
