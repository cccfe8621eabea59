#ifndef VANTREL_TOUCHKEY_H
#define VANTREL_TOUCHKEY_H

#include <IEventReceiver.h>
#include <SColor.h>
#include <rect.h>

#include <string>

namespace irr {
class IrrlichtDevice;
namespace video {
class IVideoDriver;
class ITexture;
}  // namespace video
}  // namespace irr

class Drawer2D;
class FlexibleFont;
class ICommonAppContext;

// One key drawn on the screen and worked by pointer or finger. Not a GUI element: its owner draws
// it every frame, feeds it the pointer events and turns what it reports into key events. A held
// key asks to repeat, slowly at first and faster the longer it is held.
class TouchKey {
 public:
  // The picture may be null; the driver's texture cache keeps it.
  TouchKey(ICommonAppContext* context, wchar_t normalChar, wchar_t shiftedChar, irr::EKEY_CODE keyCode,
           const irr::core::rect<irr::s32>& rectangle, irr::video::ITexture* picture);

  // True when the key was pressed, released, or let go by sliding off it. inside (when given)
  // tells whether the pointer lies on the key: left <= X < right and top <= Y < bottom.
  bool processMouseEvent(const irr::SEvent::SMouseInput& mouse, bool* inside = nullptr);
  // Whether the left button was held at the last pointer event outside the key.
  bool mousePressedDownOutside() const { return pressedDownOutside; }
  // Draws the key; true when a repeat of the held key is due. The main text uses the font's
  // current default scale, which the owner chooses; the font may be null (no texts).
  bool render(FlexibleFont* font, bool drawBackground, irr::video::SColor color);

  // The key event the key stands for; its pressed-down flag is the key's pressed state.
  const irr::SEvent::SKeyInput& getEvent() const { return event; }
  void setShiftPressed(bool pressed);
  void setRectangle(const irr::core::rect<irr::s32>& rectangle) { rect = rectangle; }
  const irr::core::rect<irr::s32>& getRectangle() const { return rect; }
  void setOverrideTexture(irr::video::ITexture* picture) { texture = picture; }
  irr::video::ITexture* getOverrideTexture() const { return texture; }
  // Released, no repeat pending, not pressed outside.
  void reset();

  // Repeat timing in seconds: the interval starts at the slowest, stays there for the slow phase
  // after the press, then shortens steadily to the fastest.
  static constexpr double slowestInterval = 1.0;
  static constexpr double slowPhase = 0.5;
  static constexpr double fastestInterval = 0.1;

 private:
  bool contains(irr::s32 x, irr::s32 y) const;
  bool repeatDue();
  void drawPicture();
  void drawTexts(FlexibleFont& font, irr::video::SColor edge);

  Drawer2D* drawer;
  irr::video::IVideoDriver* driver;
  wchar_t normalChar;
  wchar_t shiftedChar;
  std::wstring normalText;
  std::wstring shiftedText;
  irr::core::rect<irr::s32> rect;
  irr::video::ITexture* texture;
  irr::SEvent::SKeyInput event;
  bool pressedDownOutside = false;
  // When the loop read the input that pressed the key (frameInputSecs).
  double pressTime = 0.0;
  double lastRepeat = 0.0;
};

#endif
