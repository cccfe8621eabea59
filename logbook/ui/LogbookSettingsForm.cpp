/*
 * Describes the four autolog thresholds to IniEditor as a list of rows and passes a confirmed edit
 * on.
 */
#include "LogbookSettingsForm.h"

#include "LogbookManager.h"

const wchar_t* const LogbookSettingsForm::descriptor =
    L"startSpeed,Autolog minimum start speed [knots]: ,30,DOUBLE;stopSpeed,Autolog maximum stop speed [knots]: "
    L",18,DOUBLE;startAltitudeAGL,Autolog minimum start altitude [feet\\, AGL]: ,150,INT;stopAltitudeAGL,Autolog "
    L"maximum stop altitude [feet\\, AGL]: ,125,INT;";

LogbookSettingsForm::LogbookSettingsForm(Context* context, std::function<void()> confirmed)
    : IniEditor(context, LogbookManager::settingsSection, descriptor, nullptr), confirmed(std::move(confirmed)) {}

void LogbookSettingsForm::OnSuccess() {
  // The base writes the rows first, so confirmed() already reads the new thresholds.
  IniEditor::OnSuccess();
  confirmed();
}
