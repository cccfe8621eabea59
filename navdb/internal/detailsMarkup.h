#ifndef VANTREL_DETAILSMARKUP_H
#define VANTREL_DETAILSMARKUP_H

// Pieces of the records' details pages. Text from chart data or custom elements is written only
// through escapedText (or amlCaptionedLines), so that it can never open tags, links or images.

#include <string>

// Halves away from zero; values beyond the range of long long are held at its ends, NaN is 0.
long long roundHalfAwayFromZero(double value);

// Outside text as page content; the empty text stays empty.
std::string escapedText(const std::string& text);

#endif
