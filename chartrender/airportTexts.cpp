/*
 * Builds the airport's texts: map label, title, subtitle and selection lines.
 * findBestFrequencyForIndication is the core of the last two: it ranks the services by the words
 * in their names, and both callers show its choice, so they agree on the service. It compares in
 * upper case, whereas isWordInside itself is case-sensitive and relies on its callers for that.
 */
#include "airportTexts.h"

#include "frequencyText.h"
#include "stringUtils.h"
#include "utf8.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace {

// Names this long or longer are cut on the map.
constexpr size_t LONGEST_WHOLE_NAME = 15;
// A cut shorter than this keeps this many bytes.
constexpr size_t SHORTEST_CUT = 5;
constexpr double AIRPORT_NAMES_BELOW = 0.21;

// In priority order; NAME stands for the airport's own name or ident.
const char* const frequencyPriority[] = {"TWR", "TOWER", "INFO", "CTAF", "UNICOM", "NAME", "RDO", "RADIO"};
constexpr int PRIORITY_COUNT = static_cast<int>(sizeof frequencyPriority / sizeof frequencyPriority[0]);
const char* const WORD_SEPARATORS = ".:,; \t-_/\\()[]=!?";

// Cuts at the last blank found at index 15 or below: "San Francisco International" becomes "San
// Francisco..". A name of exactly 15 bytes stays whole. If that blank lies before index 4, or
// there is none, five bytes are kept, so "St Bartholomewville" gives "St Ba..".
std::string namePart(const std::string& name) {
  if (name.size() <= LONGEST_WHOLE_NAME) return name;
  size_t cut = SHORTEST_CUT;
  for (size_t i = LONGEST_WHOLE_NAME; i >= 1; --i) {
    if (name[i] != ' ') continue;
    if (i >= SHORTEST_CUT - 1) cut = i;
    break;
  }
  return name.substr(0, cut) + "..";
}

bool namesMatch(const std::string& service, const std::string& own) {
  // Looks both ways: the ident may be a word of the service name, or the service name a word of
  // the airport's name. The empty test is needed because isWordInside finds an empty word in an
  // empty text.
  return !own.empty() && (isWordInside(service, own) || isWordInside(own, service));
}

}  // namespace

std::string createAirportLabel(const AirportElement& airport, double degAreaOverScreenArea) {
  if (degAreaOverScreenArea >= AIRPORT_NAMES_BELOW) return airport.ident;
  std::string label = namePart(airport.name);
  if (!airport.ident.empty()) label += "\n" + airport.ident;
  return label;
}

bool isWordInside(const std::string& text, const std::string& word) {
  if (text.empty()) return word.empty();
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = std::min(text.find_first_of(WORD_SEPARATORS, start), text.size());
    // Two separators in a row give an empty run, which is skipped, so an empty word never matches
    // a text that has characters.
    if (end > start && text.compare(start, end - start, word) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The result points into airport.frequencies, so it must not be used after that container changes
// or goes away.
const AirportElement::Frequencies::value_type* findBestFrequencyForIndication(const AirportElement& airport) {
  if (airport.frequencies.empty()) return nullptr;
  const std::string name = convertStringToUpper(airport.name);
  const std::string ident = convertStringToUpper(airport.ident);
  const AirportElement::Frequencies::value_type* best = &*airport.frequencies.begin();
  int bestPriority = PRIORITY_COUNT;
  size_t bestLength = 1000;
  for (const auto& entry : airport.frequencies) {
    const std::string service = convertStringToUpper(entry.first);
    // Tries only ranks that are no worse than the best so far; the same rank needs a strictly
    // shorter name. After "CITY TOWER" at rank 1, "TOWER" replaces it by length, then "TWR" by
    // rank 0.
    for (int i = 0; i <= std::min(bestPriority, PRIORITY_COUNT - 1); ++i) {
      const bool better = i < bestPriority || service.size() < bestLength;
      if (!better) continue;
      const bool match = std::strcmp(frequencyPriority[i], "NAME") == 0
                             ? namesMatch(service, name) || namesMatch(service, ident)
                             : isWordInside(service, frequencyPriority[i]);
      if (!match) continue;
      best = &entry;
      bestPriority = i;
      bestLength = service.size();
      break;
    }
  }
  return best;
}

std::vector<std::string> airportSelectionListDetails(const AirportElement& airport, bool detailed) {
  const auto* best = findBestFrequencyForIndication(airport);
  if (!best) return {};
  std::vector<std::string> lines;
  if (detailed && !airport.ident.empty() && !airport.name.empty()) lines.push_back(airport.name);
  lines.push_back(best->first);
  lines.push_back(frequencyListText(best->second));
  return lines;
}

std::wstring airportTitle(const AirportElement& airport) {
  if (!airport.ident.empty()) return convertUtf8ToWString(airport.ident) + L" " + convertUtf8ToWString(airport.name);
  if (!airport.name.empty()) return convertUtf8ToWString(airport.name);
  if (airport.heliport) return airport.privateUse ? L"Private Heliport" : L"Heliport";
  return airport.privateUse ? L"Private Airport" : L"Airport";
}

std::wstring airportSubtitle(const AirportElement& airport) {
  const auto* best = findBestFrequencyForIndication(airport);
  if (!best) return L"";
  return convertUtf8ToWString(frequencyListText(best->second)) + L" " + convertUtf8ToWString(best->first) + L"\n";
}
