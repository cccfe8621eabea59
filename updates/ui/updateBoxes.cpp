/*
 * Opens the update screens' message boxes and turns their GUI events into one answer code.
 */
#include "updateBoxes.h"

#include "CMBox.h"

CMBox* openUpdateBox(irr::IrrlichtDevice* device, const std::wstring& text, float widthRatio, float heightRatio,
                     const wchar_t* yes, const wchar_t* no, bool covering) {
  return new CMBox(device, text, widthRatio, heightRatio, yes, no, -1, -1, covering, irr::gui::EGUIA_CENTER,
                   irr::gui::EGUIA_CENTER);
}

// Callers take any value from 0 up as an answer, so events of other elements, and all events while
// box is null, must give -1.
int updateBoxAnswer(const irr::SEvent& event, const CMBox* box) {
  if (!box || event.EventType != irr::EET_GUI_EVENT || event.GUIEvent.Caller != box) return -1;
  switch (event.GUIEvent.EventType) {
    case irr::gui::EGET_MESSAGEBOX_YES:
    case irr::gui::EGET_MESSAGEBOX_OK: return 1;
    case irr::gui::EGET_MESSAGEBOX_NO:
    case irr::gui::EGET_MESSAGEBOX_CANCEL:
    case irr::gui::EGET_ELEMENT_CLOSED: return 0;
    default: return -1;
  }
}
