#ifndef VANTREL_CHARTDATASETWRITER_H
#define VANTREL_CHARTDATASETWRITER_H

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

class AreaTable;
class IChartElement;
class Trie;

// Builds a chart data set from records in a folder: Elements.dat with each record's own binary
// form, ElementOffsets.dat (version 2), Names.dat with the records' search names (upper-cased) and
// AreaLeafes.dat with the leaves their area-defining points touch. The ".sci" description that
// points the database at the folder is written separately.
class ChartDataSetWriter {
 public:
  explicit ChartDataSetWriter(std::string folder);
  ~ChartDataSetWriter();
  ChartDataSetWriter(const ChartDataSetWriter&) = delete;
  ChartDataSetWriter& operator=(const ChartDataSetWriter&) = delete;

  // Appends the element's record and returns its record number; the caller keeps the element.
  int add(IChartElement* element);
  // Appends a record of the given bytes (type and body) as they stand, named and placed like the
  // element when one is given.
  int addRaw(const std::string& bytes, IChartElement* namedAndPlacedLike = nullptr);
  // Writes the four files, creating the folder; false when one cannot be written.
  bool finish();

  // Writes a description with the keys the database reads.
  static bool writeDescription(const std::string& path, const std::string& vendor, const std::string& areaName,
                               int version, const std::string& location);

 private:
  bool writeOffsets() const;
  bool writeLeaves() const;

  std::string folder;
  std::ostringstream records;
  std::vector<uint32_t> offsets;
  std::unique_ptr<Trie> names;
  std::unique_ptr<AreaTable> areas;
};

#endif
