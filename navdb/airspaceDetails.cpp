/*
 * Builds the details page of an airspace and looks up the explanation of its class.
 * airspaceDetailsAML puts the title first, then splits the stored remarks into readable text and
 * keyed extensions, which become separate paragraphs. The class explanation and a closing notice
 * follow, except for class "TP", whose page ends before them. Text taken from the airspace's
 * class, name and extensions is escaped here, while the fixed texts of the table are already
 * markup.
 */
#include "airspaceDetails.h"

#include "AirspaceElement.h"
#include "convertTo.h"
#include "detailsMarkup.h"
#include "pointMarkup.h"
#include "remarkExtensions.h"
#include "userAltitude.h"

namespace {

// This ends one paragraph and starts the next, so it may stand only inside an open text element;
// whoever uses it still has to close the last one.
const char* const PARAGRAPH_BREAK = "</text><text>";

// The text is placed unescaped inside one text element. An entry may therefore hold several
// paragraphs, as the one for "TSA" does with "</text><text>", but it must neither open with a tag
// of its own nor leave one unbalanced, and a literal ampersand or angle bracket would have to be
// written as an entity.
struct ClassDescription {
  const char* code;
  const char* text;
};

// Compared exactly, in this order.
const ClassDescription CLASS_DESCRIPTIONS[] = {
    {"NAS", "National Airspace System"},
    {"FIR",
     "Flight information region. Airspace of defined dimensions within which flight information service and "
     "alerting service are provided."},
    {"UIR",
     "Upper flight information region. An upper airspace of defined dimensions within which flight information "
     "service and alerting service are provided."},
    {"CTA", "Control area. A controlled airspace extending upwards from a specified limit above the earth."},
    {"OCA", "Oceanic control area. A Control Area extending upwards in the upper airspace."},
    {"UTA", "Upper control area. A Control Area extending upwards in the upper airspace."},
    {"TMA",
     "Terminal control area. Control area normally established at the confluence of ATS routes in the vicinity "
     "of one or more major aerodromes."},
    {"CTR",
     "Control zone. A controlled airspace extending upwards from the surface of the earth to a specified upper "
     "limit"},
    {"OTA", "Oceanic transition area."},
    {"SECTOR",
     "Control sector. A subdivision of a control area for which one controller or a small group of controllers "
     "is responsible."},
    {"TSA",
     "Temporary segregated area (FUA). Airspace of defined dimensions, reserved for the exclusive use of specific "
     "users during a predetermined period of time.</text><text>(NATO) A restrictive measure established to "
     "prevent friendly forces from engaging or interfering with each other.</text><text>An area under military "
     "jurisdiction in which special security measures are applied to prevent unauthorized entry."},
    {"CBA",
     "Cross border area (FUA). Airspace of defined dimensions, above the land areas or territorial waters of more "
     "than one state."},
    {"RCA",
     "Reduced co-ordination area (FUA). Airspace of defined dimensions within which general air traffic may fly "
     ",,off-route'' without its controllers having to initiate co-ordination with OAT controllers."},
    {"RAS", "Regulated airspace (not otherwise covered)."},
    {"AWY", "Airway (corridor). A control area or portion thereof established in the form of a corridor."},
    {"MTR",
     "Military Training Route buffer. A control area in the form of a corridor around a military training route, "
     "which protects the route from other traffic."},
    {"PA",
     "Prohibited area. Airspace of defined dimensions, above the land areas or territorial waters of a State, "
     "within which the flight of aircraft is prohibited."},
    {"RA",
     "Restricted area. Airspace of defined dimensions, above the land areas or territorial waters of a State, "
     "within which the flight of aircraft is restricted in accordance with certain specified conditions."},
    {"DA",
     "Danger area. Airspace of defined dimensions within which activities dangerous to the flight of aircraft may "
     "exist at specified times."},
    {"ADIZ",
     "Air Defence Identification Zone. Airspace of defined dimensions within which aircraft are required to "
     "comply with special identification and/or reporting procedures additional to those related to the "
     "provision of air traffic services (ATS)."},
    {"NO_FIR", "Airspace for which not even an FIR is defined."},
    {"POLITICAL", "Political/administrative area."},
    {"TRA",
     "Temporary reserved area (FUA). Airspace of defined dimensions, reserved for specific activities during a "
     "predetermined period of time."},
    {"AA",
     "Alert area. Airspace which may contain a high volume of pilot training or an unusual type of aerial "
     "activity, neither of which is hazardous to aircraft."},
    {"WA",
     "Warning area. Non-regulatory airspace over international waters containing activity that may be hazardous "
     "to non-participating aircraft. Its purpose is to warn non-participating pilots of the potential danger."},
    {"PROTECT", "Airspace protected from specific air traffic."},
    {"AMA",
     "Minimum altitude area. The lowest altitude to be used in instrument meteorological conditions (IMC) that "
     "provides a clearance of at least 300 m (1 000 ft), or 600 m (2 000 ft) in designated mountainous terrain, "
     "above all obstacles in the area."},
    {"ASR",
     "Altimeter setting region. Airspace of defined dimensions within which standardized altimeter setting "
     "procedures apply."},
    {"ADV",
     "Advisory Area. An area of defined dimensions within which air traffic advisory service is available."},
    {"UADV",
     "Upper Advisory Area. An area of defined dimensions in upper airspace within which air traffic advisory "
     "service is available."},
    {"ATZ",
     "Airport Traffic Zone. Airspace of defined dimensions established around an airport for the protection of "
     "airport traffic."},
    {"HTZ",
     "Helicopter traffic zone. Airspace of defined dimensions usually established around an heliport for the "
     "protection of heliport traffic."},
    {"MOA",
     "A military operations area (MOA) is airspace established outside Class A airspace to separate non-hazardous "
     "military activities from IFR traffic and to show VFR traffic where these activities take place."},
    {"NSA",
     "A National Security Area is airspace of defined dimensions through which flight is discouraged for reasons "
     "of national security. A NOTAM can temporarily prohibit flight in it, making it restricted airspace."},
};

// Unlike the descriptions in the table, this brings its own text tags and so is appended after a
// closed paragraph.
const char* const CLOSING =
    "<text>Please check the applicable laws and official publications to get detailed informations for a safe "
    "and lawful airspace usage.</text>";

// The attributes need their own leading space, and the content is taken as finished markup.
std::string airspaceCaption(const std::string& attributes, const std::string& content) {
  return "<text" + attributes + ">" + content + "</text>";
}

std::string title(const AirspaceElement& airspace, const units::UnitConverter* units) {
  // Class "TP" gets a title of its own, without a class code, name or lower limit.
  if (airspace.airspaceClass == "TP") {
    // A top of 0 counts as no altitude, so the title then stands without a number instead of
    // showing zero.
    if (airspace.top == 0) return "<text>Traffic Pattern</text>";
    return "<text>Traffic Pattern: " + convertToString(altitudeInUserUnit(airspace.top, units)) + " " +
           AirspaceElement::getLabelForAltitudeReference(airspace.topReference) + "</text>";
  }
  // The leading std::string makes the additions string concatenation, since two character pointers
  // cannot be added. An excluded "CTR" named "North" gives three paragraphs: "Airspace EXCLUDED
  // from CTR", the altitude label and "North". Without a name the third is left out, so no empty
  // paragraph appears.
  std::string text = std::string("<text>Airspace ") + (airspace.excludes ? "EXCLUDED from " : "") +
                     escapedText(airspace.airspaceClass) + PARAGRAPH_BREAK + airspace.createAltitudeLabel(units);
  if (!airspace.name.empty()) text += PARAGRAPH_BREAK + escapedText(airspace.name);
  return text + "</text>";
}

// A missing key and a key with an empty value both give an empty string, so callers need only one
// test. Looking up with find also leaves the extension unchanged.
std::string valueOf(const RemarkExtension& extension, const char* key) {
  const auto found = extension.find(key);
  return found == extension.end() ? std::string() : found->second;
}

std::string extensionParagraphs(const RemarkExtension& extension) {
  std::string text;
  const std::string transponder = valueOf(extension, "t");
  const std::string monitor = valueOf(extension, "m");
  const std::string frequency = valueOf(extension, "fr");
  const std::string frequencyName = valueOf(extension, "fn");
  if (!transponder.empty()) text += "<text>Transponder Code: " + escapedText(transponder) + "</text>";
  if (!monitor.empty()) text += "<text>Monitor Frequency: " + escapedText(monitor) + "</text>";
  // A frequency name has no use without its frequency, so a lone "fn" is dropped here. Transponder
  // and monitor paragraphs collected so far are still returned.
  if (frequency.empty()) return text;
  // The stored name replaces the general word: "fn" of "Tower" with "fr" of "118.1" reads "Tower:
  // 118.1", and without "fn" it reads "Frequency: 118.1".
  const std::string label = frequencyName.empty() ? "Frequency" : escapedText(frequencyName);
  return text + "<text>" + label + ": " + escapedText(frequency) + "</text>";
}

}  // namespace

