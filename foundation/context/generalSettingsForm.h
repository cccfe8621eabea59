#ifndef VANTREL_GENERALSETTINGSFORM_H
#define VANTREL_GENERALSETTINGSFORM_H

#include <string>
#include <vector>

// The setup descriptor of the general settings, the unnamed section of data/config.ini: the form
// the set-up list's "General Setup" runs, with the fonts and skin modes offered and the units'
// rows after it, and the ranges the panels and the sensors hold what they read of that section to
// (settingsFormRange.h; the choices offered do not matter there).
std::wstring generalSettingsForm(const std::vector<std::string>& fonts = {},
                                 const std::vector<std::wstring>& skinModes = {}, const std::wstring& unitRows = L"");

#endif
