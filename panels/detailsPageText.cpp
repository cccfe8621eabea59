/*
 * Builds markup pages and picks the flight plan's destination. The frequency page first collects a
 * header and rows per table in a stream of its own; each page body then goes through framed, which
 * puts it between the start and end written by the AML helpers. Frequency names are escaped here,
 * while an element's markup and the weather body go in as they come, so outside text in them must
 * be escaped beforehand.
 */
#include "detailsPageText.h"

#include "AMLHelpers.h"
#include "IChartElement.h"
#include "IChartElementSource.h"
#include "IProcedure.h"
#include "amlEscape.h"

#include <iomanip>

const std::string amlString =
    "No destination selected. Additional information about your current procedure's destination can be viewed "
    "here.";
const std::string amlString2 = "No weather available.";

namespace {

// 118 and 5 give 118.005.
std::string frequencyText(const Frequency& frequency) {
  // The width holds for the next output alone, so it pads just the kilohertz. The stream is local,
  // so its zero fill cannot carry over into a page.
  std::ostringstream text;
  text << frequency.megahertz << '.' << std::setw(3) << std::setfill('0') << frequency.kilohertz;
  return text.str();
}

bool isNameOnly(const std::vector<Frequency>& frequencies) {
  return frequencies.empty() ||
         (frequencies.size() == 1 && frequencies[0].megahertz == 0 && frequencies[0].kilohertz == 0);
}

// Lower is a better destination.
int destinationScore(IProcedure* procedure, IChartElementSource* chart) {
  // A place that is no chart element, or a missing chart, still scores 3, so such a procedure
  // stays a candidate of last resort.
  if (procedure->getLocationType() != IProcedure::CHART_ELEMENT_LOCATION || !chart) return 3;
  IChartElement* element = chart->getChartElement(procedure->getLocationChartIndex());
  if (!element) return 3;
  switch (element->getType()) {
    case IChartElement::AIRPORT: return 0;
    case IChartElement::NDB:
    case IChartElement::VOR: return 1;
    case IChartElement::WAYPOINT: return 2;
    default: return 3;
  }
}

void addHeader(std::stringstream& stream, const char* title) {
  stream << "<text scale=\"1.25\" italic=\"0.1\">" << title << "</text>";
}

std::string framed(const std::string& body) {
  std::stringstream page;
  addAMLStart(page);
  page << body;
  addAMLEnd(page);
  return page.str();
}

}  // namespace

void addFrequenciesToAML(std::stringstream& stream, const FrequencyTable& table, irr::video::SColor colour) {
  const std::string colourAttribute = getColorAttr(colour);
  int row = 0;
  for (const auto& [name, frequencies] : table) {
    // The attribute is written straight after the tag name, so it must bring its own leading
    // blank.
    const std::string attribute = row % 2 == 1 ? colourAttribute : "";
    if (isNameOnly(frequencies)) {
      stream << "<text" << attribute << ">" << amlText(name) << "</text>";
      // Skips the row count, so the next name with frequencies keeps the colour that was due here.
      continue;
    }
    stream << " <aggregate space=\"child\" align=\"horizontal\" scrollable=\"no\"><text space=\"0.5\"" << attribute
           << ">" << amlText(name) << "</text><text space=\"0.5\"" << attribute << ">";
    for (size_t i = 0; i < frequencies.size(); ++i) stream << (i == 0 ? "" : ", ") << frequencyText(frequencies[i]);
    stream << "</text></aggregate>";
    ++row;
  }
}

std::string frequencyPageAML(const FrequencyTable& com, const FrequencyTable& nav, irr::video::SColor highlight) {
  // Leaves before framed is called, so two empty tables give an empty string and not a page
  // without content.
  if (com.empty() && nav.empty()) return "";
  std::stringstream body;
  if (!com.empty()) {
    addHeader(body, "COM Frequencies:");
    addFrequenciesToAML(body, com, highlight);
  }
  if (!nav.empty()) {
    if (!com.empty()) body << "<empty space=\"0.05\" />";
    addHeader(body, "NAV Frequencies:");
    addFrequenciesToAML(body, nav, highlight);
  }
  return framed(body.str());
}

std::string elementPageAML(IChartElement* element, units::UnitConverter* units, const std::string& colourAttribute) {
  return framed(element->createAML(units, colourAttribute));
}

std::string weatherPageAML(const std::string& body) { return framed(body); }

IProcedure* destinationCandidate(const std::vector<IProcedure*>& remaining, IProcedure* current,
                                 IChartElementSource* chart) {
  IProcedure* best = nullptr;
  // One above the worst score, so the first procedure is taken whatever its kind.
  int bestScore = 4;
  for (IProcedure* procedure : remaining) {
    const int score = destinationScore(procedure, chart);
    // Ties keep the earlier procedure: scores of 2, 1, 1 choose the second one.
    if (score >= bestScore) continue;
    best = procedure;
    bestScore = score;
  }
  return remaining.empty() ? current : best;
}
