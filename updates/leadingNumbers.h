#ifndef VANTREL_LEADINGNUMBERS_H
#define VANTREL_LEADINGNUMBERS_H

#include <cstdint>
#include <string>

// The decimal number at the start of a stored text ("12abc" gives 12), 0 when the text does not
// begin with one; a number too large for the type gives its largest value. The usage counters keep
// their values this way, so a damaged value restarts from 0 instead of stopping the program.
uint64_t leadingUnsigned(const std::string& text);
// The same with an optional leading minus sign.
int64_t leadingSigned(const std::string& text);

#endif
