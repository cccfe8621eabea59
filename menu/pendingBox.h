#ifndef VANTREL_PENDINGBOX_H
#define VANTREL_PENDINGBOX_H

#include <IEventReceiver.h>

#include <string>

class CMBox;
namespace irr {
class IrrlichtDevice;
}

// The menu's questions: a message box is kept while it is open, and its answer comes back as a GUI
// event in the queue, after the pointer events of the tap that gave it (so a window that the tap
// closed can be shown again by the answer).
namespace pendingbox {

enum class Answer { NONE, YES, NO };

// A message box with the text and the two buttons; negativeStyle is the second button's id.
CMBox* ask(irr::IrrlichtDevice* device, const std::wstring& text, const wchar_t* positive, const wchar_t* negative,
           int negativeStyle = -1);
// The answer the event gives to the box (NO also for a box closed otherwise); the box is then
// forgotten. NONE for any other event, and for every event while no box is kept.
Answer answer(const irr::SEvent::SGUIEvent& event, CMBox*& box);

}  // namespace pendingbox

#endif
