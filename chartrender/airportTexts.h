#ifndef VANTREL_AIRPORTTEXTS_H
#define VANTREL_AIRPORTTEXTS_H

#include "AirportElement.h"

#include <string>

// The texts of the airport renderer: the map label, the choice of the one radio service that
// best stands for the airport, and the texts of selection lists and the details page.

// The ident when zoomed out (zoom measure 0.21 and above); closer, the name (long ones cut and
// ended with "..") and on a second line the ident.
std::string createAirportLabel(const AirportElement& airport, double degAreaOverScreenArea);

// Whether word is one of the tokens of text, the runs between the separators
// . : , ; blank tab - _ / \ ( ) [ ] = ! ?  An empty text holds only the empty word.
bool isWordInside(const std::string& text, const std::string& word);

// The service whose name best indicates the airport's main frequency: tower, then information,
// CTAF, UNICOM, the airport's own name or ident, radio; at an equal rank the shorter name, then
// the first. Without a match the first service; null without frequencies.
const AirportElement::Frequencies::value_type* findBestFrequencyForIndication(const AirportElement& airport);

// The lines under the airport's row: with frequencies the name (when marked and the airport has
// ident and name), then the chosen service and its frequencies; none without frequencies.
std::vector<std::string> airportSelectionListDetails(const AirportElement& airport, bool detailed);
// "<ident> <name>", or what the airport has ("Heliport", "Private Airport" ... without either).
std::wstring airportTitle(const AirportElement& airport);
// "<frequencies> <service>" and a line break; empty without frequencies.
std::wstring airportSubtitle(const AirportElement& airport);

#endif
