#ifndef VANTREL_EXACTNUMBERTEXT_H
#define VANTREL_EXACTNUMBERTEXT_H

#include <string>

// The shortest text in plain decimal notation (no exponent) that reads back as exactly the same
// double: for values that must survive a round trip through a file or a form, such as positions,
// where six significant digits would move a point by up to a hundred metres. Not a number and the
// infinities give "nan", "inf" and "-inf".
std::string exactNumberText(double value);

#endif
