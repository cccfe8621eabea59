#ifndef VANTREL_MESSAGEBOXNOTICE_H
#define VANTREL_MESSAGEBOXNOTICE_H

#include "IUserNotice.h"

#include <string>

namespace irr {
class IrrlichtDevice;
}

// Tells the user through the engine's GUI: a centred message box of at most 0.75 of the screen with
// one button, which does not wait, and the state text on a black frame.
class MessageBoxNotice : public IUserNotice {
 public:
  MessageBoxNotice(irr::IrrlichtDevice* device, std::wstring buttonText);

  void showMessageBox(const std::wstring& text) override;
  void showState(const std::wstring& text) override;

 private:
  irr::IrrlichtDevice* device;
  std::wstring buttonText;
};

#endif
