#ifndef VANTREL_LOGBOOKSETTINGSFORM_H
#define VANTREL_LOGBOOKSETTINGSFORM_H

#include "IniEditor.h"

#include <functional>

// The form of the automatic-logging thresholds on the logbook's settings; confirmed tells when the
// user pressed Ok, after the form wrote its rows.
class LogbookSettingsForm : public IniEditor {
 public:
  LogbookSettingsForm(Context* context, std::function<void()> confirmed);
  void OnSuccess() override;

  static const wchar_t* const descriptor;

 private:
  std::function<void()> confirmed;
};

#endif
