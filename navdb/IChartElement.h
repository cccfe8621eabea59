#ifndef VANTREL_ICHARTELEMENT_H
#define VANTREL_ICHARTELEMENT_H

#include "ChartPosition.h"
#include "Frequency.h"

#include <map>
#include <ostream>
#include <string>
#include <vector>

class IniFile;
namespace units {
class UnitConverter;
}

// One record of the navigation database: an airport, airspace, airway segment, navaid, obstacle,
// mark, point of interest or piece of ground geometry, with its binary, summary and ini forms.
class IChartElement {
 public:
  // Stored in record files, in summaries and (as its descriptor word) in ini forms; indexes the
  // factory and renderer tables. Its type is fixed so that a number read from outside is a Type value
  // that can be checked.
  enum Type : int {
    AIRSPACE = 0,
    AIRWAY_SEGMENT = 1,
    OBSTRUCTION = 2,
    WAYPOINT = 3,
    MARK = 4,
    NDB = 5,
    VOR = 6,
    AIRPORT = 7,
    GROUNDGEOMETRY = 8,
    POI = 9,
  };
  static constexpr int TYPE_COUNT = 10;

  static bool isType(int value) { return static_cast<unsigned int>(value) < static_cast<unsigned int>(TYPE_COUNT); }
  // "AIRSPACE", "AIRWAY_SEGMENT", ... "POI"; the empty text for a value that is no type.
  static const std::string& getDescriptorWord(int type);

  virtual int getAccuracy() { return 0; }
  virtual void merge(IChartElement* other) {}
  virtual bool equals(IChartElement* other) { return false; }
  // The binary form: the 32-bit type, then the body.
  virtual void write(std::ostream& out) = 0;
  // Reads the body (the type was consumed by the caller) from buffer[offset] on, never past
  // buffer[size - 1], and advances offset past the bytes read. False when the body is malformed or
  // shorter than its fields; the element is then not to be used.
  virtual bool readFromBuffer(const char* buffer, unsigned int size, unsigned int& offset) = 0;
  // Diagnostic dump of the ini form.
  virtual void print();
  virtual void setFromIni(IniFile* ini) = 0;
  // Includes the key "Type" with the descriptor word.
  virtual void writeToIni(IniFile* ini) = 0;
  virtual void setDefaults() = 0;
  virtual ChartPosition getPosition() = 0;
  virtual std::string getRemarks() = 0;
  virtual Type getType() = 0;
  virtual std::string createDescriptionString() = 0;
  // With details: the long form that heads the details page; without: the short one of map labels
  // and lists.
  virtual std::string getIndicatedLabel(bool withDetails, units::UnitConverter* units) = 0;
  // The names under which the name search finds the element (filed upper-cased).
  virtual int getTrieInsertionNameCount() = 0;
  virtual std::string getTrieInsertionName(int i) = 0;
  // The positions that place the element in the area index.
  virtual int getAreaDefiningPointCount() = 0;
  virtual ChartPosition getAreaDefiningPoint(int i) = 0;
  virtual bool isLowAltitudeRelevant() { return true; }
  virtual bool isHighAltitudeRelevant() { return true; }
  virtual std::map<std::string, std::vector<Frequency>> getComFrequencies() { return {}; }
  virtual std::map<std::string, std::vector<Frequency>> getNavFrequencies() { return {}; }
  // Details as markup; the caller's fragment goes into the captions.
  virtual std::string createAML(units::UnitConverter* units, const std::string& captionAttributes) {
    return "<empty />";
  }
  virtual ~IChartElement() = default;
  // The 3-byte summary: the type in the low 6 bits of byte 0, bytes 1 and 2 chosen by the record.
  virtual void writeStaticData(char* summary) = 0;
};

#endif
