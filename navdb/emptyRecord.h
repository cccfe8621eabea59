#ifndef VANTREL_EMPTYRECORD_H
#define VANTREL_EMPTYRECORD_H

class IChartElement;

// A new record of the element type with its defaults, owned by the caller, to be filled from a
// record body or an ini form; null for a value that is no element type.
IChartElement* makeEmptyRecord(int type);

#endif
