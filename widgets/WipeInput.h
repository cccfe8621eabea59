#ifndef VANTREL_WIPEINPUT_H
#define VANTREL_WIPEINPUT_H

#include "IInput.h"
#include "TouchKey.h"

#include <dimension2d.h>

#include <string>
#include <vector>

namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIEnvironment;
}
namespace video {
class IVideoDriver;
}
}  // namespace irr

class ICommonAppContext;

// A compact input for short codes and numbers: three keys in the top-right corner (new character,
// Backspace, Enter) and a strip along the right edge below them. Sliding a finger up or down the
// strip turns the last character of the text through a fixed set (digits for number boxes,
// capitals and digits otherwise); the new-character key appends an "A" to turn. Above the strip
// it shows the text being edited, except that of a password box.
class WipeInput : public IInput {
 public:
  WipeInput(ICommonAppContext* context, irr::video::SColor color, int charactersPerStripHeight);

  void render() override;
  bool processEvent(const irr::SEvent& event) override;
  void OnSelect() override { resetKeys(); }
  void setColor(irr::video::SColor newColor) override { color = newColor; }
  void OnDeSelect() override { resetKeys(); }
  // Integer, decimal, plain and destination boxes.
  bool isPreferredInput(int editBoxId) override;

  // Posts the key's event unless the button was held outside it at the last pointer event.
  void emitEvent(const TouchKey& key);

  const irr::core::rect<irr::s32>& getStrip() const { return strip; }
  const TouchKey& getNewCharacterKey() const { return newCharacterKey; }
  const TouchKey& getBackspaceKey() const { return backspaceKey; }
  const TouchKey& getEnterKey() const { return enterKey; }
  float getBrightness() const { return brightness; }

 private:
  struct CharacterSet {
    std::wstring characters;
    std::vector<irr::EKEY_CODE> keyCodes;
  };

  const CharacterSet& characterSetOfFocus() const;
  void resetKeys();
  // True when the event lay on one of the keys.
  bool feedKeys(const irr::SEvent::SMouseInput& mouse);
  bool inStrip(irr::s32 x, irr::s32 y) const;
  void startSwipe(const CharacterSet& set, irr::s32 y);
  void swipeTo(const CharacterSet& set, irr::s32 y);
  void endSwipe();
  void drawEditedText(FlexibleFont& font);

  ICommonAppContext* context;
  irr::IrrlichtDevice* device;
  irr::video::IVideoDriver* driver;
  irr::gui::IGUIEnvironment* environment;
  irr::core::dimension2du screen;
  irr::video::SColor color;
  irr::s32 keyWidth;
  irr::s32 keyHeight;
  TouchKey newCharacterKey;
  TouchKey backspaceKey;
  TouchKey enterKey;
  irr::core::rect<irr::s32> strip;
  int charactersPerStripHeight;
  bool swiping = false;
  float brightness = 1.0f;
  int startIndex = 0;
  irr::s32 startY = 0;
};

#endif
