#ifndef VANTREL_TOUCHKEYBOARD_H
#define VANTREL_TOUCHKEYBOARD_H

#include "IInput.h"
#include "KeyboardDefinition.h"
#include "TouchKey.h"

#include <dimension2d.h>

#include <memory>
#include <set>
#include <vector>

namespace irr {
class IrrlichtDevice;
namespace video {
class IVideoDriver;
}
}  // namespace irr

class ICommonAppContext;

// An on-screen keyboard across the bottom of the screen, at most half of it high, laid out once
// from a keyboard definition. Taps on its keys become key events for the focused edit box; above
// the keys it repeats the text being edited (never that of a password box). Shift is one-shot.
// Pointer events on its rows, also between keys, do not reach the GUI below.
class TouchKeyboard : public IInput {
 public:
  TouchKeyboard(ICommonAppContext* context, irr::video::SColor color, const KeyboardDefinition& definition);
  ~TouchKeyboard() override;
  TouchKeyboard(const TouchKeyboard&) = delete;
  TouchKeyboard& operator=(const TouchKeyboard&) = delete;

  void render() override;
  bool processEvent(const irr::SEvent& event) override;
  void OnSelect() override { resetKeys(); }
  void setColor(irr::video::SColor newColor) override { color = newColor; }
  void OnDeSelect() override { resetKeys(); }
  bool isPreferredInput(int editBoxId) override { return preferredIds.count(editBoxId) > 0; }

  // Posts the key's current event to the device (see the definition of the keyboard).
  void emitEvent(const TouchKey& key);

  irr::s32 getTopEdge() const { return topEdge; }
  double getLeftMargin() const { return leftMargin; }
  bool isShiftOn() const { return shift; }
  const std::vector<std::vector<std::unique_ptr<TouchKey>>>& getKeys() const { return rows; }

 private:
  void resetKeys();
  void drawEditedText(FlexibleFont& font, irr::video::SColor backdrop);
  void drawSideStrips(irr::video::SColor backdrop);

  ICommonAppContext* context;
  irr::IrrlichtDevice* device;
  irr::video::IVideoDriver* driver;
  irr::video::SColor color;
  irr::core::dimension2du screen;
  std::vector<std::vector<std::unique_ptr<TouchKey>>> rows;
  irr::s32 topEdge;
  double leftMargin;
  irr::core::dimension2du labelSize;
  bool shift = false;
  std::set<int> preferredIds;
};

#endif
