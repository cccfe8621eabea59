#ifndef VANTREL_FOCUSTARGETBOX_H
#define VANTREL_FOCUSTARGETBOX_H

namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIElement;
}
}  // namespace irr

// Gives the element the GUI focus and hands it End and Ctrl+A, so that an edit box has its caret at
// the end and its whole text selected: what the pilot types then replaces it.
void focusTargetBox(irr::IrrlichtDevice* device, irr::gui::IGUIElement* element);

#endif
