#ifndef VANTREL_IUSERNOTICE_H
#define VANTREL_IUSERNOTICE_H

#include <string>

// Telling the user something from code below the GUI: a message box that does not block its
// caller, and one frame of text on a black screen before a long step.
class IUserNotice {
 public:
  virtual ~IUserNotice() = default;
  virtual void showMessageBox(const std::wstring& text) = 0;
  virtual void showState(const std::wstring& text) = 0;
};

#endif
