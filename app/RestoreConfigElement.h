#ifndef VANTREL_RESTORECONFIGELEMENT_H
#define VANTREL_RESTORECONFIGELEMENT_H

#include <IGUIElement.h>

#include <functional>
#include <memory>

class Context;
class GUI;
namespace irr {
namespace gui {
class IGUIButton;
class IGUICheckBox;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// Offers to restore the standard configuration: after an update at start-up, or on request from
// the main menu. It reports the answer once and removes itself: 0 cancel, 4 remind me later, and for
// restore 1 when the aircraft profiles and 2 when the panel layout are to be restored (summed). A
// change of the screen size closes it at the next event without an answer. The GUI tree owns it.
class RestoreConfigElement : public irr::gui::IGUIElement {
 public:
  RestoreConfigElement(Context* context, bool afterUpdate, const std::function<void(int)>& callback);
  ~RestoreConfigElement() override;

  bool OnEvent(const irr::SEvent& event) override;
  void OnPostRender(irr::u32 timeMs) override;

  // Called once when the offer goes, whether answered or not, so that whoever waits for it (the
  // start-up) is never left waiting.
  void setClosedCallback(const std::function<void()>& closed) { onClosed = closed; }

  irr::gui::IGUIWindow* getWindow() const { return window; }
  irr::gui::IGUIButton* getRestoreButton() const { return restoreButton; }
  irr::gui::IGUIButton* getRemindButton() const { return remindButton; }
  irr::gui::IGUIButton* getCancelButton() const { return cancelButton; }
  irr::gui::IGUICheckBox* getAircraftBox() const { return aircraftBox; }
  irr::gui::IGUICheckBox* getPanelBox() const { return panelBox; }
  irr::gui::IGUIElement* getTitle() const { return title; }

 private:
  // True when the event was a click on one of the three buttons (the element is gone then).
  bool answerClick(const irr::SEvent& event);
  void answer(int value);

  Context* context;
  irr::u32 screenWidth;
  irr::u32 screenHeight;
  bool screenChanged = false;
  std::unique_ptr<GUI> layout;
  irr::gui::IGUIWindow* window = nullptr;
  irr::gui::IGUIElement* title = nullptr;
  irr::gui::IGUICheckBox* aircraftBox = nullptr;
  irr::gui::IGUICheckBox* panelBox = nullptr;
  irr::gui::IGUIButton* restoreButton = nullptr;
  irr::gui::IGUIButton* remindButton = nullptr;
  irr::gui::IGUIButton* cancelButton = nullptr;
  std::function<void(int)> callback;
  std::function<void()> onClosed;
};

#endif
