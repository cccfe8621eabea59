#ifndef VANTREL_AIRPORTDETAILS_H
#define VANTREL_AIRPORTDETAILS_H

#include <string>

class AirportElement;
namespace units {
class UnitConverter;
}

// The airport's details page: kind, accuracy warning, elevation, one block per runway, fuel and
// remarks with the IATA code. The caption attributes go into the emphasised paragraphs.
std::string airportDetailsAML(const AirportElement& airport, const units::UnitConverter* units,
                              const std::string& captionAttributes);

#endif
