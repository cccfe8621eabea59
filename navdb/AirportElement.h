#ifndef VANTREL_AIRPORTELEMENT_H
#define VANTREL_AIRPORTELEMENT_H

#include "APointChartElement.h"
#include "AirportSketch.h"
#include "Frequency.h"
#include "IAirportUsage.h"
#include "IChartElement.h"
#include "Runway.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// An airport or heliport: reference point, identifier, name, remarks, elevation, fuel, runways,
// radio frequencies by service, six flags, traffic-pattern altitude and an accuracy class. After
// every read, and whenever a merge changes its runways, it builds its airport diagram. The airport
// renderer, the details panel and the procedures read the fields directly.
class AirportElement : public APointChartElement, public IAirportUsage {
 public:
  using Frequencies = std::map<std::string, std::vector<Frequency>>;
  static constexpr int UNKNOWN_ELEVATION = -6000;
  static constexpr int UNKNOWN_PATTERN_ALTITUDE = -1;

  AirportElement();
  ~AirportElement() override;
  // The diagram points into this record, so a record is never copied.
  AirportElement(const AirportElement&) = delete;
  AirportElement& operator=(const AirportElement&) = delete;

  int getAccuracy() override { return accuracy; }
  // Completes this record from another record of the same airport.
  void merge(IChartElement* other) override;
  // Whether another record describes the same airport (same identifier close by, or nearly the
  // same place).
  bool equals(IChartElement* other) override;
  void write(std::ostream& out) override;
  bool readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) override;
  void setFromIni(IniFile* ini) override;
  // Also removes the runway and frequency sections of an older version of the record.
  void writeToIni(IniFile* ini) override;
  void setDefaults() override;
  std::string getRemarks() override { return remarks; }
  Type getType() override { return AIRPORT; }
  std::string createDescriptionString() override;
  std::string getIndicatedLabel(bool detailed, units::UnitConverter* units) override;
  // The identifier, the name, their words, and the IATA code and the "g" value of the remark
  // extension.
  int getTrieInsertionNameCount() override;
  std::string getTrieInsertionName(int i) override;
  Frequencies getComFrequencies() override { return frequencies; }
  // The frequencies of the runways' approaches under "RWY <end> <approach>".
  Frequencies getNavFrequencies() override;
  std::string createAML(units::UnitConverter* units, const std::string& captionAttributes) override;
  void writeStaticData(char* summary) override;
  bool isHeliport() override { return heliport; }
  bool isPrivateUse() override { return privateUse; }

  const AirportSketch* getSketch() const { return sketch.get(); }
  // Rebuilds the diagram from the current runways; callers that change `runways` call it.
  void rebuildSketch();

  std::string remarks;
  std::vector<Runway> runways;
  int32_t elevation = UNKNOWN_ELEVATION;
  std::string ident;
  std::string name;
  std::string fuel;
  Frequencies frequencies;
  bool closed = false;
  bool heliport = false;
  bool privateUse = false;
  bool glider = false;
  bool towered = false;
  bool military = false;
  int32_t trafficPatternAltitude = UNKNOWN_PATTERN_ALTITUDE;
  // 0 unknown, 1 low, 2 medium, 3 and above good.
  int32_t accuracy = 0;

 private:
  void recalculateInsertionNames();
  void afterRead();
  bool readRunways(const char* buffer, unsigned int size, unsigned int& offset);
  bool readFrequencies(const char* buffer, unsigned int size, unsigned int& offset);
  void mergeFrequencies(const Frequencies& other);
  void mergeRunways(const std::vector<Runway>& other);

  bool insertionNamesDirty = true;
  std::vector<std::string> insertionNames;
  std::unique_ptr<AirportSketch> sketch;
};

#endif
