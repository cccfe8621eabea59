#ifndef VANTREL_NMEAEVENTPARSER_H
#define VANTREL_NMEAEVENTPARSER_H

#include "IAdditionalParser.h"

#include <IEventReceiver.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class DrawFocusGUIElement;
class HWInputManager;
namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIEditBox;
class IGUIEnvironment;
class IGUIListBox;
}  // namespace gui
}  // namespace irr

// Turns the button and knob sentences of the hardware input box into the key, mouse and GUI events
// a keyboard and a mouse would produce, posted to the engine device. Buttons become function keys
// and Enter; knob 2 moves the focus; knob 0 cycles the last character of an edit box, moves a list
// selection or zooms the panels; knob 1 types or deletes a character or changes the brightness.
class NMEAEventParser : public IAdditionalParser {
 public:
  // manager: whose brightness knob 1 changes; null for none.
  NMEAEventParser(irr::IrrlichtDevice* device, irr::gui::IGUIEnvironment* environment, HWInputManager* manager);

  // True only for a handled button sentence.
  bool parse(const std::vector<std::string_view>& fields, bool checksumOk) override;

  void processLargeRing(bool forward);
  void processMiddleRing(bool forward);
  void processSingleRing(bool forward);

  // What knob 0 does where no edit box or list box has the focus (the panels' zoom).
  void setZoomHandler(std::function<void(bool forward)> handler) { zoom = std::move(handler); }
  // Shown by every knob sentence, restarted by every focus move.
  void setFocusFrame(DrawFocusGUIElement* frame) { focusFrame = frame; }

 private:
  void postKey(wchar_t character, irr::EKEY_CODE code, bool pressed);
  void typeKey(wchar_t character, irr::EKEY_CODE code);
  void postTap(irr::gui::IGUIEditBox* box);
  void cycleLastCharacter(irr::gui::IGUIEditBox* box, bool forward);
  bool moveListSelection(irr::gui::IGUIListBox* list, bool forward);

  irr::IrrlichtDevice* device;
  irr::gui::IGUIEnvironment* environment;
  // Reused for every key: character and code stay from one sentence to the next.
  irr::SEvent keyEvent;
  HWInputManager* manager;
  DrawFocusGUIElement* focusFrame = nullptr;
  std::function<void(bool)> zoom;
};

#endif
