#ifndef VANTREL_AIRSPACEDETAILS_H
#define VANTREL_AIRSPACEDETAILS_H

#include <string>

class AirspaceElement;
namespace units {
class UnitConverter;
}

// The airspace's details page: label and limits, remarks, the transponder code and frequencies of
// the remark extension, and what the class or type means. The caption attributes go into the
// headings.
std::string airspaceDetailsAML(const AirspaceElement& airspace, const units::UnitConverter* units,
                               const std::string& captionAttributes);

// What the class or type code means, as paragraph content (several paragraphs for some codes);
// "Class <code> airspace:" for a code that is not described.
std::string airspaceClassDescription(const std::string& airspaceClass);

#endif
