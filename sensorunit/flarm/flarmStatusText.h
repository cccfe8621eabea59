#ifndef VANTREL_FLARMSTATUSTEXT_H
#define VANTREL_FLARMSTATUSTEXT_H

#include <string>

// The message of a FLARM status: the title of its severity, ":", a line break and the text of its
// error code; a severity without a title or an unknown code gives the numbers instead.
std::wstring flarmStatusText(int severity, unsigned code);

#endif
