#ifndef VANTREL_CMBOX_H
#define VANTREL_CMBOX_H

#include <IGUIElement.h>

#include <functional>
#include <string>

namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIButton;
class IGUIFont;
class IGUIScrollBar;
class IGUIStaticText;
class IGUIWindow;
}  // namespace gui
namespace video {
class IVideoDriver;
}
}  // namespace irr

// The program's message box: a text and up to two buttons in a borderless window centred on the
// screen, in front of everything and, when modal, blocking the rest of the GUI. The box is laid out
// for the skin's font and again whenever the skin gets another one (a box of the start-up is made
// before the program's fonts are loaded); a text taller than the screen allows scrolls beside a bar,
// by the bar or the mouse wheel. It belongs to the
// GUI root from construction on (the creator keeps a plain pointer) and deletes itself when it
// closes: by one of its buttons, by the back key, or at the first event after the screen size
// changed. Each button tells the application through the engine's message-box event (caller the
// box, element the button) and then runs its callback, while the box is hidden but not yet gone.
class CMBox : public irr::gui::IGUIElement {
 public:
  // widthRatio, heightRatio: the window's largest share of the screen. positiveText: null for no
  // buttons at all; negativeText: null for a single, centred positive button.
  CMBox(irr::IrrlichtDevice* device, std::wstring text, irr::f32 widthRatio, irr::f32 heightRatio,
        const wchar_t* positiveText, const wchar_t* negativeText, irr::s32 positiveId, irr::s32 negativeId,
        bool modal, irr::gui::EGUI_ALIGNMENT horizontalAlignment, irr::gui::EGUI_ALIGNMENT verticalAlignment);

  bool OnEvent(const irr::SEvent& event) override;
  // Lays the box out anew when the skin's font changed, then draws it.
  void draw() override;
  // Keeps the window on screen and notices a change of the screen size.
  void OnPostRender(irr::u32 timeMs) override;

  void setPositiveCallback(const std::function<void()>& callback) { positiveCallback = callback; }
  void setNegativeCallback(const std::function<void()>& callback) { negativeCallback = callback; }
  void setCloseOnScreenResize(bool close) { closeOnScreenResize = close; }

  // Close the box as if the button had been pressed; the box is gone afterwards.
  void OnPositive();
  void OnNegative();

  irr::gui::IGUIWindow* getWindow() const { return window; }
  irr::gui::IGUIStaticText* getTextElement() const { return textElement; }
  irr::gui::IGUIButton* getPositiveButton() const { return positiveButton; }
  irr::gui::IGUIButton* getNegativeButton() const { return negativeButton; }
  // Shown only while the text scrolls.
  irr::gui::IGUIScrollBar* getScrollBar() const { return scrollBar; }

 private:
  // Places window, text, bar and buttons for the screen and the skin's current font.
  void layOut();
  // Shows the text from that many pixels below its top.
  void scrollTo(irr::s32 offset);
  // Handles the box's own buttons, the scroll bar, the wheel and the back key; true when the event
  // was one of them.
  bool handleOwnEvent(const irr::SEvent& event);
  void close(irr::gui::EGUI_EVENT_TYPE answer, irr::gui::IGUIButton* button, const std::function<void()>& callback);
  // The negative way when there is a negative button, else the positive one, else silently.
  void dismiss();

  irr::video::IVideoDriver* driver;
  std::wstring message;
  irr::f32 widthShare;
  irr::f32 heightShare;
  std::wstring positiveCaption;
  std::wstring negativeCaption;
  irr::gui::IGUIFont* layoutFont = nullptr;
  irr::gui::IGUIWindow* window = nullptr;
  // Clips the text to its area; the text moves inside it when it scrolls.
  irr::gui::IGUIElement* textView = nullptr;
  irr::gui::IGUIStaticText* textElement = nullptr;
  irr::gui::IGUIScrollBar* scrollBar = nullptr;
  irr::s32 lineHeight = 1;
  irr::gui::IGUIButton* positiveButton = nullptr;
  irr::gui::IGUIButton* negativeButton = nullptr;
  std::function<void()> positiveCallback = [] {};
  std::function<void()> negativeCallback = [] {};
  bool closeOnScreenResize = true;
  bool screenChanged = false;
  irr::core::dimension2du creationScreenSize;
};

#endif
