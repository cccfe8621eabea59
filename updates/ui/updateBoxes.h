#ifndef VANTREL_UPDATEBOXES_H
#define VANTREL_UPDATEBOXES_H

#include <IEventReceiver.h>

#include <string>

class CMBox;
namespace irr {
class IrrlichtDevice;
}

// The message boxes of the download manager's screens; the GUI root holds each until it is
// answered. covering: the box takes the whole screen's input.
CMBox* openUpdateBox(irr::IrrlichtDevice* device, const std::wstring& text, float widthRatio, float heightRatio,
                     const wchar_t* yes, const wchar_t* no, bool covering = true);

// The answer a box's event carries: 1 for its positive button, 0 for the other one or a close, -1
// when the event is not an answer of that box.
int updateBoxAnswer(const irr::SEvent& event, const CMBox* box);

#endif
