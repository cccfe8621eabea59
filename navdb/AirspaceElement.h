#ifndef VANTREL_AIRSPACEELEMENT_H
#define VANTREL_AIRSPACEELEMENT_H

#include "IChartElement.h"

#include <cstdint>
#include <string>
#include <vector>

// An airspace, traffic pattern or exclusion region: class code, name, remarks, lower and upper
// limit (feet, each with its reference) and a polygon. The renderer reads the vertices and the
// extent directly.
class AirspaceElement : public IChartElement {
 public:
  enum AltitudeReference : uint8_t { AGL = 0, MSL = 1, FL = 2 };
  // A limit that is not there: no upper limit, or (for the lower one) the surface.
  static constexpr int32_t NO_LIMIT = -999999;
  // Whether a lower limit is the surface: 0, or none given.
  static bool isSurfaceLimit(int32_t limit) { return limit == NO_LIMIT || limit == 0; }
  static constexpr int CLASS_NAME_COUNT = 15;
  // The class codes the summary can name, by their 4-bit class index; index 0 is the empty text.
  static const std::string staticAirspaceClassNames[CLASS_NAME_COUNT];

  AirspaceElement();

  void write(std::ostream& out) override;
  bool readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) override;
  // The ini form without the vertex sections, then the extent.
  void print() override;
  void setFromIni(IniFile* ini) override;
  void writeToIni(IniFile* ini) override;
  void setDefaults() override;
  ChartPosition getPosition() override;
  std::string getRemarks() override { return remarks; }
  Type getType() override { return AIRSPACE; }
  std::string createDescriptionString() override;
  std::string getIndicatedLabel(bool detailed, units::UnitConverter* units) override;
  int getTrieInsertionNameCount() override { return 0; }
  std::string getTrieInsertionName(int i) override { return ""; }
  int getAreaDefiningPointCount() override { return static_cast<int>(vertices.size()); }
  ChartPosition getAreaDefiningPoint(int i) override { return vertices[static_cast<size_t>(i)]; }
  std::string createAML(units::UnitConverter* units, const std::string& captionAttributes) override;
  // Class index and lower limit in one 16-bit word.
  void writeStaticData(char* summary) override;

  void recalculateBoundingBox();
  // Both limits in the user's altitude unit: "[1500MSL - 9500 FL]", "[SFC - UNL]".
  std::string createAltitudeLabel(const units::UnitConverter* units) const;
  // "AGL", "MSL", "FL"; the empty text for a value read from a damaged file.
  static const std::string& getLabelForAltitudeReference(int reference);

  bool excludes = false;
  uint8_t topReference = MSL;
  uint8_t bottomReference = MSL;
  int32_t top = 0;
  int32_t bottom = 0;
  std::string airspaceClass;
  std::string name;
  std::string remarks;
  std::vector<ChartPosition> vertices;
  ChartPosition bbNorthWest{0, 0};
  ChartPosition bbSouthEast{0, 0};
  bool bbAvail = false;
  double bbArea = 0;
};

// The 12-bit altitude code of the summary: -500 m to 9000 m in 4095 steps.
uint16_t encode12BitAltitude(double metres);
// Metres; only the low 12 bits of the code count.
double decode12BitAltitude(uint16_t code);
// The class index 0 to 14 stored in a summary (15 reads as 0).
int readStaticAirspaceClass(const unsigned char* summary);
// The last word of a regulated airspace's name (1 to 19 characters), or the empty text.
std::string extractRASLocalType(const std::string& name);

#endif
