#ifndef VANTREL_DETAILSPAGETEXT_H
#define VANTREL_DETAILSPAGETEXT_H

// What the details page shows: which element (the chosen one, or the destination of the flight
// plan) and the markup of its frequencies and of its own page. Outside text goes through the
// markup escaping.

#include "Frequency.h"

#include <SColor.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

class IChartElement;
class IChartElementSource;
class IProcedure;
namespace units {
class UnitConverter;
}

using FrequencyTable = std::map<std::string, std::vector<Frequency>>;

// The element view's text while no element is shown, and the weather view's while there is no
// weather.
extern const std::string amlString;
extern const std::string amlString2;

// The rows of one frequency table, in name order: a name with its frequencies per row, every
// second row in the colour; a name whose only frequency is 0.000 (or that has none) stands alone
// and takes no part in the alternation.
void addFrequenciesToAML(std::stringstream& stream, const FrequencyTable& table, irr::video::SColor colour);

// The frequency page of the two tables, with a header for each that is not empty; empty when both
// are.
std::string frequencyPageAML(const FrequencyTable& com, const FrequencyTable& nav, irr::video::SColor highlight);

// The element's own page inside the page frame.
std::string elementPageAML(IChartElement* element, units::UnitConverter* units, const std::string& colourAttribute);

// The weather reports' body inside the page frame.
std::string weatherPageAML(const std::string& body);

// The destination of the flight plan: of the procedures from the current one to the end, the
// first of the best kind of location (an airport, then an NDB or VOR, then a waypoint, then any
// other element or place); the current procedure when none remain; null without either.
IProcedure* destinationCandidate(const std::vector<IProcedure*>& remaining, IProcedure* current,
                                 IChartElementSource* chart);

#endif
