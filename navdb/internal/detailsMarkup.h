#ifndef VANTREL_DETAILSMARKUP_H
#define VANTREL_DETAILSMARKUP_H

// Pieces of the records' details pages. Text from chart data or custom elements is written only
// through these, escaped, so that it can never open tags, links or images of the page.

#include <string>

namespace units {
class UnitConverter;
}

// Halves away from zero; values beyond the range of long long are held at its ends.
long long roundHalfAwayFromZero(double value);

// Feet in the user's altitude unit, rounded; without a converter or with an unknown unit, feet.
long long feetInAltitudeUnit(const units::UnitConverter* units, double feet);
// The label of the user's altitude unit in UTF-8 (empty without a converter).
std::string altitudeUnitLabel(const units::UnitConverter* units);

// Outside text as page content; the empty text stays empty.
std::string escapedText(const std::string& text);

// Remarks as paragraph contents: split at ";" followed by ten blanks, at the two characters
// backslash and "n" and at line feeds, each piece escaped, joined by "</text><text>".
std::string remarkParagraphs(const std::string& remarks);

#endif
