#ifndef VANTREL_PROGRESSDIALOG_H
#define VANTREL_PROGRESSDIALOG_H

#include "FrameGate.h"
#include "IProgressOutput.h"
#include "RemainingTimeCalculator.h"

#include <string>
#include <vector>

namespace irr {
struct SEvent;
namespace gui {
class IGUIButton;
class IGUIElement;
class IGUIEnvironment;
}  // namespace gui
namespace video {
class ITexture;
class IVideoDriver;
}  // namespace video
}  // namespace irr

class Context;

// The full-screen page a long job on the main thread draws itself while it works: the message in
// the upper half, an optional round progress bar, a turning waiting image, a rough estimate of the
// remaining time once there is one, and an optional Cancel button. It draws at most one frame
// every 0.05 s however often it is called, and of the input that arrives meanwhile it keeps only a
// click on Cancel. Use: construct; optionally setGUIVisible(true); hideOtherGUI(); call renderAll
// while working and stop when it answers true; setGUIVisible(false); showOtherGUI(); destroy.
class ProgressDialog : public IProgressOutput {
 public:
  explicit ProgressDialog(Context* context);
  // Shows what hideOtherGUI hid and removes the Cancel button.
  ~ProgressDialog() override;
  ProgressDialog(const ProgressDialog&) = delete;
  ProgressDialog& operator=(const ProgressDialog&) = delete;

  // One pass of the modal runner if the last is older than 0.05 s: the input, then a frame; true
  // when the job is to stop (Cancel clicked, or the window closing while Cancel is offered). The
  // third argument has no effect.
  bool renderAll(const wchar_t* text, double progress, bool unused, bool showBar) override;
  // Shows or hides the Cancel button.
  void setGUIVisible(bool visible) override;
  // Hides the visible children of the GUI root (not the Cancel button) until showOtherGUI.
  void hideOtherGUI() override;
  void showOtherGUI() override;
  // Progress from code that offers no Cancel: drawn without the button, which keeps its visibility.
  void putOutProgress(const wchar_t* text, double progress);

  // For a modal loop that owns the frames (runModal): the page's content drawn into the loop's scene,
  // as renderAll draws it, every time it is called.
  void drawInScene(const wchar_t* text, double progress, bool showBar);
  // True when the event is a click on the Cancel button (the page then says "Please wait...").
  bool takeCancelClick(const irr::SEvent& event);

  // The text of the last drawn frame, estimate included.
  const std::wstring& getShownText() const { return shownText; }
  irr::gui::IGUIButton* getCancelButton() const { return cancelButton; }

  // Seconds between two drawn frames at the least.
  static constexpr double frameInterval = 0.05;

 private:
  void placeCancelButton();
  std::wstring pageText(const wchar_t* text) const;
  void drawPage(const wchar_t* text, double progress, bool showBar, double now);

  double lastRenderTime;
  Context* context;
  irr::video::IVideoDriver* driver;
  irr::gui::IGUIEnvironment* environment;
  irr::gui::IGUIButton* cancelButton;
  irr::video::ITexture* waitingImage;
  RemainingTimeCalculator estimator;
  std::vector<irr::gui::IGUIElement*> hiddenElements;
  std::wstring shownText;
  FrameGate frames;
};

#endif
