#ifndef VANTREL_AIRSPACETEXTS_H
#define VANTREL_AIRSPACETEXTS_H

#include <string>
#include <vector>

class AirspaceElement;
namespace units {
class UnitConverter;
}

// The texts of airspaces: the sketch, the selection list, the details page's titles and the map's
// radio or transponder label. Altitudes are shown in the user's altitude unit (feet without a
// converter), flight levels as such when that unit is feet.

// "Traffic Pattern", "RAS (" local type ")", or the class.
std::string airspaceSketchText(const AirspaceElement& airspace);
// The local type of a regulated airspace, "Traffic Pattern", "Class " and a letter A to G, or the class.
std::string airspaceListLabel(const AirspaceElement& airspace);
// The vertical limits ("1500AGL - FL95", "SFC - UNL"; a traffic pattern's top alone); when detailed
// the name before them and the transponder code, monitoring and radio frequencies after them.
std::vector<std::string> airspaceListDetails(const AirspaceElement& airspace, const units::UnitConverter* units,
                                             bool detailed);
// "Airspace ", the class and the bracketed limits; the name below.
void airspaceTitles(const AirspaceElement& airspace, const units::UnitConverter* units, std::wstring& title,
                    std::wstring& subtitle);
// The map's label from the remarks: a transponder mandatory zone's code and monitoring frequency,
// otherwise the radio frequency under its name; empty without them.
std::string airspaceMapLabel(const AirspaceElement& airspace);

#endif
