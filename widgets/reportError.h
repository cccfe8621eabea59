#ifndef VANTREL_REPORTERROR_H
#define VANTREL_REPORTERROR_H

#include <string>

class CMBox;
namespace irr {
class IrrlichtDevice;
}

// Tells the user of a failure they must know about: the text goes to the log and into a modal
// message box with the single button "OK". The text begins with "Error: ". The box belongs to the
// GUI (see CMBox); it is returned for a caller that waits for it.
CMBox* reportError(irr::IrrlichtDevice* device, const std::wstring& text);

#endif
