#ifndef VANTREL_POIELEMENT_H
#define VANTREL_POIELEMENT_H

#include "APointChartElement.h"
#include "recordFields.h"

#include <cstdint>
#include <string>

// A named geographic feature with its elevation: a settlement or administrative area, a continent,
// island or sea, a peak or volcano, or a lake. It has no remarks or details page, is not found by
// name and never merges.
//
// Body: kind (byte), name (string), longitude, latitude (doubles), elevation in feet (int16,
// 32767 unknown): 23 bytes and the name. Summary byte 1: the kind byte.
class POIElement : public APointChartElement {
 public:
  // Stored as numbers in bodies and summaries and as words in ini forms. A stored body may hold
  // any byte, which counts as NONE when it is shown or written as a word.
  enum POIType : int32_t {
    COUNTRY = 0,
    STATE = 1,
    REGION = 2,
    PROVINCE = 3,
    DISTRICT = 4,
    COUNTY = 5,
    MUNICIPALITY = 6,
    CITY = 7,
    BOROUGH = 8,
    SUBURB = 9,
    TOWN = 10,
    VILLAGE = 11,
    HAMLET = 12,
    CONTINENT = 13,
    ARCHIPELAGO = 14,
    ISLAND = 15,
    ISLET = 16,
    SEA = 17,
    OCEAN = 18,
    PEAK = 19,
    VOLCANO = 20,
    SMALL_LAKE = 21,
    LAKE_1 = 22,
    LAKE_10 = 23,
    LAKE_400 = 24,
    NONE = 25,
  };
  static constexpr int16_t UNKNOWN_ELEVATION = 32767;

  // The kind's word ("country" ... "LAKE_400", exact case); NONE for any other text.
  static POIType getTypeFromString(const std::string& word);
  // The word of the kind; the empty word for NONE and every value beyond it.
  static std::string getStringFromType(POIType type);

  POIElement();

  void write(std::ostream& out) override;
  bool readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) override;
  void setFromIni(IniFile* ini) override;
  void writeToIni(IniFile* ini) override;
  void setDefaults() override;
  std::string getRemarks() override { return ""; }
  Type getType() override { return POI; }
  std::string createDescriptionString() override { return ""; }
  // Without details the name; with them the name, the elevation in the user's unit when known and
  // the kind: "Alpha 9718 ft MSL (peak)", "Alpha (town)".
  std::string getIndicatedLabel(bool withDetails, units::UnitConverter* units) override;
  int getTrieInsertionNameCount() override { return 0; }
  std::string getTrieInsertionName(int i) override { return ""; }
  bool isLowAltitudeRelevant() override { return false; }
  bool isHighAltitudeRelevant() override { return false; }
  void writeStaticData(char* summary) override;

  std::string name;
  // Feet above mean sea level.
  int16_t elevation;
  // A POIType; a stored body may hold any byte.
  int32_t type;

 private:
  // The stored fields, in the order of the body.
  RecordFields fields();
};

#endif
