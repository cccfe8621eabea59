#ifndef VANTREL_SUBCHART_H
#define VANTREL_SUBCHART_H

#include "IIndexCorrectionCallback.h"
#include "PageBuffer.h"

#include <cstdint>
#include <fstream>
#include <string>

class IChart;
class IniFile;

// One installed chart data set: its ".sci" description, the offset table ElementOffsets.dat and
// the record file Elements.dat, from which it reads records on demand. Every byte of these files
// is checked before it is used: a data set whose location or offset table cannot be trusted is
// refused with a log line and then holds no records.
class SubChart : public IIndexCorrectionCallback {
 public:
  // The number is the data set's position among its vendor's data sets (0 to 255). The
  // description is read during construction only; relative locations lie under chartDataFolder.
  SubChart(IChart* chart, IniFile* description, int number, const std::string& chartDataFolder);
  SubChart(const SubChart&) = delete;
  SubChart& operator=(const SubChart&) = delete;

  // Record numbers become element indexes of this data set; negative indexes stay.
  void OnIndexCorrect(int& corrected, int index) override;
  IChartElement* getChartElementWhileLoading(int index) override;

  // The offset table exists and has a format version other than 2.
  bool isFormatUpdateRequired() const { return formatUpdateRequired; }
  // False when the data set was refused; its name and area files are then not read either.
  bool isUsable() const { return !refused; }
  int getVersion() const { return version; }
  const std::string& getVendorName() const { return vendor; }
  const std::string& getName() const { return name; }
  const std::string& getLocation() const { return folder; }
  std::string getTriePath() const { return folder + "/Names.dat"; }
  std::string getAreaLeafesPath() const { return folder + "/AreaLeafes.dat"; }
  std::string getAreaLeafesAccPath() const { return folder + "/AreaLeafesAcc.dat"; }
  unsigned int getElementCount() const { return offsetCount; }

  // A new element read from the record, owned by the caller; null when the record does not exist,
  // is shorter than its type, has no known type or a body its reader rejects. A record the offset
  // table names that cannot be read makes the data set damaged (getDamage; the database tells it).
  IChartElement* loadChartElement(int record);
  // Reads the last record, which a record file cut short cuts first.
  void checkLastRecord();
  // Why the data set was refused, or what of it could not be read, separated by "; "; empty while
  // it is whole.
  const std::string& getDamage() const { return damage; }
  // Adds what could not be read (the first record only, a cut name or area file) to the damage.
  void noteDamage(const std::string& reason);

  // The folder of a "Location": relative ones lie under the chart-data storage chartDataFolder (a
  // folder path ending in '/') and may not climb out of it with "..", absolute ones must name an
  // existing folder holding the two record files. False (with the reason logged) when refused.
  static bool resolveLocation(const std::string& chartDataFolder, const std::string& location, std::string& folder);

 private:
  void readOffsetTable();
  void refuse(const char* reason);
  // readable is false when the bytes are no record of a known type (too short, cut, rejected).
  IChartElement* readRecord(int record, bool& readable);

  IChart* chart;
  int number;
  std::string vendor;
  std::string name;
  std::string folder;
  int version;
  bool formatUpdateRequired = false;
  bool refused = false;
  std::string damage;
  bool recordDamaged = false;
  // Where each record starts in the record file.
  PageBuffer offsets;
  uint32_t offsetCount = 0;
  std::ifstream records;
  uint64_t recordFileSize = 0;
};

#endif
