#ifndef VANTREL_RUNWAY_H
#define VANTREL_RUNWAY_H

#include "Approach.h"
#include "ChartPosition.h"
#include "recordFields.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

class IniFile;

// Both ends of one runway strip. End 0 is landed on in `direction`, end 1 in `direction` + 180.
// Lengths and widths are feet, 0 or less meaning unknown; each per-end value has a flag that says
// whether it is stored.
struct Runway {
  enum Surface { SOLID = 0, CRACKED = 1, GRASS = 2, WATER = 3, UNKNOWN = 4 };
  // Traffic-pattern sides; any other value is unknown.
  enum PatternSide { RIGHT = 0, LEFT = 1, UNKNOWN_SIDE = 2 };
  // A body without names and approaches.
  static constexpr unsigned int MIN_BODY_SIZE = 96;

  // False when the body is shorter than its fields or a count exceeds the bytes left.
  bool read(const char* buffer, unsigned int size, unsigned int& offset);
  void write(std::ostream& out) const;
  void setFromIni(const std::string& section, const IniFile* ini);
  // The same, the approaches taken from what the whole form's lists may still hold (see
  // iniListBudget), which shrinks by their number.
  void setFromIni(const std::string& section, const IniFile* ini, size_t& listBudget);
  void writeToIni(const std::string& section, IniFile* ini) const;
  int getAccuracy() const { return accuracy; }

  int32_t surface = UNKNOWN;
  int32_t direction = 0;
  int32_t length = 0;
  int32_t width = 0;
  int32_t trafficPattern0 = UNKNOWN_SIDE;
  int32_t trafficPattern1 = UNKNOWN_SIDE;
  bool lights = false;
  ChartPosition threshold0{0, 0};
  bool threshold0Known = false;
  ChartPosition threshold1{0, 0};
  bool threshold1Known = false;
  int32_t elevation0 = 0;
  bool elevation0Known = false;
  int32_t elevation1 = 0;
  bool elevation1Known = false;
  float glideSlope0 = 0;
  bool glideSlope0Known = false;
  float glideSlope1 = 0;
  bool glideSlope1Known = false;
  std::string name0;
  std::string name1;
  std::vector<Approach> approaches0;
  std::vector<Approach> approaches1;
  int32_t accuracy = 0;

 private:
  // The body up to the approaches; the fields the ini form spells as plain values carry their keys.
  RecordFields bodyFields();
};

#endif
