#ifndef VANTREL_SAMPLEAIRPORTSET_H
#define VANTREL_SAMPLEAIRPORTSET_H

#include "OurAirportsList.h"

#include <memory>
#include <string>

class AirportElement;

// A chart data set of real airports for a new installation: one airport record per entry of the
// public airport list, with only what the list holds (identifier, name, position, elevation, IATA
// code, town and country), installed as <chart-data folder>/SampleAirports.sci with the folder
// SampleAirports/, which also holds SOURCE.txt, the notice of where the data come from.
class SampleAirportSet {
 public:
  struct Source {
    std::string package;
    std::string version;
    std::string licence;
  };
  static const char* const NAME;
  static const char* const VENDOR;

  // The record of an entry: its chart identifier as identifier; unknown elevation and accuracy;
  // the IATA code and the other identifier in the remark extension, so that the name search finds
  // them too.
  static std::unique_ptr<AirportElement> airportOf(const OurAirportsList::Entry& entry);

  // False, with the reason in error, when the list lacks one of a few well-known airports or has
  // it elsewhere, which means it is not the list the set is made from.
  static bool holdsReferenceAirports(const OurAirportsList& list, std::string& error);

  // Writes the records, the notice and, last, the description; false when a file cannot be written.
  static bool write(const std::string& chartDataFolder, const OurAirportsList& list, const Source& source);
};

#endif
