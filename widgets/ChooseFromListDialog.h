#ifndef VANTREL_CHOOSEFROMLISTDIALOG_H
#define VANTREL_CHOOSEFROMLISTDIALOG_H

// A small window with a title line and below it a scrolling column of buttons, one per labelled
// choice.

#include <SColor.h>
#include <irrTypes.h>

#include <string>
#include <vector>

namespace irr {
class IrrlichtDevice;
namespace gui {
class IGUIButton;
class IGUIWindow;
}  // namespace gui
}  // namespace irr

// Builds the dialog in the GUI root and hands its buttons back: buttons[i] is the button of
// labels[i], with the engine id ids[i] (-1 where ids is too short). The list container gets
// listId, its rows itemId. With cancelOnOutsideClick the window is wrapped in an
// OutsideCancelWindow, which is then what is returned. The caller removes the dialog when done.
irr::gui::IGUIWindow* createChooseFromListDialog(irr::IrrlichtDevice* device,
                                                 std::vector<irr::gui::IGUIButton*>& buttons,
                                                 const std::vector<irr::s32>& ids,
                                                 const std::vector<std::wstring>& labels, const std::wstring& title,
                                                 irr::s32 listId, irr::s32 itemId, bool modal,
                                                 bool cancelOnOutsideClick);

// Shows the dialog and draws the GUI in a loop of its own until a choice is clicked; returns the
// position of the chosen label (0 for the first), or chooseFromListClosed when the device stopped
// first or there is nothing to choose. The device's event receiver is replaced meanwhile, so the
// program sees no events; the dialog is laid out again 0.33 s after the screen size last changed.
constexpr int chooseFromListClosed = -1;
int startChooseFromListDialog(irr::IrrlichtDevice* device, const std::vector<irr::s32>& ids,
                              const std::vector<std::wstring>& labels, const std::wstring& title, irr::s32 listId,
                              irr::s32 itemId, irr::video::SColor background, bool modal);

#endif
