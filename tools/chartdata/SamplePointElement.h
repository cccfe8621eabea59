#ifndef VANTREL_SAMPLEPOINTELEMENT_H
#define VANTREL_SAMPLEPOINTELEMENT_H

#include "IAirportUsage.h"
#include "IChartElement.h"

#include <cstdint>
#include <string>
#include <vector>

class IIndexCorrectionCallback;

// A small record of any element type, for data sets built by tools, tests and benchmarks: a name,
// its area-defining points (the first is its position), usage flags and one reference to another
// element, which the index-correction callback turns into an element index while it is read.
//
// Body: name (string), point count (int32), longitude and latitude per point (doubles), flags
// (uint8: bit 0 heliport, bit 1 private use), reference (int32). Summary: the type, then the flags.
class SamplePointElement : public IChartElement, public IAirportUsage {
 public:
  static constexpr uint8_t HELIPORT = 1;
  static constexpr uint8_t PRIVATE_USE = 2;

  SamplePointElement(Type type, IIndexCorrectionCallback* callback);
  SamplePointElement(Type type, std::string name, std::vector<ChartPosition> points, uint8_t flags = 0,
                     int reference = 0);

  void write(std::ostream& out) override;
  bool readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) override;
  void setFromIni(IniFile* ini) override;
  void writeToIni(IniFile* ini) override;
  void setDefaults() override;
  ChartPosition getPosition() override;
  std::string getRemarks() override { return ""; }
  Type getType() override { return type; }
  std::string createDescriptionString() override { return name; }
  std::string getIndicatedLabel(bool withDetails, units::UnitConverter* units) override { return name; }
  int getTrieInsertionNameCount() override { return name.empty() ? 0 : 1; }
  std::string getTrieInsertionName(int i) override { return name; }
  int getAreaDefiningPointCount() override { return static_cast<int>(points.size()); }
  ChartPosition getAreaDefiningPoint(int i) override { return points[static_cast<size_t>(i)]; }
  void writeStaticData(char* summary) override;
  bool isHeliport() override { return flags & HELIPORT; }
  bool isPrivateUse() override { return flags & PRIVATE_USE; }

  const std::string& getName() const { return name; }
  int getReference() const { return reference; }

 private:
  Type type;
  IIndexCorrectionCallback* callback = nullptr;
  std::string name;
  std::vector<ChartPosition> points;
  uint8_t flags = 0;
  int reference = 0;
};

#endif
