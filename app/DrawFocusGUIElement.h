#ifndef VANTREL_DRAWFOCUSGUIELEMENT_H
#define VANTREL_DRAWFOCUSGUIELEMENT_H

#include <IGUIElement.h>

class Context;

// Draws a cyan frame around the focused element while the knobs of the hardware input box are in
// use; the frame fades from opaque to half transparent within a second after each focus move.
class DrawFocusGUIElement : public irr::gui::IGUIElement {
 public:
  // Becomes a child of the GUI root; the GUI tree owns it.
  explicit DrawFocusGUIElement(Context* context);

  void draw() override;

  void setShown(bool show) { shown = show; }
  bool isShown() const { return shown; }
  // Restarts the fade.
  void setLastMoveTime(double seconds) { lastMoveTime = seconds; }
  irr::f32 getLineWidth() const { return lineWidth; }

  // The frame's alpha the given time after the last move: it fades to half seen and stays so.
  static irr::u32 alphaAfter(double secondsSinceMove);
  static constexpr irr::u32 restingAlpha = 128;

 private:
  Context* context;
  irr::f32 lineWidth;
  bool shown = false;
  double lastMoveTime = 0.0;
};

#endif
