#ifndef VANTREL_GROUNDGEOMETRYELEMENT_H
#define VANTREL_GROUNDGEOMETRYELEMENT_H

#include "IChartElement.h"

#include <cstdint>
#include <string>
#include <vector>

// A piece of ground geometry drawn on the map: a surface (closed polygon) or a line, whose type
// says what it is (taxiway, apron, runway, highway, river, border ...). Its summary tells the
// renderer the type and size without loading it.
class GroundGeometryElement : public IChartElement {
 public:
  enum Geotype { LINE = 0, SURFACE = 1 };
  static constexpr int TYPE_COUNT = 21;
  static constexpr int NO_TYPE_NAME = 20;
  static constexpr int16_t UNKNOWN_ALTITUDE = 32767;
  // The type names by type; type 20 has none.
  static const std::string defaultLabel[TYPE_COUNT];

  GroundGeometryElement();

  void write(std::ostream& out) override;
  bool readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) override;
  void setFromIni(IniFile* ini) override;
  // Without the key "Type": the element's editor adds it.
  void writeToIni(IniFile* ini) override;
  void setDefaults() override;
  ChartPosition getPosition() override;
  std::string getRemarks() override { return description; }
  Type getType() override { return GROUNDGEOMETRY; }
  std::string createDescriptionString() override;
  std::string getIndicatedLabel(bool detailed, units::UnitConverter* units) override;
  // Ground geometry is not in the name search.
  int getTrieInsertionNameCount() override { return 0; }
  std::string getTrieInsertionName(int i) override { return name; }
  int getAreaDefiningPointCount() override { return static_cast<int>(vertices.size()); }
  ChartPosition getAreaDefiningPoint(int i) override { return vertices[static_cast<size_t>(i)]; }
  bool isLowAltitudeRelevant() override { return false; }
  bool isHighAltitudeRelevant() override { return false; }
  std::string createAML(units::UnitConverter* units, const std::string& captionAttributes) override;
  // Byte 1: the size code of a surface; byte 2: the type and flags for the renderer.
  void writeStaticData(char* summary) override;

  void recalculateBoundingBox();

  int32_t type = NO_TYPE_NAME;
  int32_t geotype = LINE;
  int16_t altitude = UNKNOWN_ALTITUDE;
  // Low 16 bits: a surface's size in units of 15,258 m², or a line's width for the renderer.
  uint64_t additionalData = 0;
  // Units of 100 kg; 0 when not given.
  uint16_t maxWeight = 0;
  uint16_t maxWeightPerTire = 0;
  std::vector<ChartPosition> vertices;
  std::string name;
  std::string description;
  ChartPosition bbNorthWest{0, 0};
  ChartPosition bbSouthEast{0, 0};
  bool bbAvail = false;
  double bbArea = 0;
};

// Square metres of a summary size code: 15,258 m² times e^(code * k), k = 16 ln 2 / 255.
double ggeByteToArea(uint8_t code);
// The size code of an area: 0 below 1e-8 m², else round(ln(area / 15,258) / k) within 0 to 255.
uint8_t ggeAreaToByte(double area);

#endif
