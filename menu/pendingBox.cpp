/*
 * Turns GUI events into yes/no answers for the one message box whose pointer the caller keeps.
 */
#include "pendingBox.h"

#include "CMBox.h"

namespace pendingbox {

CMBox* ask(irr::IrrlichtDevice* device, const std::wstring& text, const wchar_t* positive, const wchar_t* negative,
           int negativeStyle) {
  return new CMBox(device, text, 0.75f, 0.75f, positive, negative, -1, negativeStyle, true, irr::gui::EGUIA_CENTER,
                   irr::gui::EGUIA_CENTER);
}

Answer answer(const irr::SEvent::SGUIEvent& event, CMBox*& box) {
  // A box answers once: its first closing event clears the caller's pointer, so a later
  // EGET_ELEMENT_CLOSED from it gives NONE.
  if (!box || event.Caller != box) return Answer::NONE;
  switch (event.EventType) {
    case irr::gui::EGET_MESSAGEBOX_YES:
    case irr::gui::EGET_MESSAGEBOX_OK:
      box = nullptr;
      return Answer::YES;
    case irr::gui::EGET_MESSAGEBOX_NO:
    case irr::gui::EGET_MESSAGEBOX_CANCEL:
    case irr::gui::EGET_ELEMENT_CLOSED:
      box = nullptr;
      return Answer::NO;
    default:
      return Answer::NONE;
  }
}

}  // namespace pendingbox
