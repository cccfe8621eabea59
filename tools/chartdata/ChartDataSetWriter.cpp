/*
 * Collects chart records in memory and writes them out as one data set. Each added record goes to
 * the end of a single byte stream, its start offset is noted, and its names and area-defining
 * points are indexed under its record number. Nothing reaches the disk until finish() writes the
 * stream, the offsets, the name trie and the area leaves, so records must be added before that
 * call.
 */
#include "ChartDataSetWriter.h"

#include "AreaLeaf.h"
#include "AreaTable.h"
#include "IChartElement.h"
#include "IniFile.h"
#include "Trie.h"
#include "areaTree.h"
#include "convertTo.h"
#include "recordBody.h"
#include "stringUtils.h"

#include <fstream>
#include <sys/stat.h>

ChartDataSetWriter::ChartDataSetWriter(std::string folder)
    : folder(std::move(folder)), names(new Trie), areas(new AreaTable) {}

// Defined here because unique_ptr needs the complete Trie and AreaTable to delete them, and the
// header only declares both.
ChartDataSetWriter::~ChartDataSetWriter() = default;

int ChartDataSetWriter::add(IChartElement* element) {
  std::ostringstream bytes;
  element->write(bytes);
  return addRaw(bytes.str(), element);
}

int ChartDataSetWriter::addRaw(const std::string& bytes, IChartElement* namedAndPlacedLike) {
  // The record number is the index its offset is about to get. After a first record of 20 bytes,
  // the second becomes record 1 at offset 20.
  const int record = static_cast<int>(offsets.size());
  offsets.push_back(static_cast<uint32_t>(records.tellp()));
  records.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Without an element the record can be reached by its number only, as it enters neither the trie
  // nor the area tree.
  if (!namedAndPlacedLike) return record;
  for (int i = 0; i < namedAndPlacedLike->getTrieInsertionNameCount(); ++i) {
    names->insert(convertStringToUpper(namedAndPlacedLike->getTrieInsertionName(i)), record);
  }
  updateAreaTree(areas->get(0), namedAndPlacedLike, record, areas.get());
  return record;
}

bool ChartDataSetWriter::finish() {
  mkdir(folder.c_str(), 0755);
  std::ofstream elements(folder + "/Elements.dat", std::ios::binary | std::ios::trunc);
  elements << records.str();
  elements.close();
  // The stream is tested after close(), so a failed flush counts too. The first failure skips the
  // remaining files.
  return elements && writeOffsets() && SaveTrie(names.get(), folder + "/Names.dat") && writeLeaves();
}

bool ChartDataSetWriter::writeOffsets() const {
  std::ofstream out(folder + "/ElementOffsets.dat", std::ios::binary | std::ios::trunc);
  writeUnaligned(out, static_cast<int32_t>(2));
  writeUnaligned(out, static_cast<uint32_t>(offsets.size()));
  for (const uint32_t offset : offsets) writeUnaligned(out, offset);
  out.close();
  return static_cast<bool>(out);
}

bool ChartDataSetWriter::writeLeaves() const {
  std::ofstream out(folder + "/AreaLeafes.dat", std::ios::binary | std::ios::trunc);
  writeUnaligned(out, static_cast<uint8_t>(1));
  // Records are placed one by one, which makes the objects of the leaves they touch.
  for (int i = 0; i < AreaTable::AREA_COUNT; ++i) {
    const AreaLeaf* leaf = areas->madeLeaf(i);
    // Untouched areas are left out, so each stored leaf starts with its area index, then its entry
    // count.
    if (!leaf || leaf->elements.empty()) continue;
    const std::vector<int>& entries = leaf->elements;
    writeUnaligned(out, static_cast<int32_t>(i));
    writeUnaligned(out, static_cast<int32_t>(entries.size()));
    for (const int entry : entries) writeUnaligned(out, static_cast<int32_t>(entry));
  }
  out.close();
  return static_cast<bool>(out);
}

bool ChartDataSetWriter::writeDescription(const std::string& path, const std::string& vendor,
                                          const std::string& areaName, int version, const std::string& location) {
  IniFile ini;
  ini.set("", "Vendor", vendor);
  ini.set("", "AreaName", areaName);
  ini.set("", "ChartVersion", convertToString(version));
  ini.set("", "Location", location);
  return ini.save(path);
}
