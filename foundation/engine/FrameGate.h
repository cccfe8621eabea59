#ifndef VANTREL_FRAMEGATE_H
#define VANTREL_FRAMEGATE_H

#include <dimension2d.h>

#include <cstdint>

namespace irr {
class IrrlichtDevice;
struct SEvent;
}  // namespace irr

// Tells a loop that owns the screen (the main loop or a modal dialog's) whether this pass draws a
// frame: only when something asked for a redraw (redrawRequest.h), when the window changed since
// the last drawn frame (size, activity, focus, minimised), and while an engine edit box has the
// focus, as often as its caret needs to blink. A screen that has not changed is not drawn again.
// One gate per run of a loop; its first pass always draws.
class FrameGate {
 public:
  // The engine's edit box shows its caret for 350 ms and hides it for 350 ms: drawing at half that
  // keeps the blink within one pass of the engine's.
  static constexpr uint32_t caretFrameMs = 175;

  explicit FrameGate(irr::IrrlichtDevice* device);
  // This loop drew over the screen underneath: whichever loop owns the screen next draws again.
  ~FrameGate();
  FrameGate(const FrameGate&) = delete;
  FrameGate& operator=(const FrameGate&) = delete;

  // For event receivers: every input and GUI event may change what the screen shows and asks for
  // a redraw; the engine's log texts do not.
  static void requestRedrawFor(const irr::SEvent& event);

  // Whether this pass draws; takes the redraw request. When true, the pass must draw: the window
  // as it is now counts as drawn.
  bool shallDraw();

 private:
  struct WindowState {
    irr::core::dimension2du size;
    bool active = false;
    bool focused = false;
    bool minimized = false;
    bool operator==(const WindowState& other) const;
  };

  WindowState currentWindow() const;
  bool caretDue(uint64_t nowMs) const;
  bool editBoxFocused() const;

  irr::IrrlichtDevice* device;
  WindowState drawnWindow;
  bool drawnOnce = false;
  uint64_t lastDrawMs = 0;
};

#endif