std::string airspaceClassDescription(const std::string& airspaceClass) {
  for (const ClassDescription& description : CLASS_DESCRIPTIONS) {
    // The comparison is case-sensitive and covers the whole code, so "CTR" finds its entry but
    // "ctr" does not.
    if (airspaceClass == description.code) return description.text;
  }
  // A class without an entry still gets a line, such as "Class C airspace:" for "C". The code
  // comes from stored data here and is escaped, whereas table texts are returned as they are.
  return "Class " + escapedText(airspaceClass) + " airspace:";
}

std::string airspaceDetailsAML(const AirspaceElement& airspace, const units::UnitConverter* units,
                               const std::string& captionAttributes) {
  std::string page = title(airspace, units);
  std::string plain;
  RemarkExtension extension;
  // The split has to come before both remark steps: plain receives what is shown as remarks, and
  // extension what extensionParagraphs reads. Showing airspace.remarks directly would put the raw
  // extension text on the page.
  parseRemarksExtension(airspace.remarks, &plain, &extension);
  // Remarks made up only of extensions leave plain empty, and the caption is then omitted.
  if (!plain.empty()) page += amlCaptionedLines("Remarks:", plain, captionAttributes);
  page += extensionParagraphs(extension);
  // "TP" has no entry in the class table, so going on would print "Class TP airspace:" as its
  // description.
  if (airspace.airspaceClass == "TP") return page;
  // The description returns without tags of its own, so it is wrapped here; the caption before it
  // and the closing text after it are complete paragraphs.
  page += airspaceCaption(captionAttributes, "Class/Type description:") + "<text>" +
          airspaceClassDescription(airspace.airspaceClass) + "</text>" + CLOSING;
  return page;
}
