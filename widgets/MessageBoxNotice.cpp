#include "MessageBoxNotice.h"

#include "CMBox.h"
#include "guiUtilities.h"

MessageBoxNotice::MessageBoxNotice(irr::IrrlichtDevice* device, std::wstring buttonText)
    : device(device), buttonText(std::move(buttonText)) {}

void MessageBoxNotice::showMessageBox(const std::wstring& text) {
  // The box belongs to the GUI tree and removes itself when closed.
  new CMBox(device, text, 0.75f, 0.75f, buttonText.c_str(), nullptr, -1, -1, true, irr::gui::EGUIA_CENTER,
            irr::gui::EGUIA_CENTER);
}

void MessageBoxNotice::showState(const std::wstring& text) { ::showState(device, text.c_str()); }
