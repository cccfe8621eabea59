#ifndef VANTREL_SAMPLEAIRPORTSET_H
#define VANTREL_SAMPLEAIRPORTSET_H

#include "OurAirportsList.h"

#include <memory>
#include <string>

class AirportElement;

// A chart data set of real airports for a new installation: one airport record per entry of the
// airport list, with only what the list holds (identifier, name, position, elevation, IATA code,
// town and country, runways and frequencies), installed as <chart-data folder>/SampleAirports.sci
// with the folder SampleAirports/, which also holds SOURCE.txt, the notice of where the data come
// from with the attribution their licence asks for.
class SampleAirportSet {
 public:
  struct Source {
    std::string package;
    std::string version;
    std::string licence;
    // The file of the licence's text, copied beside the data; none when empty.
    std::string licenceFile;
  };
  static const char* const NAME;
  static const char* const VENDOR;

  // The record of an entry: its chart identifier as identifier; unknown elevation and accuracy;
  // the IATA code and the other identifier in the remark extension, so that the name search finds
  // them too. A runway with an end takes its ends' names and thresholds (behind a displaced one),
  // heading and elevations; one without (its direction unknown) is left out. Frequencies outside
  // the aeronautical VHF band are left out too. An airport has a tower when the list says so, holds
  // a tower frequency or counts it among the large airports, which all have one.
  static std::unique_ptr<AirportElement> airportOf(const OurAirportsList::Entry& entry);

  // False, with the reason in error, when the list lacks one of a few well-known airports or has
  // it elsewhere or without its runways, which means it is not the list the set is made from.
  static bool holdsReferenceAirports(const OurAirportsList& list, std::string& error);

  // Writes the records, the notice and, last, the description; false when a file cannot be written.
  static bool write(const std::string& chartDataFolder, const OurAirportsList& list, const Source& source);
};

#endif
