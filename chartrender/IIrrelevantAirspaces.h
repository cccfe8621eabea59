#ifndef VANTREL_IIRRELEVANTAIRSPACES_H
#define VANTREL_IIRRELEVANTAIRSPACES_H

#include <string>

// The user's list of airspace classes and regulated-airspace types that the map and the profile
// leave out (the panel manager keeps it).
class IIrrelevantAirspaces {
 public:
  virtual ~IIrrelevantAirspaces() = default;
  virtual bool isIrrelevantAirspace(const std::string& word) const = 0;
};

#endif
