#ifndef VANTREL_FRAMEGATE_H
#define VANTREL_FRAMEGATE_H

#include <dimension2d.h>
#include <rect.h>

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

  // What a pass draws: nothing, the whole window, or only a region of it (a clock's) where nothing
  // else changed.
  struct Frame {
    bool draw = false;
    bool whole = false;
    irr::core::recti region;
  };
  // What this pass draws; takes the redraw request. When it draws, the pass must draw it: the
  // window as it is now counts as drawn. Regions only where nothing else asked for a redraw and the
  // window is as it was last drawn.
  Frame nextFrame();
  // Whether this pass draws, for a loop that draws the whole window whatever was asked.
  bool shallDraw() { return nextFrame().draw; }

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
