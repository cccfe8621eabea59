#ifndef VANTREL_WEATHERMARKUP_H
#define VANTREL_WEATHERMARKUP_H

#include <string>

class CachedFISData;

// The reports of one airport as page markup, in the order METAR, TAF, winds aloft (the winds always);
// attributes go into the opening tag of each report line. Empty for a null record.
std::string calcAMLTranslation(const CachedFISData* record, bool showMetar, bool showTaf, bool raw,
                               const std::string& attributes);

#endif
