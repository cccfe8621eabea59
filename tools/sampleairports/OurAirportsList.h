#ifndef VANTREL_OURAIRPORTSLIST_H
#define VANTREL_OURAIRPORTSLIST_H

#include <map>
#include <string>
#include <vector>

// The airport list that extract_airports.py writes from the airport database of the OurAirports
// data: a JSON array of airport objects with their runways and frequencies, the fields named as
// the database's columns. Only the fields the sample data set uses are kept, and each entry is
// checked: a list with one entry that fails is refused whole, so that nothing half-read is ever
// written.
class OurAirportsList {
 public:
  // One end of a runway: where it begins, the true heading of a landing on it, how far the
  // threshold lies behind the beginning, and its elevation.
  struct RunwayEnd {
    std::string ident;
    double headingTrue = 0;
    double latitude = 0;
    double longitude = 0;
    int displacedThresholdFeet = 0;
    bool elevationKnown = false;
    int elevationFeet = 0;
  };
  struct Runway {
    int lengthFeet = 0;
    int widthFeet = 0;
    std::string surface;
    bool lighted = false;
    // None, one or two, in the database's order.
    std::vector<RunwayEnd> ends;
  };
  struct Entry {
    std::string ident;
    std::string gpsCode;
    std::string iataCode;
    std::string type;
    std::string name;
    std::string municipality;
    std::string country;
    double latitude = 0;
    double longitude = 0;
    bool elevationKnown = false;
    int elevationFeet = 0;
    bool hasTower = false;
    std::vector<Runway> runways;
    // Service ("atis", "tower", "ground", ...) to the frequency as the database writes it.
    std::map<std::string, std::string> frequencies;

    // The identifier the chart data file the airport under: the GPS code (the ICAO location
    // indicator where there is one), else the list's own. tools/generate_iata_table.py pairs the
    // IATA codes with the same identifier.
    const std::string& chartIdentifier() const { return gpsCode.empty() ? ident : gpsCode; }
  };

  // False, with the reason in error(), when the text is not such a list or an entry fails its
  // checks (an identifier, a name, a position on the earth, an airport type of the list, an
  // elevation that is a whole number of feet, runways of known size with at most two ends, each
  // named, on the earth, with a heading of the compass and a threshold on the runway, and
  // frequencies given as texts).
  bool parse(const std::string& jsonText);

  const std::vector<Entry>& entries() const { return list; }
  const std::string& error() const { return problem; }

 private:
  bool fail(const std::string& reason);

  std::vector<Entry> list;
  std::string problem;
};

#endif
