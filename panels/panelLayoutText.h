#ifndef VANTREL_PANELLAYOUTTEXT_H
#define VANTREL_PANELLAYOUTTEXT_H

// The panel layout of data/config.ini as the user-data exchange carries it: the general key
// PanelCount and the panel sections P0, P1, ... as ini text.

#include "IniFile.h"

#include <string>
#include <utility>
#include <vector>

// The layout of a configuration as ini text: PanelCount and the panel sections P<i> it counts
// (every one without a PanelCount); nothing else.
std::string layoutTextOf(IniFile config);

// Replaces the layout of the configuration by the one in text: every panel section goes and the
// text's PanelCount and sections come in; the other general keys and sections stay. The text must
// hold PanelCount, a decimal number n, and exactly the sections P0 to P<n-1>, each with a rectangle
// the layout editor would keep (isValidLayoutRect); anything else refuses the whole text, the
// configuration untouched, and reason says why.
bool importLayoutText(IniFile& config, const std::string& text, std::string& reason);

// Whether the section holds every (key, value) of the conditions, a missing key reading as the
// empty text; no conditions match every section.
bool sectionMatches(const IniFile::Section& section, const std::vector<std::pair<std::string, std::string>>& conditions);

#endif
