#ifndef VANTREL_NDBELEMENT_H
#define VANTREL_NDBELEMENT_H

#include "APointChartElement.h"

#include <cstdint>
#include <string>

// A non-directional radio beacon.
//
// Body: latitude, longitude (doubles), frequency in kHz (int32), identifier, name, remarks
// (strings), high-altitude, low-altitude and airway use (flag bytes), magnetic variation (float):
// 39 bytes and the bytes of the three texts. Summary byte 1: the usage bits of usageBits.
class NDBElement : public APointChartElement {
 public:
  NDBElement();

  void merge(IChartElement* other) override;
  bool equals(IChartElement* other) override;
  void write(std::ostream& out) override;
  bool readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) override;
  void setFromIni(IniFile* ini) override;
  void writeToIni(IniFile* ini) override;
  void setDefaults() override;
  std::string getRemarks() override { return remarks; }
  Type getType() override { return NDB; }
  std::string createDescriptionString() override;
  // Without details the identifier; with them identifier, name and " - NDB".
  std::string getIndicatedLabel(bool withDetails, units::UnitConverter* units) override;
  // The identifier, then the name.
  int getTrieInsertionNameCount() override { return 2; }
  std::string getTrieInsertionName(int i) override { return i == 0 ? identifier : name; }
  // The one key "NDB: <kHz> khz" with a zero frequency.
  std::map<std::string, std::vector<Frequency>> getNavFrequencies() override;
  std::string createAML(units::UnitConverter* units, const std::string& captionAttributes) override;
  void writeStaticData(char* summary) override;

  // The frequency in kHz with at least three digits: "007", "375", "1750"; the sign of a negative
  // value goes before the digits ("-005").
  std::string getFormattedFrequency() const;

  // kHz; 0 and -1 count as unknown when records are merged.
  int32_t frequency;
  std::string identifier;
  std::string name;
  std::string remarks;
  bool highAltUsage;
  bool lowAltUsage;
  bool usedByAirways;
  // Degrees; below -1000 unknown.
  float magneticVariation;
};

#endif
