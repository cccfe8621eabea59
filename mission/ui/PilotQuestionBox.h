#ifndef VANTREL_PILOTQUESTIONBOX_H
#define VANTREL_PILOTQUESTIONBOX_H

#include "IPilotQuestion.h"

namespace irr {
class IrrlichtDevice;
}

// Asks with the program's modal message box; the answer runs when a button closes it (the back key
// and a change of the screen size answer no).
class PilotQuestionBox : public IPilotQuestion {
 public:
  explicit PilotQuestionBox(irr::IrrlichtDevice* device) : device(device) {}
  void ask(const std::wstring& text, const std::wstring& yes, const std::wstring& no,
           std::function<void(bool)> answer) override;

 private:
  irr::IrrlichtDevice* device;
};

#endif
