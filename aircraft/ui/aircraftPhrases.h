#ifndef VANTREL_AIRCRAFTPHRASES_H
#define VANTREL_AIRCRAFTPHRASES_H

#include <string>

// The texts of the profiles' screens in the current language, English where it has none.
const std::wstring& aircraftPhrase(const std::wstring& key);

#endif
