#ifndef VANTREL_OUTSIDECANCELWINDOW_H
#define VANTREL_OUTSIDECANCELWINDOW_H

#include <IGUIWindow.h>

// Makes a window dismissable by clicking beside it: an invisible full-screen window that adopts
// the given window as its child. A left-button release outside that window (its border counts as
// inside) tells the parent EGET_MESSAGEBOX_NO, the outside-cancel window as caller, and removes
// both windows. Only where the release happens counts.
class OutsideCancelWindow : public irr::gui::IGUIWindow {
 public:
  // The window must not be null; it is taken from its former parent and keeps its rectangle. The
  // GUI root holds the only reference to the new window.
  OutsideCancelWindow(irr::gui::IGUIEnvironment* environment, irr::gui::IGUIWindow* window, irr::s32 id);
  ~OutsideCancelWindow() override;
  OutsideCancelWindow(const OutsideCancelWindow&) = delete;
  OutsideCancelWindow& operator=(const OutsideCancelWindow&) = delete;

  bool OnEvent(const irr::SEvent& event) override;

  irr::gui::IGUIWindow* getWrappedWindow() const { return window; }

  // The window operations are those of the wrapped window.
  irr::gui::IGUIButton* getCloseButton() const override;
  irr::gui::IGUIButton* getMinimizeButton() const override;
  irr::gui::IGUIButton* getMaximizeButton() const override;
  bool isDraggable() const override;
  void setDraggable(bool draggable) override;
  void setDrawBackground(bool draw) override;
  bool getDrawBackground() const override;
  void setDrawTitlebar(bool draw) override;
  bool getDrawTitlebar() const override;
  irr::core::rect<irr::s32> getClientRect() const override;

 private:
  bool isCancelRelease(const irr::SEvent& event) const;
  void cancel();

  irr::gui::IGUIWindow* window;
};

#endif
