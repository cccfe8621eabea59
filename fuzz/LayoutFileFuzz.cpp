// Layout files on any bytes: the dialog they describe is built on the engine's NULL driver, both
// stretched over its area and in the layout's own shape, handed a check-box event for each element
// and taken down again. Every element must lie within the pixel range the builder promises, and
// no layout may take longer than the per-input time limit, however many elements it states.
#include "FuzzEngine.h"
#include "FuzzSupport.h"
#include "GUI.h"
#include "IniFile.h"
#include "LayoutGeometry.h"
#include "iniSection.h"

#include <IGUIEnvironment.h>
#include <irrlicht.h>

#include <algorithm>
#include <cstdlib>

using namespace irr;

namespace {

// The builder's bound, and the one pixel the engine may add to an element of no size.
bool withinRange(const core::recti& r) {
  const s32 limit = LAYOUT_PIXEL_LIMIT + 1;
  return std::max({std::abs(r.UpperLeftCorner.X), std::abs(r.UpperLeftCorner.Y), std::abs(r.LowerRightCorner.X),
                   std::abs(r.LowerRightCorner.Y)}) <= limit;
}

void exercise(const IniFile& layout, bool keepAspect) {
  gui::IGUIEnvironment* env = sharedFuzzEngine()->getGUIEnvironment();
  GUI dialog(env, &layout, core::recti(0, 0, 1000, 500), nullptr, keepAspect);
  for (gui::IGUIElement* element : env->getRootGUIElement()->getChildren()) {
    if (!withinRange(element->getRelativePosition())) fuzzFailure("an element beyond the pixel range");
    dialog.Update(SEvent::SGUIEvent{element, nullptr, gui::EGET_CHECKBOX_CHANGED});
  }
  for (const auto& special : dialog.getAllSpecialRectangles())
    if (!withinRange(special.second)) fuzzFailure("a special rectangle beyond the pixel range");
  dialog.setDefaults();
  dialog.setVisible(!dialog.isVisible());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const InputTimeLimit time;
  IniFile layout;
  layout.setFromString(reinterpret_cast<const char*>(data), size);
  exercise(layout, false);
  time.check("a layout stretched over its area");
  exercise(layout, true);
  time.check("a layout in its own shape");
  const double ratio = getFromIniSection(layout, "", "Ratio", 0.0);
  if (!withinRange(calcRatioRect(core::recti(0, 0, 1000, 500), ratio))) fuzzFailure("a window beyond the pixel range");
  sharedFuzzEngine()->getGUIEnvironment()->clear();
  return 0;
}
